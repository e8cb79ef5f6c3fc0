// What each kind of spark does in a frame. Every rule draws its random words in a fixed order: all
// procedures share one generator, so the order is part of the picture. Braced lists are evaluated in order.

#include "procedures/sparks/SparkRules.h"

#include <algorithm>

#include "procedures/ProcTables.h"

namespace {

/// The last four bytes of a particle.
struct SMotion {
    int a = 0, b = 0, c = 0, d = 0;
};

struct SOffset {
    int x = 0, y = 0;
};

class CSparkStep {
public:
    CSparkStep(CSparksProcedure& sparks, SSpark& spark) : mSparks(sparks), s(spark) {}

    void mfRun() {
        if (!mfDraw() && !mfEmitInPlace()) mfEmitAround();
    }

private:
    /// Each of the three returns whether the kind was one of its own.
    bool mfDraw();
    bool mfEmitInPlace();
    bool mfEmitAround();

    void mfPlot(int offsetX, int offsetY, int heat) {
        mSparks.mfTexel(s.x + offsetX, s.y + offsetY) = uint8_t(heat);
    }
    void mfSparkle();
    void mfSignal();
    void mfCylinder();
    void mfLineLightning(int endHeat);
    void mfSphereLightning();

    bool mfHasRoom() const { return mSparks.mfFreePlaces() > 0; }
    void mfEmit(ESparkKind kind, SMotion motion) { mfEmitAt({}, kind, motion); }
    void mfEmitAt(SOffset offset, ESparkKind kind, SMotion motion);
    void mfWander();
    void mfJiggle();

    CSparksProcedure& mSparks;
    SSpark& s;
};

}  // namespace

/// The speed of a particle that flies straight up.
static constexpr int kUp = -127;

static int sSine(int angle) {
    return gProcSinTable[uint8_t(angle)];
}
/// Between 0 and `extent`.
static int sSwing(int angle, int extent) {
    return (sSine(angle) * extent) >> 8;
}
/// Brightest at the front of a swing.
static int sSwingHeat(int angle) {
    return gProcSinPlus32Table[uint8_t(angle + 64)];
}

static bool sChance(int in256) {
    return ProcRandomByte() < in256;
}
static SOffset sNearby() {
    return {ProcRandomBits(31), ProcRandomBits(31)};
}
static SOffset sWithin(int extent) {
    return {(ProcRandomByte() * extent) >> 8, (ProcRandomByte() * extent) >> 8};
}

// Sparks that draw.

void CSparkStep::mfSparkle() {
    // The whole word is scaled, so any extent scatters over the whole texture. Scripts rely on that.
    const int offsetX = int32_t(s.a * ProcRandom()) >> 8;
    const int offsetY = int32_t(s.b * ProcRandom()) >> 8;
    mfPlot(offsetX, offsetY, s.heat);
}

void CSparkStep::mfSignal() {
    if (s.heat > s.c) mfPlot(0, 0, s.heat);
    s.heat += s.d;
    if (s.heat < s.d) s.heat = ProcRandomByte();
}

void CSparkStep::mfCylinder() {
    const bool behind = s.kind == ESK_Cylinder3D && uint8_t(s.a + 64) >= 128;
    if (!behind) mfPlot(sSwing(s.a, s.b), 0, std::min(255, sSine(s.a + 64) + s.heat));
    s.a += s.d;
}

/// Strikes for c frames, then waits for a random byte of at least d.
void CSparkStep::mfLineLightning(int endHeat) {
    if (s.heat == 0) return;
    if (s.c != 0) {
        --s.c;
        DrawBolt(mSparks, s.x, s.y, s.a, s.b, s.heat, endHeat);
    } else if (!sChance(s.d)) {
        s.c = (ProcRandomByte() + 1) & 5;
    }
}

void CSparkStep::mfSphereLightning() {
    if (sChance(s.d)) return;
    const int angle = ProcRandomByte();
    DrawBolt(mSparks, s.x, s.y, EncodeBoltComponent(sSwing(angle, s.c) - s.c / 2),
             EncodeBoltComponent(sSwing(angle + 64, s.c) - s.c / 2), s.heat, s.heat >> 2);
}

bool CSparkStep::mfDraw() {
    switch (s.kind) {
        case ESK_Burn: mfPlot(0, 0, ProcRandomByte()); break;
        case ESK_Sparkle: mfSparkle(); break;
        case ESK_Pulse:
            mfPlot(0, 0, s.heat);
            s.heat += s.d;
            break;
        case ESK_Signal: mfSignal(); break;
        case ESK_Cylinder:
        case ESK_Cylinder3D:
        case ESK_Jugglers: mfCylinder(); break;
        case ESK_Lissajous:
            mfPlot(sSwing(s.a, s.heat), sSwing(s.b, s.heat), sSwingHeat(s.a));
            s.a += s.c;
            s.b += s.d;
            break;
        case ESK_LissajousX:
            mfPlot(sSwing(s.a, s.heat), 0, sSwingHeat(s.a));
            s.a += s.c;
            break;
        case ESK_LissajousY:
            mfPlot(0, sSwing(s.b, s.heat), sSwingHeat(s.b));
            s.b += s.d;
            break;
        case ESK_Stars: mfPlot(0, 0, s.b); break;
        case ESK_LineLightning: mfLineLightning(s.heat); break;
        case ESK_RampLightning: mfLineLightning(s.heat >> 3); break;
        case ESK_SphereLightning: mfSphereLightning(); break;
        default: return false;
    }
    return true;
}

