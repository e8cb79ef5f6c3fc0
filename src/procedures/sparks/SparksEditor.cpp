// What the host's editor does to sparks.

#include <algorithm>

#include "lumra/Texture.h"
#include "procedures/EditorPointer.h"
#include "procedures/ProcTables.h"
#include "procedures/sparks/SparkRules.h"

// There is one pointer, whichever procedure it is over.
static constinit SEditorPointer sLastPointer;
static uint8_t sBoltStartX, sBoltStartY;

static constexpr uint8_t kPointerHeat = 255;

void CSparksProcedure::mfClear(int flags) {
    if (flags & PROC_CLEAR_EMITTERS) mNumActive = mHasStars = 0;
}

/// The image is the texture's, which may have been reloaded since the last bind. Until the next bind the
/// editor leaves it alone.
static bool sCanDrawInto(const CSparksProcedure& sparks) {
    return sparks.mImage && sparks.mfFits(sparks.mSource) && sparks.mSource->Data == sparks.mImage;
}

void CSparksProcedure::mfSetPixel(int x, int y, float value) {
    if (sCanDrawInto(*this) && x >= 0 && x < mWidth && y >= 0 && y < mHeight)
        mfTexel(x, y) = uint8_t(TruncToInt(value));
}

void CSparksProcedure::mfEditAt(int buttons, float x, float y) {
    const SEditorPointer pointer(buttons, x, y);
    mfFollowPointer(pointer);
    if (!sCanDrawInto(*this)) return;
    for (int offset = -1; offset <= 1; ++offset) mfTexel(pointer.x + offset, pointer.y) = kPointerHeat;
}

void CSparksProcedure::mfEditPoint(int buttons, float x, float y) {
    const SEditorPointer pointer(buttons, x, y);
    mfFollowPointer(pointer);
    mfSetPixel(pointer.x, pointer.y, kPointerHeat);
}

void CSparksProcedure::mfFollowPointer(const SEditorPointer& pointer) {
    const SEditorPointer last = sLastPointer;
    sLastPointer = pointer;
    const bool held = pointer.buttons & EDIT_ADD, wasHeld = last.buttons & EDIT_ADD;
    const bool moved = pointer.x != last.x || pointer.y != last.y;

    if (held != wasHeld) {
        mAnchorX = held ? uint8_t(pointer.x) : 0;
        mAnchorY = held ? uint8_t(pointer.y) : 0;
    }
    if (held && wasHeld && mBrush.mKind <= ESK_Signal)
        mfAddBrushLine(last.x, last.y, pointer.x, pointer.y);
    else if (held)
        mfAddBrushSpark(pointer.x, pointer.y);

    // A bolt is finished when the drag stops or ends.
    if (held ? wasHeld && !moved : wasHeld || moved) mfCloseLightning();

    // The spark that moves into a freed place waits for the next call.
    for (int i = 0; (pointer.buttons & EDIT_REMOVE) && i < mNumActive; ++i)
        if (pointer.Reaches(mSparks[i].x, mSparks[i].y)) mfRemove(i);
}

/// Bresenham's line, without its end point.
void CSparksProcedure::mfAddBrushLine(int x0, int y0, int x1, int y1) {
    int point[] = {x0, y0};
    const int delta[] = {x1 - x0, y1 - y0};
    const int major = std::abs(delta[0]) >= std::abs(delta[1]) ? 0 : 1, minor = 1 - major;
    const int length = std::abs(delta[major]), rise = std::abs(delta[minor]);

    for (int step = 0, error = 2 * rise - length; step < length; ++step) {
        mfAddBrushSpark(point[0], point[1]);
        if (error >= 0) {
            point[minor] += delta[minor] < 0 ? -1 : 1;
            error -= 2 * length;
        }
        error += 2 * rise;
        point[major] += delta[major] < 0 ? -1 : 1;
    }
}

static uint8_t sCentred(uint8_t slider) {
    return uint8_t(slider + 128);
}

/// The angle counts from frame 0, so that sparks added at different times turn together.
static uint8_t sTurnedAngle(const SSparkBrush& brush, uint32_t frame) {
    return uint8_t(brush.p4 * frame + brush.p5);
}

