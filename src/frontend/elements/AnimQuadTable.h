#pragma once

#include "lumra/Effector.h"

/// Which quads of the open batch show which texture. Animated blends of different ages show different frames
/// of a sequence; this lets the draw routine bind each frame once without sorting the quads.
class CAnimQuadTable {
public:
    static constexpr int kMaxLayers = MAX_LAYERS;
    static constexpr int kMaxTextures = 32;  ///< per layer
    static constexpr int kMaxRuns = 4096;

    /// Every batch starts with this.
    void mfClear();
    /// False when the links of one more quad might not fit: end the batch first.
    bool mfHasRoom() const;
    /// Files a range of the batch's indices under a texture. Ignored when the layer has no room for it.
    void mfLink(int layer, STexPic* texture, int firstIndex, int numIndices);

    /// The textures of a layer are numbered in the order of their first use; any layer number is safe.
    int mfNumTextures(int layer) const {
        return layer >= 0 && layer < kMaxLayers ? mLayers[layer].mNumChains : 0;
    }
    STexPic* mfTexture(int layer, int entry) const { return mLayers[layer].mChains[entry].mTexture; }

    /// Calls `draw(firstIndex, numIndices)` for each run of neighbouring quads that show a texture.
    template <class Draw>
    void mfForEachRun(int layer, int entry, Draw&& draw) const {
        for (int run = mLayers[layer].mChains[entry].mFirstRun; run != kNoRun; run = mRuns[run].mNext)
            draw(mRuns[run].mFirstIndex, mRuns[run].mNumIndices);
    }

private:
    static constexpr int kNoRun = -1;

    struct SRun {
        int mFirstIndex, mNumIndices;
        int mNext;
    };
    struct SChain {
        STexPic* mTexture;
        int mFirstRun, mLastRun;
    };
    struct SLayer {
        SChain mChains[kMaxTextures];
        int mNumChains;
    };

    int mfNewRun(int firstIndex, int numIndices);

    SLayer mLayers[kMaxLayers];
    SRun mRuns[kMaxRuns];
    int mNumRuns;
};

inline CAnimQuadTable gAnimQuads;
