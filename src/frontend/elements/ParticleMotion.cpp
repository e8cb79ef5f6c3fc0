/*
 * Starts a particle, moves it frame by frame and stops it at obstacles. PlaceParticle leaves a
 * unit direction in mVelocity, which LaunchParticle multiplies by the speed, so placing comes
 * first. Except for beams, mPos gathers the plain motion, and mCurPos starts from it anew in each
 * frame before the move stages and the squeeze shift it. The collision tests look at the segment
 * from mTrail[0] to mCurPos, so they belong after MoveParticle.
 */
#include "frontend/elements/ParticleMotion.h"

#include <algorithm>
#include <limits>
#include <span>

#include "effectors/Evaluators.h"
#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "foundation/Random.h"
#include "foundation/ScalarMath.h"
#include "foundation/VectorMath.h"
#include "lumra/RenderObject.h"

namespace {

/// A particle that hits the plane stops this far in front of it.
constexpr float kPlaneClearance = 0.1f;
/// A trace that gets this far has hit nothing.
constexpr float kFreeTraceFraction = 0.99f;

/// -1 to about 1.
float sSignedRandom() {
    constexpr int kMiddle = kRand15Max / 2;
    return static_cast<float>(Rand15() - kMiddle) * (1.0f / kMiddle);
}

float sVary(float value, float variation) {
    return value + sSignedRandom() * variation;
}

SColorF sVaryColor(const SColorF& color, const SColorF& variation) {
    SColorF varied;
    // Each channel draws one random number, alpha first and red last. Reordering these statements
    // changes the colours that a given seed produces.
    varied.a = ClampF(sVary(color.a, variation.a), 0, 1);
    varied.b = ClampF(sVary(color.b, variation.b), 0, 1);
    varied.g = ClampF(sVary(color.g, variation.g), 0, 1);
    varied.r = ClampF(sVary(color.r, variation.r), 0, 1);
    return varied;
}

void sFillTrail(SParticle& particle, const Vec3& point) {
    std::ranges::fill(particle.mTrail, point);
}

/// Where a weapon that `source` holds would end, seen through the viewer's eyes.
Vec3 sBeamAnchor(const CCObject& source) {
    constexpr float kAhead = 5, kAside = 2, kBelow = 4;
    Vec3 forward, right, up;
    AnglesToAxes(gFrameView.mAngles, &forward, &right, &up);
    return source.mOrigin + forward * kAhead + right * kAside - up * kBelow;
}

void sApplyMoveStage(SParticle& particle, const SPartMoveStage& stage, float lifeLeft) {
    switch (stage.mType) {
        case EPM_Wave: particle.mCurPos += particle.mMoveDir * EvalWaveForm(&stage.mWave); break;
        case EPM_Whirl:
            // Normalizes a copy, because the wave stage needs mMoveDir at its full length.
            if (Vec3 axis = particle.mMoveDir; axis.Normalize())
                RotatePointAboutAxis(particle.mCurPos, axis, particle.mCurPos, EvalWaveForm(&stage.mWave));
            break;
        case EPM_Squeeze: particle.mCurPos *= EvalWaveForm2(&stage.mWave, lifeLeft); break;
    }
}

void sCutMoveShort(SParticle& particle, float fraction) {
    particle.mCurPos = particle.mTrail[0] + (particle.mCurPos - particle.mTrail[0]) * fraction;
}

}  // namespace

int VaryCount(int value, int variation) {
    using Limits = std::numeric_limits<int>;
    // Only the variation is truncated: value 60, variation 15 and a draw of -0.5 give trunc(-7.5)
    // + 60 = 53. The sum is a double, so that it can be clamped before it would overflow an int.
    const double varied = std::trunc(static_cast<double>(sSignedRandom()) * variation) + value;
    return static_cast<int>(std::clamp<double>(varied, Limits::min(), Limits::max()));
}

Vec3 VaryVector(const Vec3& value, const Vec3& variation) {
    Vec3 varied;
    for (int axis = 0; axis < 3; ++axis) varied[axis] = sVary(value[axis], variation[axis]);
    return varied;
}

void PlaceParticle(SParticle& particle, const SParticleInfo& info, const Vec3& point) {
    particle.mPos = particle.mCurPos = point;
    sFillTrail(particle, point);
    const float yaw = sVary(info.mYaw, info.mVarYaw);
    const float pitch = sVary(info.mPitch, info.mVarPitch);
    // Scripts count the pitch upwards, the engine downwards.
    AnglesToAxes({-pitch, yaw, 0}, &particle.mVelocity, nullptr, nullptr);
}

void PlaceBeam(SParticle& particle, const CCObject& object) {
    particle.mPos = particle.mCurPos = object.mOrigin;
    particle.mVelocity = {0, 0, 0};
    sFillTrail(particle, object.mBeamSource ? sBeamAnchor(*object.mBeamSource) : object.mOldOrigin);
}

