#pragma once

#include "engine_link/Memory.h"
#include "lumra/ParticleSpray.h"
#include "lumra/RendElement.h"

/// Emits, moves and draws particles. All objects that show one spray share its simulation, which advances
/// once per frame. With REF_OBJECT_SPACE the particles lie in the object's space, otherwise in the world.
class CREParticleSpray : public CRendElement {
public:
    /// Most particles of a pool, and most quads of one trail.
    static constexpr int kMaxPoolSize = 1 << 18;
    static constexpr int kMaxTrailQuads = 1024;

    /// The default parameters, and no pools: nothing is emitted before mfAllocParticles.
    CREParticleSpray();
    /// The same parameters, with pools of its own and no live particle.
    CREParticleSpray(const CREParticleSpray& source);
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    /// Also sets the object's ended flag when the spray's life is over.
    void mfFillRB() override;
    /// Also advances the simulation, whether or not the spray is in view.
    int mfCullObject(CCObject* object) override;
    CRendElement* mfCopy() override;
    /// Alive until a burst has begun and its last particle has died.
    int mfIsAlive(SEffector* effector, CCObject* object, float time) override;

    static void mfSetDefaults(SParticleSprayInfo* info);
    /// The defaults, and no live particle.
    static void mfResetInfo(SParticleSprayInfo* info);
    /// Brings the counts of mInfo into range and makes the pools anew. A pool that finds no memory is
    /// reported and stays empty: its particles are not emitted.
    void mfAllocParticles();

    static void mfPrintStatus();

    SParticleSprayInfo mInfo{};

private:
    void mfUpdate(CCObject& object);
    int mfCountEmissions(CCObject& object) const;
    /// Spawns a spark at `collision`, or a main particle when that is NULL. False when its pool is used up.
    bool mfSpawnParticle(const CCObject& object, const Vec3* collision);
    void mfUpdateParticle(const CCObject& object, SParticle& particle);
    void mfFreeParticle(SParticle& particle);
    /// What to add to a particle's position to get its place in the world.
    Vec3 mfWorldOffset(const CCObject& object) const;
    const SParticleInfo& mfDescription(const SParticle& particle) const {
        return particle.mIsSpark ? mInfo.mSparks : mInfo.mParticle;
    }

    void mfFillQuads() const;
    bool mfHasEnded(const CCObject& object) const;

    SParticle* mFreeParticles = nullptr;
    SParticle* mFreeSparks = nullptr;
    TMemPtr<SParticle[]> mParticlePool;
    TMemPtr<SParticle[]> mSparkPool;
    int mLastUpdateFrame = 0;
};
