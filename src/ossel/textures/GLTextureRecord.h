#pragma once

#include "engine_link/Services.h"
#include "ossel/device/GLEntries.h"
#include "pipeline/textures/TextureRecord.h"

/// The filters that a GL texture object has.
enum class EFiltering { Linear, Setting, SettingWithMips };

/// A texture record of Ossel: what its GL texture object holds, and what is needed to make that again.
struct SGLTexture : STextureRecord {
    bool mHasMips;
    bool mClamped;
    EFiltering eFiltering;
    /// The image of a texture that was made from texels, which no file could bring back after a restart.
    CTexels mKeptTexels;
};

inline SGLTexture& AsGLTexture(STexPic& texture) {
    return static_cast<SGLTexture&>(texture);
}

/// Calls `visit(SGLTexture&)` for each texture in use that has a GL texture object of its own.
template <class Visit>
void ForEachGLTexture(Visit visit) {
    for (int slot = 0; slot < gNumTextures; ++slot) {
        if (!gTextures[slot] || !gTextures[slot]->mInUse) continue;
        if (SGLTexture& texture = AsGLTexture(*gTextures[slot]); !texture.mfIsStandIn()) visit(texture);
    }
}

/// The texture in use that owns the GL texture object `id`, or NULL.
SGLTexture* GL_TextureWithId(int id);

/// False with the host's no-render flag and while no driver is loaded; records are then kept without images.
inline bool GL_CanUpload() {
    return !gNoRender && gGL.glBindTexture;
}

inline bool GL_UploadsBlueFirst() {
    return gTexUploadFormat == GL_BGRA_EXT;
}
