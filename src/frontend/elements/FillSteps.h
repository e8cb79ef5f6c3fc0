#pragma once

// The steps that the elements' fills share. A fill makes room (CRender3D::mfRB_CheckOverflow), appends
// its indices, writes its vertices from gRB.mNumVerts on, and ends with FinishFill.

#include "effectors/RenderBuffer.h"
#include "lumra/Effector.h"

/// Appends indices that count from the element's own first vertex.
template <class Index>
void AppendIndices(const Index* indices, int count) {
    RBIndex* out = gRB.mIndices + gRB.mNumIndices;
    const int base = gRB.mNumVerts;
    for (int i = 0; i < count; ++i) out[i] = static_cast<RBIndex>(indices[i] + base);
    gRB.mNumIndices += count;
}

/// Shows the frame of the stage's looping sequence for the animation time. A gap in the chain changes
/// nothing.
void StepLoopingSequence(SEfStage& stage);

/// Steps the sequences of each layer's stages in order, up to the first stage that shows nothing.
template <class Layers>
void StepLayerSequences(Layers& layers) {
    for (SEfLayer& layer : layers) {
        for (SEfStage& stage : layer.mStages) {
            if (!stage.mTexture && !stage.mSeqFirst) break;
            StepLoopingSequence(stage);
        }
    }
}

/// Steps the sequences of every layer, when the batch is still empty.
void StepBatchSequences();

/// Gives the `numVerts` vertices just written the effector's custom normal, if it has one.
void ApplyCustomNormal(int numVerts);

/// StepBatchSequences and ApplyCustomNormal; then counts the vertices in.
inline void FinishFill(int numVerts) {
    if (gRB.mNumVerts == 0 || gRB.mEffector->eNormal == ENS_Custom) [[unlikely]] {
        StepBatchSequences();
        ApplyCustomNormal(numVerts);
    }
    gRB.mNumVerts += numVerts;
}
