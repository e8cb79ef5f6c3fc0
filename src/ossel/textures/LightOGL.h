#pragma once

#include "frontend/Light.h"

/// Lightmap k of the level is GL texture 0x1100 + k, the first name above those of the texture table.
inline constexpr int kFirstLightmapId = 0x1100;

/// Uploads a level's lightmaps as GL textures and rebuilds the parts that light styles change.
class CLightOGL final : public CLight {
public:
    /// Blocks after the 512th of a level are passed over.
    void mfUploadBlock(const uint8_t* texels) override;
    void mfBeginLightmaps(int unused) override;
    void mfEndLightmaps() override;
    /// Always leaves the lightmap bound on the current unit.
    int mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) override;
};

/// Uploads the current level's lightmaps again, for a new context.
void GL_ReloadLightmaps();