void LaunchParticle(SParticle& particle, const SParticleInfo& info) {
    particle.mMoveDir = VaryVector(info.mMoveDir, info.mVarMoveDir);
    particle.mVelocity *= sVary(info.mSpeed, info.mVarSpeed);
    const SColorF start = sVaryColor(info.mStartColor, info.mVarStartColor);
    const SColorF end = sVaryColor(info.mEndColor, info.mVarEndColor);
    particle.mLifeLeft = particle.mLifeTotal = VaryCount(info.mLife, info.mVarLife);

    // Steps are per frame: red from 0.6 to 0 over a life of 60 changes by -0.01. A life of zero or
    // less gets steps of 0 instead of a division by zero.
    const float perFrame = particle.mLifeTotal > 0 ? 1.0f / static_cast<float>(particle.mLifeTotal) : 0;
    particle.mColor = particle.mPrevColor = start;
    particle.mColorStep = {(end.r - start.r) * perFrame, (end.g - start.g) * perFrame,
                           (end.b - start.b) * perFrame, (end.a - start.a) * perFrame};
    particle.mSize = sVary(info.mStartSize, info.mVarStartSize);
    particle.mSizeStep = (sVary(info.mEndSize, info.mVarEndSize) - particle.mSize) * perFrame;
}

void MoveParticle(SParticle& particle, const SParticleInfo& info, const CCObject& object) {
    if (info.mType != EPT_Beam) {
        // Drops the oldest point and makes room at the front. With a stack size of 1 nothing
        // shifts, and mTrail[0] is just overwritten.
        std::shift_right(particle.mTrail, particle.mTrail + info.mStackSize, 1);
        particle.mTrail[0] = particle.mCurPos;
        particle.mPos += particle.mVelocity;
        particle.mCurPos = particle.mPos;
    } else if (object.mBeamSource) {
        sFillTrail(particle, sBeamAnchor(*object.mBeamSource));
    }

    // Runs from 1 on the first move to 1 / mLifeTotal on the last, as mLifeLeft drops only at the
    // end. A particle with no life would divide by zero here.
    const float lifeLeft = static_cast<float>(particle.mLifeLeft) / static_cast<float>(particle.mLifeTotal);
    for (const SPartMoveStage& stage : std::span(info.mMoves, info.mNumMoves))
        sApplyMoveStage(particle, stage, lifeLeft);
    if (info.mSqueeze != 0) {
        // Pulls x and y towards the origin of the particle's space and leaves z alone. With
        // mSqueeze 2 the factor is 1 at half the life.
        particle.mCurPos.x *= lifeLeft * info.mSqueeze;
        particle.mCurPos.y *= lifeLeft * info.mSqueeze;
    }

    const SColorF color = particle.mColor;
    const SColorF& step = particle.mColorStep;
    // Added after the move, so the force first shows in the next frame's position.
    particle.mVelocity += info.mForce;
    particle.mPrevColor = color;
    particle.mColor = {color.r + step.r, color.g + step.g, color.b + step.b, color.a + step.a};
    particle.mSize += particle.mSizeStep;
    --particle.mLifeLeft;
}

bool CollideWithPlane(SParticle& particle, const Vec3& normal, const Vec3& pointOnPlane) {
    const float before = Dot(normal, particle.mTrail[0] - pointOnPlane);
    const float after = Dot(normal, particle.mCurPos - pointOnPlane);
    if (!(before >= 0 && after <= 0)) return false;
    // From 0.5 in front to 0.3 behind, the fraction is 0.4 / 0.8 = 0.5, which ends the move 0.1 in
    // front. A start nearer than the clearance gives 0, and the particle stays where it was. Equal
    // distances can only both be 0 here: the move lies in the plane, and there is nothing to
    // divide by.
    if (before != after) sCutMoveShort(particle, std::max(before - kPlaneClearance, 0.0f) / (before - after));
    return true;
}

bool CollideWithWorld(SParticle& particle, const Vec3& worldOffset, const CCObject& passObject) {
    constexpr Vec3 kNoBox(0, 0, 0);
    const Vec3 from = worldOffset + particle.mTrail[0];
    const Vec3 to = worldOffset + particle.mCurPos;
    STraceResult result;
    const float fraction =
        gfTrace(&result, &from, &kNoBox, &kNoBox, &to, const_cast<CCObject*>(&passObject), MASK_OPAQUE)
            ->mFraction;
    if (!(fraction < kFreeTraceFraction)) return false;
    // The offset shifts both ends alike, so the fraction of the world trace also holds for the
    // particle's own coordinates.
    sCutMoveShort(particle, fraction);
    return true;
}
