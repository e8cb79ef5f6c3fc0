/*
 * Walks layers and their stages in order for the first non-lightmap texture, or, under
 * ERH_FORCE_OPAQUE, the first stage marked mForceOpaque.
 */
#include "lumra/Effector.h"

STexPic* SEffector::mfGetFirstTexture() const {
    const bool forced = mRenderFlags & ERH_FORCE_OPAQUE;
    for (const SEfLayer& layer : mLayers) {
        for (const SEfStage& stage : layer.mStages) {
            STexPic* texture = stage.mTexture ? stage.mTexture : stage.mSeqFirst;
            if (forced ? stage.mForceOpaque : texture && !stage.mIsLightmap) return texture;
        }
    }
    return nullptr;
}
