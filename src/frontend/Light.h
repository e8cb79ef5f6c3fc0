#pragma once

// Lightmaps and their animated light styles. When a style changes colour, the surfaces that use it are
// queued on their lightmap, and the back end rebuilds them when it next binds that lightmap.

#include <cstdint>

#include "effectors/Lightmaps.h"

struct SWorldSurface;

/// Styles from here on belong to flares, which the game can switch or break. They have a console variable of
/// their own.
inline constexpr int FIRST_FLARE_STYLE = 128;

/// Flags of CLight::mfUpdateLightmaps.
enum ELightStyleUpdate : int {
    LSU_STYLES_OFF = 0x1,
    LSU_STYLES_ON = 0x2,
    LSU_FLARES_OFF = 0x4,
    LSU_FLARES_ON = 0x8,
};

/// For each lightmap, the surfaces that wait for a rebuild, each once. Empty a queue only through CLight.
inline SWorldSurface* gLightmapQueues[MAX_LIGHTMAPS];

/// The lightmap uploader; each back end has one, which lives as long as the process.
class CLight {
public:
    /// Uploads the next lightmap of the level being loaded: LIGHTMAP_SIZE squared 32-bit texels.
    virtual void mfUploadBlock(const uint8_t* texels) = 0;
    virtual void mfBeginLightmaps(int unused) = 0;
    virtual void mfEndLightmaps() = 0;
    /// Rebuilds the queued surfaces' rectangles of one lightmap, and leaves it bound. Returns 1.
    virtual int mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) = 0;

    /// Finds or makes a texture record for an image that the caller uploads. Only Ossel defines it, with its
    /// texture manager (effectors/BackEndObligations.h).
    static STexPic* mfBuildTexImage(const char* name, int width, int height, int bind);

    /// Queues the surface when the view gives one of its styles a new colour.
    static void mfCheckLightStyles(SWorldSurface* surface);
    /// Switches styles off or on for the whole level, and rebuilds its lightmaps at once.
    void mfUpdateLightmaps(int flags);
    /// Rebuilds what is queued on a lightmap, and empties the queue. False when nothing was queued.
    bool mfRebuildQueued(int lightmap, int bind);
    /// Empties every queue; needed before the level's surfaces are freed.
    static void mfClearQueues();

protected:
    ~CLight() = default;
};

inline CLight* gLight;
