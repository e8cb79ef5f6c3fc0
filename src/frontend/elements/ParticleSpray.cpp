// The pools and the simulation of a spray; ParticleSprayFill.cpp draws it.

#include "frontend/elements/ParticleSpray.h"

#include <algorithm>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "foundation/Bounds.h"
#include "frontend/FrameStats.h"
#include "frontend/elements/ParticleMotion.h"
#include "frontend/elements/ReportedNew.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

// Keeps the counts within the arrays that they index. The trail needs at least one entry, because
// mTrail[mStackSize - 1] is read when the spray is culled.
void sClampCounts(SParticleInfo& info) {
    info.mNumMoves = std::clamp(info.mNumMoves, 0, MAX_PART_MOVE_STAGES);
    info.mStackSize = std::clamp(info.mStackSize, 1, MAX_PART_TRAIL);
    info.mSegmsMax = std::clamp(info.mSegmsMax, 0, CREParticleSpray::kMaxTrailQuads);
}

/// `count` particles, linked into a free list that starts at the first. A pool that the host refuses is
/// reported and left empty.
TMemPtr<SParticle[]> sMakePool(int count, const char* operation) {
    TMemPtr<SParticle[]> pool(MemAllocArray<SParticle>(count, "new"));
    if (!pool && count > 0) ReportMemoryRefused({count * sizeof(SParticle), "new"}, operation);
    for (int i = 0; pool && i + 1 < count; ++i) pool[i].mNext = &pool[i + 1];
    return pool;
}

}  // namespace

CREParticleSpray::CREParticleSpray() : CRendElement(ERE_ParticleSpray, REF_OBJECT_SPACE) {
    mfResetInfo(&mInfo);
}

CREParticleSpray::CREParticleSpray(const CREParticleSpray& source)
    : CRendElement(source), mInfo(source.mInfo) {
    // The copied mInfo still points at the source's live particles. This call gives the copy pools
    // of its own and clears that list, so the copy starts empty.
    mfAllocParticles();
}

CRendElement* CREParticleSpray::mfCopy() {
    return ReportedNew(new ("new CREParticleSpray") CREParticleSpray(*this), "copying a particle spray");
}

void CREParticleSpray::mfSetDefaults(SParticleSprayInfo* info) {
    // The assignment below would lose the head of the live list, so it is carried across;
    // mfResetInfo is the variant that drops it.
    SParticle* const live = info->mLive;
    *info = {};
    info->mLive = live;
    info->mTotalParticles = 4096;
    info->mEmits = 100;
    info->mVarEmits = 15;

    SParticleInfo& particle = info->mParticle;
    particle.mVarYaw = 360;
    particle.mPitch = 90;
    particle.mVarPitch = 40;
    particle.mSpeed = 0.05f;
    particle.mVarSpeed = 0.01f;
    particle.mLife = 60;
    particle.mVarLife = 15;
    particle.mStartColor = {0.6f, 0.6f, 0.8f, 1.0f};
    particle.mVarStartColor = {0.1f, 0.1f, 0.1f, 0.1f};
    particle.mEndColor = {0.0f, 0.0f, 0.8f, 0.1f};
    particle.mVarEndColor = {0.1f, 0.1f, 0.2f, 0.1f};
    particle.mForce = {0, 0, -0.001f};
    particle.mStackSize = 1;
}

void CREParticleSpray::mfResetInfo(SParticleSprayInfo* info) {
    mfSetDefaults(info);
    info->mLive = nullptr;
}

void CREParticleSpray::mfAllocParticles() {
    // A beam runs between two points of the world; in its object's space it would be moved a second time.
    if (mInfo.mParticle.mType == EPT_Beam) mFlags &= ~REF_OBJECT_SPACE;
    sClampCounts(mInfo.mParticle);
    sClampCounts(mInfo.mSparks);
    mInfo.mTotalParticles = std::clamp(mInfo.mTotalParticles, 0, kMaxPoolSize);
    mInfo.mNumSparks = std::max(mInfo.mNumSparks, 0);
    // mNumSparks has no upper limit, so the product is formed in 64 bits: a million sparks for
    // each of 4096 particles is 4,096,000,000, too much for a 32-bit int.
    mInfo.mTotalSparks =
        static_cast<int>(std::min<int64_t>(int64_t{mInfo.mNumSparks} * mInfo.mTotalParticles, kMaxPoolSize));

    // The old pools go first, so that a spray made anew needs no more memory than the first time.
    mParticlePool.reset();
    mSparkPool.reset();
    mParticlePool = sMakePool(mInfo.mTotalParticles, "making the particles of a spray");
    mSparkPool = sMakePool(mInfo.mTotalSparks, "making the sparks of a spray");
    // A refused pool leaves its free list null; mfSpawnParticle then returns false, and the spray
    // goes on without those particles.
    mFreeParticles = mParticlePool.get();
    mFreeSparks = mSparkPool.get();
    // The live particles were part of the pools just released.
    mInfo.mLive = nullptr;
    mInfo.mNumLive = mInfo.mNumLiveSparks = 0;
}

// Within this class mNumEmitted rises only when mInfo.mLife is negative. Such a spray ends once it
// has emitted something and its last particle is gone; with the count still at 0, a spray stays
// alive even while it is empty.
int CREParticleSpray::mfIsAlive(SEffector*, CCObject* object, float) {
    return object->mNumEmitted == 0 || mInfo.mLive;
}

