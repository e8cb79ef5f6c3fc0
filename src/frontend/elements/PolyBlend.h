#pragma once

#include "effectors/ClientEffectLink.h"
#include "lumra/RendElement.h"

struct SElementStats;

/// A sprite: one quad per orient, built in world space around the object that shows it (gCurWorldObject).
class CREPolyBlend : public CRendElement {
public:
    CREPolyBlend();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    void mfFillRB() override;
    /// Never culls.
    int mfCullObject(CCObject* object) override;
    /// The copy shares the orient records.
    CRendElement* mfCopy() override;
    /// An object lives for the colour time, or for ever when that is 0.
    int mfIsAlive(SEffector* effector, CCObject* object, float time) override;

    /// Prints the page of both kinds of blend.
    static void mfPrintStatus();

    SPolyBlendParams mParams{};

protected:
    struct SQuad {
        Vec3 mCorners[4];
        Vec3 mNormal;
    };

    /// Fills the object's quads. An animated blend also files each under its textures in gAnimQuads.
    void mfFillQuads(SElementStats& stats, bool animated);

private:
    /// False when the blend is invisible.
    bool mfGetPosColor(const CCObject& object, Vec3& position, SColorF& color) const;
    SColorF mfRampColor(const CCObject& object, SColorF color) const;
    SQuad mfBuildQuad(const CCObject& object, const Vec3& position, const SOrient& orient) const;
};

/// A sprite that plays its effector's texture sequences from the spawn time of each object.
class CREAnimPolyBlend : public CREPolyBlend {
public:
    CREAnimPolyBlend();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    void mfFillRB() override;
    int mfCullObject(CCObject* object) override;
    CRendElement* mfCopy() override;
    /// An object lives until one of the effector's sequences has played once.
    int mfIsAlive(SEffector* effector, CCObject* object, float time) override;
};
