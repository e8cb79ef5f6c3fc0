#pragma once

#include "frontend/Light.h"

/// Makes textures of a level's lightmaps and rebuilds the parts that light styles change.
class CLightD3D final : public CLight {
public:
    /// Blocks after the 512th of a level are passed over.
    void mfUploadBlock(const uint8_t* texels) override;
    void mfBeginLightmaps(int unused) override;
    void mfEndLightmaps() override;
    /// Uploads the lightmap once, however many surfaces changed.
    int mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) override;
};
