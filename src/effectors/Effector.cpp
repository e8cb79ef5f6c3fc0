// What an effector record does by itself: copy, name the texture that stands for it, and play its texture
// sequences.

#include "lumra/Effector.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "effectors/FrameState.h"
#include "foundation/ScalarMath.h"
#include "lumra/RendElement.h"
#include "lumra/RenderObject.h"
#include "lumra/Texture.h"

namespace {

template <class T>
void sCopyArray(TUArray<T>& array, const TUArray<T>& source) {
    array.Resize(source.Num());
    std::ranges::copy(source, array.begin());
}

/// Frames since the object was spawned. World geometry has been there from the start.
int sFramesPlayed(const SEfStage& stage, const CCObject* object, float time) {
    return TruncToInt((time - (object ? object->mSpawnTime : 0)) / stage.mSeqTime);
}

}  // namespace

SEffector& SEffector::operator=(const SEffector& source) {
    if (this == &source) return *this;
    // All but the two arrays is plain data.
    std::destroy_at(&mLayers);
    std::destroy_at(&mDeforms);
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&source), sizeof(SEffector));
    // Both arrays are this record's own before either is filled: a refusal leaves them empty, not shared.
    std::construct_at(&mLayers);
    std::construct_at(&mDeforms);
    sCopyArray(mLayers, source.mLayers);
    sCopyArray(mDeforms, source.mDeforms);
    return *this;
}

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

int SEffector::mfIsAlive(CCObject* object, float time) {
    if (mClientEffect) return mClientEffect->mfIsAlive(this, object, time);

    for (const SEfLayer& layer : mLayers) {
        for (const SEfStage& stage : layer.mStages) {
            if (!stage.mfHasSequence()) continue;
            const int frame = sFramesPlayed(stage, object, time);
            if (frame < 0 && !stage.mSeqLoop && object) object->mSpawnTime = time;
            if (!stage.mfFrameTexture(std::max(frame, 0))) return 0;
        }
    }
    return 1;
}

STexPic* SEfStage::mfFrameTexture(int frame) const {
    if (mSeqLoop && mSeqFrames > 0) frame %= mSeqFrames;
    // The links alone do not tell the end: a looping sequence of the same textures closes them to a ring.
    if (frame >= mSeqFrames) return nullptr;
    STexPic* texture = mSeqFirst;
    for (; texture && frame > 0; --frame) texture = texture->mNextInSequence;
    return texture;
}

void SEfStage::mfStepSequence(CCObject* object, int frameOffset) {
    if (!mfHasSequence()) return;

    int frame = TruncToInt(static_cast<double>(sFramesPlayed(*this, object, gEventTime)) + frameOffset);
    if (frame < 0) {
        if (object) object->mSpawnTime = gEventTime;
        frame = 0;
    }
    mTexture = mfFrameTexture(frame);
    if (!mTexture && object) object->mEnded = 1;
}
