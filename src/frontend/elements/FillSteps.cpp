/*
 * Picks the current frame of looping texture sequences and fills in custom normals for vertices
 * that gRB.mNumVerts does not count yet.
 */
#include "frontend/elements/FillSteps.h"

#include <span>

#include "effectors/FrameState.h"
#include "foundation/ScalarMath.h"
#include "lumra/Effector.h"
#include "lumra/Texture.h"

void StepLoopingSequence(SEfStage& stage) {
    if (!stage.mfHasSequence() || stage.mSeqFrames <= 0) return;
    STexPic* texture = stage.mSeqFirst;
    // With mSeqTime 0.1, mSeqFrames 4 and gAnimTime 0.65, 6 % 4 means two links on from mSeqFirst.
    for (int frame = TruncToInt(gAnimTime / stage.mSeqTime) % stage.mSeqFrames; texture && frame > 0; --frame)
        texture = texture->mNextInSequence;
    if (texture) stage.mTexture = texture;
}

void StepBatchSequences() {
    if (gRB.mNumVerts != 0) return;
    std::span layers(gRB.mLayers, gRB.mNumLayers);
    StepLayerSequences(layers);
}

void ApplyCustomNormal(int numVerts) {
    if (gRB.mEffector->eNormal != ENS_Custom) return;
    for (SRBVector& normal : std::span(gRB.mNormals + gRB.mNumVerts, numVerts))
        normal.v = gRB.mEffector->mNormal;
}
