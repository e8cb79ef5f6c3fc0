#pragma once

// The seam between the pipeline, which decides what is drawn and in which order, and a graphics API.

#include <cstdint>
#include <span>

#include "PluginConfig.h"
#include "lumra/Camera.h"
#include "lumra/RenderState.h"

struct SEffector;
struct STexPic;

/// A part of the depth buffer's range, 0 to 1.
struct SDepthRange {
    float mNear;
    float mFar;

    bool operator==(const SDepthRange&) const = default;
};

/// What a host view clears beside its depth.
struct SViewClear {
    bool mColor;  ///< to the sky colour
    bool mStencil;
};

enum class EPlainShape { Fan, Lines };

struct SPlainVertex {
    Vec3 mPos;
    SColorF mColor;
};

struct SFanVertex {
    Vec3 mPos;
    SColorF mColor;  ///< in the plug-in's vertex colour order; components beyond 1 saturate
    STexCoord mST;
};

/// The triangles of the open batch that one light reaches, with arrays to draw them with in place of the
/// batch's own. Valid during the call that is given it.
struct SLightPass {
    std::span<const RBIndex> mIndices;
    const SColor8* mColors;          ///< in the plug-in's vertex colour order
    const STexCoord* mSpotCoords;    ///< in the flare texture, which is the light's falloff
    const STexCoord* mDetailCoords;  ///< in the effector's detail texture; detail passes only
};

/// Brightens what is there, so that light shows the surface's texture.
inline constexpr uint32_t kSpotPassState = GS_SRC_DST_COLOR | GS_DST_ONE | GS_DEPTH_EQUAL;
/// Twice the product: middle grey changes nothing.
inline constexpr uint32_t kDetailPassState = GS_SRC_DST_COLOR | GS_DST_SRC_COLOR | GS_DEPTH_EQUAL;

/// Where the back ends differ on purpose.
struct SDrawTraits {
    const char* mClassName;  ///< qualifies the function names that guards report

    const char* mNoWorldError;
    const char* mBadSortError;  ///< takes the sort group and the effector's name
    const char* mIndexOverrunError;
    const char* mVertexOverrunError;
    /// Takes name, id, lightmap, object address, fog number, vertex count and index count.
    const char* mBatchLogLine;

    float mBlobBrightness;    ///< of a light blob's centre, as a part of the light's colour
    bool mViewCountsAsFrame;  ///< each host view raises gFrameCount; otherwise the lock does
    bool mBumpTakesLights;    ///< with DOT3 bump, dynamic lights bring out detail in place of a spot
};

/// Submits what the pipeline has prepared. The calls work on `gRB` and `gCamera`.
class CDrawBackEnd {
public:
    const SDrawTraits mTraits;

    // Views, in the order of the calls.

    /// Sets the camera's projection and viewport. False when the device is gone: the view is dropped.
    virtual bool mfLoadProjection() = 0;
    /// Sets the camera's scissor and clip plane, and a state that writes depth.
    virtual void mfBeginView() = 0;
    /// Once per host view; also sets the device's distance fog.
    virtual void mfClearView(SViewClear clear) = 0;
    virtual void mfDrawSky() = 0;
    /// After a view's last batch. `startTicks` is when its walk began; 0 without a render log.
    virtual void mfEndWalk(uint64_t startTicks) = 0;
    virtual void mfDrawSunFlares() = 0;
    /// Returns to the state for drawing on the screen.
    virtual void mfEndViews() = 0;
    /// How often the window's pixels have been written, all added up.
    virtual float mfCountOverdraw() = 0;

    // State.

    virtual void mfLoadTransform(const STransform& transform) = 0;
    virtual void mfSetDepthRange(SDepthRange range) = 0;
    /// Takes an ECull. In a mirrored view, front and back change places.
    virtual void mfSetCull(int cull) = 0;
    /// Pulls what is drawn a little towards the eye.
    virtual void mfSetDecalOffset(bool on) = 0;

    // Batches, in the order of the calls.

    /// May point the render buffer at other position, colour and coordinate arrays for the new batch.
    virtual void mfSelectArrays(const SEffector& effector) = 0;
    /// Draws the batch as a shadow volume, in place of all that follows.
    virtual void mfDrawShadowVolume() = 0;
    /// Before the effector's draw routine is called for each layer.
    virtual void mfBeginLayers() = 0;
    virtual void mfDrawSpotPass(const SLightPass& pass) = 0;
    virtual void mfDrawDetailPass(const SLightPass& pass) = 0;
    /// Draws the batch with the fog texture, its colours and its first coordinate set.
    virtual void mfDrawFogOverlay(uint32_t state) = 0;
    virtual void mfEndLayers() = 0;
    /// Draws the batch's triangles once more, without a texture.
    virtual void mfDrawOutlines(uint32_t state) = 0;

    /// Draws without a texture, and outside any batch.
    virtual void mfDrawPlain(EPlainShape shape, std::span<const SPlainVertex> vertices, uint32_t state) = 0;
    /// Draws a textured fan, outside any batch.
    virtual void mfDrawFan(STexPic& texture, std::span<const SFanVertex> vertices, uint32_t state) = 0;

protected:
    constexpr explicit CDrawBackEnd(const SDrawTraits& traits) : mTraits(traits) {}
    ~CDrawBackEnd() = default;
};

/// Set for as long as there is a render buffer. Without one, batches and views draw nothing.
inline CDrawBackEnd* gBackEnd;
