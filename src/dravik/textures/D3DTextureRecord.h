#pragma once

#include "dravik/textures/SurfaceChain.h"
#include "pipeline/textures/TextureRecord.h"

/// A texture can be on the device in several formats at once, since the draw decides whether it needs alpha.
enum EChainSlot : int {
    CHAIN_COLOR,  ///< 8888, which serves for alpha too, or 0565 or 0555
    CHAIN_ALPHA,  ///< 4444 or 1555
    CHAIN_BUMP,
    CHAIN_8BIT,  ///< paletted or compressed
    CHAIN_COUNT,
};

/// A texture record of Dravik.
struct SD3DTexture : STextureRecord {
    int mBindType;     ///< the type with which the image was last stored
    CMipList mMips32;  ///< 0xAARRGGBB
    CMipList mMips8;   ///< heights; or, if the flags say so, indices or blocks
    SSurfaceChain mChains[CHAIN_COUNT];

    /// After a change of the levels: every chain is filled again when it is next bound.
    void mfMarkChanged() {
        for (SSurfaceChain& chain : mChains) chain.mUpToDate = false;
    }
};

inline SD3DTexture& AsD3DTexture(STexPic& texture) {
    return static_cast<SD3DTexture&>(texture);
}

/// The texture in use that a bind id stands for, or NULL.
inline SD3DTexture* TextureForBind(int bind) {
    STexPic* texture = bind > 0 ? TextureForNum(bind - 1) : nullptr;
    return texture && texture->mInUse ? &AsD3DTexture(*texture) : nullptr;
}

/// Releases the texture's surfaces, taking them off any stage that has them.
void D3D_ReleaseSurfaces(SD3DTexture& texture);
