#pragma once

// Closing a batch, and what the layer draw routines of both back ends have in common.

#include <cstdlib>
#include <span>

#include "effectors/RenderBuffer.h"
#include "frontend/elements/AnimQuadTable.h"

/// Evaluates and draws the open batch: its layers, then lights, fog and the debug displays. The counts
/// stay until the next batch starts. Returns whether the layers were drawn from the buffer's arrays.
bool EndBatch();

inline std::span<const RBIndex> BatchIndices() {
    return {gRB.mIndices, size_t(gRB.mNumIndices)};
}

/// The first layer of the open batch; NULL when none is open, or it has no layers.
inline SEfLayer* FirstBatchLayer() {
    return gRB.mEffector && gRB.mNumLayers > 0 ? gRB.mLayers : nullptr;
}

/// A fog layer has nothing to add once an earlier layer has taken the fog into its colours.
inline bool IsSpentFogLayer(const SEfLayer& layer) {
    return layer.mIsFogLayer && gRB.mFogApplied;
}

/// For a device with one texture unit: the state that the layer's second stage had as a layer of its own.
inline uint32_t SecondPassState(const SEfLayer& layer) {
    const uint32_t blend = layer.mStages[0].eColorOp == ECO_Add ? GS_BLEND_ADD : GS_BLEND_MODULATE;
    return (layer.mState & ~(GS_BLEND_MASK | GS_DEPTH_WRITE)) | blend;
}

enum class ECommandShape { Strip, Fan };

/// Calls `draw(shape, indices)` for each command of the batch's command list, which may be missing.
template <class Draw>
void ForEachCommand(Draw&& draw) {
    for (const int16_t* command = gRB.mCmds; command && *command;) {
        const int count = *command++;
        const size_t length = std::abs(count);
        draw(count > 0 ? ECommandShape::Strip : ECommandShape::Fan,
             std::span(reinterpret_cast<const uint16_t*>(command), length));
        command += length;
    }
}

/// For each frame of its sequence that the quads of an animated layer show: makes it the layer's texture,
/// calls `bind()`, and if that returns true, `draw(indices)` for each run of quads with that frame.
template <class Bind, class Draw>
void ForEachAnimRun(SEfLayer& layer, Bind&& bind, Draw&& draw) {
    const int row = int(&layer - gRB.mLayers);
    for (int entry = 0; entry < gAnimQuads.mfNumTextures(row); entry++) {
        layer.mStages[0].mTexture = gAnimQuads.mfTexture(row, entry);
        if (!bind()) continue;
        gAnimQuads.mfForEachRun(row, entry,
                                [&](int first, int count) { draw(BatchIndices().subspan(first, count)); });
    }
}

/// The draw routine of sky effectors: the sky has a pass of its own.
inline void EmptyFunc(SEfLayer*) {}