/// Turns the brush's sliders into the bytes of a spark that needs nothing else.
static void sApplySliders(SSpark& s, const SSparkBrush& brush, uint32_t frame) {
    const auto set = [&s](int a, int b, int c, int d) {
        s = {s.kind, s.heat, s.x, s.y, uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
    };
    switch (s.kind) {
        case ESK_Sparkle: return set(brush.p1, brush.p2, 0, 0);
        case ESK_Pulse: return set(0, 0, 0, brush.p4);
        case ESK_Signal: s.heat = ProcRandomByte(); return set(0, 0, 255 - brush.mHeat, brush.p4);
        case ESK_BlazeRight:
        case ESK_BlazeLeft:
        case ESK_Eels:
        case ESK_Gametes: return set(0, 0, brush.p1, 0);
        case ESK_Lissajous:
            s.heat = brush.p1;
            set(brush.p5, brush.p4, sCentred(brush.p6), sCentred(brush.p1));
            if (s.d == 0 || s.c == 0) s.kind = s.d == 0 ? ESK_LissajousX : ESK_LissajousY;
            return;
        case ESK_Jugglers: return set(sTurnedAngle(brush, frame), brush.p1, 0, sCentred(brush.p6));
        case ESK_Emit:
        case ESK_Fountain: return set(sCentred(brush.p6), brush.p7 ^ 127, 0, 255 / (brush.p1 + 1));
        case ESK_Flocks: return set(128, brush.p1, 128, 255 - brush.p3);
        case ESK_Organic: return set(0, 0, brush.p3, 0);
        case ESK_CustomCloud:
        case ESK_LocalCloud:
            return set(sCentred(brush.p6), brush.p7 == 0 ? 129 : 128, s.kind == ESK_LocalCloud ? brush.p3 : 0,
                       255 - brush.p1);
        case ESK_Stars: return set(brush.mHeat, 0, 0, 0);
        case ESK_SphereLightning: return set(0, 0, std::max<int>(brush.p1, 8), 96);
        case ESK_Wheel: return set(brush.p5, brush.p1, brush.p4, 255 - brush.p3);
        case ESK_Sprinkler: return set(brush.p5, 128, 128, brush.p4);
    }
}

void CSparksProcedure::mfAddBrushSpark(int x, int y) {
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight || mfFreePlaces() < 1) return;
    if (mBrush.mKind < ESK_Burn || mBrush.mKind > ESK_Tadpole) return;

    SSpark spark = {uint8_t(mBrush.mKind), mBrush.mHeat, uint8_t(x), uint8_t(y), 0, 0, 0, 0};
    switch (spark.kind) {
        case ESK_Cylinder:
        case ESK_Cylinder3D: return mfAddCylinders(spark, x);
        case ESK_LineLightning:
        case ESK_RampLightning: return mfAddLightningEnd(spark);
        case ESK_Pulse:
            spark.heat = uint8_t(mPhaseStep + mPhaseClock);
            mPhaseStep += mBrush.p5;
            break;
        case ESK_Stars: mHasStars = 1; break;
    }
    sApplySliders(spark, mBrush, mFrameCounter);
    mfAppend(spark);
}

void CSparksProcedure::mfAddCylinders(SSpark spark, int x) {
    // While dragging, the distance from the anchor shapes the cylinder; past its axis it turns the other way.
    int diameter = mBrush.p1;
    spark.d = sCentred(mBrush.p6);
    if (mBrush.mCopies >= 1 && mAnchorX != 0) diameter += 2 * (mAnchorX - x);
    if (diameter < 0) {
        diameter = -diameter;
        spark.x = uint8_t(x - diameter);
        spark.d = uint8_t(-spark.d);
    }
    spark.a = sTurnedAngle(mBrush, mFrameCounter);
    spark.b = uint8_t(diameter);

    constexpr int kMostCopies = 4;
    const bool allFit = mBrush.mCopies > 1 && mBrush.mCopies <= std::min(kMostCopies, mfFreePlaces());
    const int copies = allFit ? mBrush.mCopies : 1;
    for (int i = 0; i < copies; ++i, spark.a += 256 / copies) mfAppend(spark);
}

/// The newest bolt of these kinds that is still being dragged out, or NULL.
static SSpark* sOpenBolt(CSparksProcedure& sparks, uint8_t kind, uint8_t otherKind) {
    for (int i = sparks.mNumActive - 1; i >= 0; --i) {
        SSpark& spark = sparks.mSparks[i];
        if ((spark.kind == kind || spark.kind == otherKind) && spark.d == 0) return &spark;
    }
    return nullptr;
}

/// The first point starts a dark bolt; each further one becomes its end.
void CSparksProcedure::mfAddLightningEnd(SSpark spark) {
    SSpark* bolt = sOpenBolt(*this, spark.kind, spark.kind);
    if (!bolt) {
        sBoltStartX = spark.x;
        sBoltStartY = spark.y;
        spark.heat = 0;
        return mfAppend(spark);
    }
    bolt->x = sBoltStartX;
    bolt->y = sBoltStartY;
    bolt->a = EncodeBoltComponent(spark.x - sBoltStartX);
    bolt->b = EncodeBoltComponent(spark.y - sBoltStartY);
    bolt->heat = bolt->a == 0 && bolt->b == 0 ? 0 : mBrush.mHeat | 3;
}

void CSparksProcedure::mfCloseLightning() {
    if (SSpark* bolt = sOpenBolt(*this, ESK_LineLightning, ESK_RampLightning))
        bolt->d = std::max<uint8_t>(mBrush.p4, 1);
}
