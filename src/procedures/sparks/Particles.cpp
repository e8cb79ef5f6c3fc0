// The particles that sparks emit. Every rule draws its random words in a fixed order: all procedures share
// one generator, so the order is part of the picture.

#include <cstdlib>

#include "procedures/ProcTables.h"
#include "procedures/sparks/SparkRules.h"

/// A speed is the chance in 128 of a step of one texel.
static void sWalk(uint8_t& position, int speed, int mask) {
    if (ProcRandomBits(127) < std::abs(speed)) position = uint8_t((position + (speed < 0 ? -1 : 1)) & mask);
}

static void sMove(const CSparksProcedure& sparks, SSpark& particle, int speedX, int speedY) {
    sWalk(particle.x, speedX, sparks.mWidthMask);
    sWalk(particle.y, speedY, sparks.mHeightMask);
}

static void sDrift(const CSparksProcedure& sparks, SSpark& particle) {
    sMove(sparks, particle, int8_t(particle.a), int8_t(particle.b));
}

static void sRise(const CSparksProcedure& sparks, SSpark& particle) {
    sWalk(particle.x, int8_t(particle.a), sparks.mWidthMask);
    particle.y = uint8_t((particle.y - 2) & sparks.mHeightMask);
}

static void sMoveAtAngle(const CSparksProcedure& sparks, SSpark& particle, uint8_t angle) {
    sMove(sparks, particle, gProcSinTable[angle] - 127, gProcSinTable[uint8_t(angle + 64)] - 127);
}

/// Gravity. The speed is compared unsigned, so what flies upwards never comes down.
static void sFall(SSpark& particle, uint8_t topSpeed) {
    if (particle.b < topSpeed) particle.b += 3;
}

/// Ages the particle by a frame; false when that ends it.
static bool sAge(SSpark& particle) {
    switch (particle.kind) {
        case ESK_Ember: return (particle.heat -= 5) < 251;
        case ESK_Fading: return (particle.heat -= particle.d) > particle.d;
        case ESK_Cooling: return (particle.heat -= particle.c) > particle.d;
        case ESK_Droplet: return (particle.heat -= particle.d) > 50;
        case ESK_Falling: return --particle.c != 0;
        case ESK_Wisp: return (particle.c -= 3) >= 191;
        case ESK_Puff:
        case ESK_Cloud: return (particle.c += 4) < 250;
        default: return particle.c-- != 0;
    }
}

bool StepParticle(CSparksProcedure& sparks, SSpark& particle) {
    if (!sAge(particle)) return false;
    const bool glowsByAge = particle.kind >= ESK_Wisp && particle.kind <= ESK_Cloud;
    sparks.mfTexel(particle.x, particle.y) = glowsByAge ? particle.c : particle.heat;

    switch (particle.kind) {
        case ESK_Falling:
            sDrift(sparks, particle);
            sFall(particle, 122);
            break;
        case ESK_Droplet:
            sDrift(sparks, particle);
            if (sparks.mFrameCounter & 1) sFall(particle, 124);
            break;
        case ESK_Wisp:
        case ESK_Puff: sRise(sparks, particle); break;
        case ESK_Circling: {
            // b is the angle, and a its fraction.
            sMoveAtAngle(sparks, particle, particle.b);
            const int turned = particle.a + 256 * particle.b + 16 * particle.d;
            particle.a = uint8_t(turned);
            particle.b = uint8_t(turned >> 8);
            break;
        }
        case ESK_Spray:
            sMove(sparks, particle, gProcSinTable[uint8_t(particle.a + 64)] - 128, int8_t(particle.b));
            particle.a += particle.d;
            break;
        case ESK_Tadpole: {
            // It swings to and fro about the heading d.
            const int swing = (particle.a += 7) & 127;
            sMoveAtAngle(sparks, particle, uint8_t((swing < 64 ? swing : 127 - swing) + particle.d));
            break;
        }
        default: sDrift(sparks, particle);
    }
    return true;
}