// Sparks that emit.

void CSparkStep::mfEmitAt(SOffset offset, ESparkKind kind, SMotion motion) {
    mSparks.mfAppend({kind, s.heat, uint8_t((s.x + offset.x) & mSparks.mWidthMask),
                      uint8_t((s.y + offset.y) & mSparks.mHeightMask), uint8_t(motion.a), uint8_t(motion.b),
                      uint8_t(motion.c), uint8_t(motion.d)});
}

bool CSparkStep::mfEmitInPlace() {
    const bool room = mfHasRoom();
    switch (s.kind) {
        case ESK_Blaze:
            if (room && sChance(128)) mfEmit(ESK_Ember, {ProcRandomByte(), ProcRandomByte(), s.c, s.d});
            break;
        case ESK_OzHasSpoken:
            if (room && sChance(128)) mfEmit(ESK_Fading, {ProcRandomBits(127) - 63, kUp, 0, 2});
            break;
        case ESK_Cone:
            if (room && sChance(64)) mfEmit(ESK_Falling, {ProcRandomBits(127) - 63, 0, 50, 2});
            break;
        // Scripts rely on both of these drifting to the left, the second faster.
        case ESK_BlazeRight:
            if (room && sChance(64)) mfEmit(ESK_Falling, {ProcRandomBits(63) - 63, -29, s.c});
            break;
        case ESK_BlazeLeft:
            if (room && sChance(64)) mfEmit(ESK_Falling, {ProcRandomBits(63) - 128, -29, s.c});
            break;
        case ESK_Emit:
            if (room && sChance(64)) mfEmit(ESK_Fading, {s.a, s.b, 0, s.d});
            break;
        case ESK_Fountain:
            if (room && sChance(64)) mfEmit(ESK_Droplet, {s.a, s.b, 0, s.d});
            break;
        case ESK_Wheel:
            if (room) mfEmit(ESK_Circling, {0, s.a, s.b, s.d});
            s.a += s.c;
            break;
        case ESK_Sprinkler:
            if (room) mfEmit(ESK_Spray, {s.a, s.b, s.c, 2});
            s.a += s.d;
            break;
        default: return false;
    }
    return true;
}

/// Now and then a long step.
void CSparkStep::mfWander() {
    if (ProcRandomBits(1)) s.x = uint8_t((s.x + ProcRandomBits(15) - 7) & mSparks.mWidthMask);
    if (ProcRandomBits(1)) s.y = uint8_t((s.y + ProcRandomBits(15) - 7) & mSparks.mHeightMask);
}

/// A short step in every frame.
void CSparkStep::mfJiggle() {
    const auto step = [] {
        const int forth = ProcRandomBits(7);
        return forth - ProcRandomBits(7);
    };
    s.x = uint8_t((s.x + step()) & mSparks.mWidthMask);
    s.y = uint8_t((s.y + step()) & mSparks.mHeightMask);
}

bool CSparkStep::mfEmitAround() {
    const bool room = mfHasRoom();
    // The place is drawn before the motion, which arguments of one call would not promise.
    switch (s.kind) {
        case ESK_Flocks:
            if (room) {
                mfEmitAt(sNearby(), ESK_Circling, {0, s.a, s.b, s.d});
                s.a += s.c;
            }
            mfJiggle();
            break;
        case ESK_Eels:
            if (sChance(20) && room) {
                const SOffset place = sNearby();
                mfEmitAt(place, ESK_Eel, {ProcRandomByte(), ProcRandomByte(), s.c});
            }
            mfWander();
            break;
        case ESK_Gametes:
            if (sChance(20) && room) {
                const SOffset place = sNearby();
                mfEmitAt(place, ESK_Tadpole, {ProcRandomByte(), 0, s.c, ProcRandomByte()});
            }
            mfWander();
            break;
        case ESK_Organic:
            if (room && sChance(128)) {
                const SOffset place = sWithin(s.c);
                mfEmitAt(place, ESK_Wisp, {ProcRandomByte() - 127, kUp, 255});
            }
            break;
        case ESK_WanderOrganic:
            if (room) {
                const SOffset place = sNearby();
                mfEmitAt(place, ESK_Wisp, {ProcRandomByte() - 127, kUp, 255});
            }
            mfWander();
            break;
        case ESK_RandomCloud:
            if (room) {
                const SOffset place = sNearby();
                mfEmitAt(place, ESK_Puff, {ProcRandomBits(31) - 15, kUp});
            }
            mfWander();
            break;
        case ESK_CustomCloud:
            if (room) mfEmitAt(sNearby(), ESK_Cloud, {s.a, s.b, s.d});
            mfJiggle();
            break;
        case ESK_LocalCloud:
            if (room) mfEmitAt(sWithin(s.c), ESK_Cloud, {s.a, s.b, s.d});
            break;
        default: return false;
    }
    return true;
}

void RedrawSparks(CSparksProcedure& sparks) {
    ++sparks.mFrameCounter;
    sparks.mPhaseClock += sparks.mBrush.p4;

    // A new particle is reached in this same frame; one that moves into a dead one's place rests for a frame.
    for (int i = 0; i < sparks.mNumActive; ++i) {
        SSpark& spark = sparks.mSparks[i];
        if (spark.kind < ESK_Ember || spark.kind > ESK_Tadpole)
            CSparkStep(sparks, spark).mfRun();
        else if (!StepParticle(sparks, spark))
            sparks.mfRemove(i);
    }
}
