#include "frontend/elements/FillSteps.h"

#include <span>

#include "effectors/FrameState.h"
#include "foundation/ScalarMath.h"
#include "lumra/Effector.h"
#include "lumra/Texture.h"

void StepLoopingSequence(SEfStage& stage) {
    if (!stage.mfHasSequence() || stage.mSeqFrames <= 0) return;
    STexPic* texture = stage.mSeqFirst;
    for (int frame = TruncToInt(gAnimTime / stage.mSeqTime) % stage.mSeqFrames; texture && frame > 0; --frame)
        texture = texture->mNextInSequence;
    if (texture) stage.mTexture = texture;
}

void StepBatchSequences() {
    if (gRB.mNumVerts != 0) return;
    for (SEfLayer& layer : std::span(gRB.mLayers, gRB.mNumLayers)) {
        for (SEfStage& stage : layer.mStages) {
            if (!stage.mTexture && !stage.mSeqFirst) break;
            StepLoopingSequence(stage);
        }
    }
}

void ApplyCustomNormal(int numVerts) {
    if (gRB.mEffector->eNormal != ENS_Custom) return;
    for (SRBVector& normal : std::span(gRB.mNormals + gRB.mNumVerts, numVerts))
        normal.v = gRB.mEffector->mNormal;
}
