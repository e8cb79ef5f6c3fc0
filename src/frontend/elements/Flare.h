#pragma once

#include "effectors/ClientEffectLink.h"
#include "lumra/RendElement.h"

/// What is remembered of a flare in the views of one portal depth.
struct SFlareView {
    int mLastFrame = -1;    ///< the last frame in which it was on the screen
    float mChangeTime = 0;  ///< view time at which mVisible last changed; fades start there
    int mVisible = 0;
    int mWindowX = 0, mWindowY = 0;  ///< from the window's bottom left
    float mEyeDepth = 0;             ///< eye-space z: negative in front of the eye
    SColorF mColor{};
};

/// The client effect of a flare effector. It draws nothing; a level gets its flares from it.
class CREFlareProp : public CRendElement {
public:
    CREFlareProp();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    /// Returns a new CREFlare and gives the surface a new render object. The level owns both. NULL, reported,
    /// when the host refuses either.
    CRendElement* mfCreateObject(SEffector* effector, SWorldSurface* surface,
                                 const SFileSurface* record) override;
    CRendElement* mfCopy() override;

    SFlareParams mParams{};
};

/// A light's corona, placed in a level. It is drawn by the client effect of its prototype's corona effector.
class CREFlare : public CRendElement {
public:
    static constexpr int kNumViews = 8;

    CREFlare();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    void mfAddToList(SWorldSurface* surface) override;
    void mfAddToListLit(SWorldSurface* surface, uint32_t) override { mfAddToList(surface); }

    /// Tests the flare against the screen, fills mfCurrentView() and lists the corona. Returns 1 if it was
    /// not added.
    int mfOcclude(CCObject* object, const CREFlareProp* prototype);

    /// Defined by each back end: tests mfCurrentView() against the depth buffer, advances its fade, and
    /// writes its r, g, b with the visibility, 0 to 1, as alpha.
    void mfUpdateVisibility(SColorF* color);

    /// The record of the renderer's current portal depth.
    SFlareView& mfCurrentView();

    SFlareView mViews[kNumViews];
    SColorF mColor{};
    Vec3 mNormal{};
    int mLightStyle = 0;
    int mLinkedStyle = -1;  ///< the style once the host switches it with its light, else -1

private:
    SColorF mfShade(const CCObject& object, const SFlareParams& params) const;
};