int CREParticleSpray::mfCullObject(CCObject* object) {
    // Comes before the early returns, so that the simulation also advances while the spray is
    // hidden or out of view.
    mfUpdate(*object);
    if (r_NoCull.mInt) return 0;
    if (r_NoParticles.mInt) return 1;
    ++gFrameStats.mSprays.mNumOccluded;
    // An empty spray is listed all the same: only its fill can end it.
    if (!mInfo.mLive) return 0;

    SBounds bounds;
    for (const SParticle* particle = mInfo.mLive; particle; particle = particle->mNext) {
        bounds.mfAdd(particle->mCurPos);
        const SParticleInfo& info = mfDescription(*particle);
        // These shapes reach back along the trail. Without its far end in the box, a spray could
        // be culled while part of it is still in view.
        if (info.mType == EPT_Lines) bounds.mfAdd(particle->mTrail[0]);
        if (info.mType == EPT_PolySegs || info.mType == EPT_Beam)
            bounds.mfAdd(particle->mTrail[info.mStackSize - 1]);
    }
    const Vec3 offset = mfWorldOffset(*object);
    return CRender3D::mfCullBox(bounds.mMins + offset, bounds.mMaxs + offset);
}

// Beams get a zero offset, since mfAllocParticles clears the flag for them.
Vec3 CREParticleSpray::mfWorldOffset(const CCObject& object) const {
    return mFlags & REF_OBJECT_SPACE ? object.mOrigin : Vec3(0, 0, 0);
}

void CREParticleSpray::mfUpdate(CCObject& object) {
    // Several views may cull the same spray in one frame, but its particles must move only once.
    if (mLastUpdateFrame == gFrameCount) return;
    mLastUpdateFrame = gFrameCount;

    // Sparks join at the head of the list, so this pass does not meet them.
    for (SParticle* particle = mInfo.mLive; particle;) {
        // Read beforehand, because freeing the particle reuses mNext as its link in the free list.
        SParticle* const next = particle->mNext;
        mfUpdateParticle(object, *particle);
        particle = next;
    }
    // Emission follows the pass, so new particles make their first move in the next frame. An
    // exhausted pool ends the loop early.
    for (int left = mfCountEmissions(object); left > 0 && mfSpawnParticle(object, nullptr);) --left;
}

int CREParticleSpray::mfCountEmissions(CCObject& object) const {
    const int wanted = std::max(VaryCount(mInfo.mEmits, mInfo.mVarEmits), 0);
    if (!(mInfo.mLife < 0)) return wanted;
    const int emitted = std::clamp(object.mNumEmitted, 0, mInfo.mTotalParticles);
    // With mTotalParticles 4096 and 4050 already emitted, a wish for 100 is granted 46; after that
    // the answer stays 0.
    const int granted = std::min(wanted, mInfo.mTotalParticles - emitted);
    object.mNumEmitted = emitted + granted;
    return granted;
}

bool CREParticleSpray::mfSpawnParticle(const CCObject& object, const Vec3* collision) {
    // A reference, so that the assignment below advances the member itself. A collision point
    // selects the sparks.
    SParticle*& freeList = collision ? mFreeSparks : mFreeParticles;
    SParticle* const particle = freeList;
    if (!particle) return false;
    freeList = particle->mNext;

    particle->mPrev = nullptr;
    particle->mNext = mInfo.mLive;
    if (mInfo.mLive) mInfo.mLive->mPrev = particle;
    mInfo.mLive = particle;
    // mfFreeParticle relies on this flag to return the particle to the pool and the count that it
    // came from.
    particle->mIsSpark = collision != nullptr;
    ++(collision ? mInfo.mNumLiveSparks : mInfo.mNumLive);

    const SParticleInfo& info = mfDescription(*particle);
    if (info.mType == EPT_Beam)
        PlaceBeam(*particle, object);
    else
        PlaceParticle(*particle, info,
                      collision ? *collision : VaryVector(mInfo.mStartPos, mInfo.mVarStartPos));
    LaunchParticle(*particle, info);
    return true;
}

void CREParticleSpray::mfUpdateParticle(const CCObject& object, SParticle& particle) {
    // Also keeps a particle launched with no life away from the division in MoveParticle.
    if (particle.mLifeLeft <= 0) return mfFreeParticle(particle);
    MoveParticle(particle, mfDescription(particle), object);
    // Sparks never collide, so they cannot throw off further sparks.
    if (particle.mIsSpark || mInfo.mCollide == EPC_None) return;

    // The plane is compared in the particles' own space, while the world trace needs the offset.
    const bool hit =
        (mInfo.mCollide == EPC_Plane && CollideWithPlane(particle, mInfo.mPlaneAxis, mInfo.mPlaneOffs)) ||
        (mInfo.mCollide == EPC_World && CollideWithWorld(particle, mfWorldOffset(object), object));
    if (hit) {
        particle.mLifeLeft = 0;
        // The hit has already pulled mCurPos back, so sparks start at the point of impact. The
        // pointer stays valid throughout: sparks come from the other pool, and this particle is
        // freed only afterwards.
        for (int left = mInfo.mNumSparks; left > 0 && mfSpawnParticle(object, &particle.mCurPos);) --left;
    }
    // Unlike the others, a particle that can collide is not shown after its last move.
    if (particle.mLifeLeft == 0) mfFreeParticle(particle);
}

// Takes the particle out of the live list and puts it at the head of its free list, where the next
// spawn picks it up. A null mPrev marks the head of the live list, so mLive moves on instead of a
// predecessor's link.
void CREParticleSpray::mfFreeParticle(SParticle& particle) {
    (particle.mPrev ? particle.mPrev->mNext : mInfo.mLive) = particle.mNext;
    if (particle.mNext) particle.mNext->mPrev = particle.mPrev;

    SParticle*& freeList = particle.mIsSpark ? mFreeSparks : mFreeParticles;
    particle.mNext = freeList;
    freeList = &particle;
    --(particle.mIsSpark ? mInfo.mNumLiveSparks : mInfo.mNumLive);
}
