/*
 * Files index ranges under the texture they show, as chains of runs taken from one shared array. A
 * batch starts with mfClear, and mfHasRoom has to be asked before a quad is linked, because mfLink
 * drops what does not fit.
 */
#include "frontend/elements/AnimQuadTable.h"

#include <algorithm>

void CAnimQuadTable::mfClear() {
    if (mNumRuns == 0) return;
    for (SLayer& layer : mLayers) layer.mNumChains = 0;
    mNumRuns = 0;
}

bool CAnimQuadTable::mfHasRoom() const {
    // The worst case for one quad is a new run for every stage of every layer.
    return mNumRuns + kMaxLayers * MAX_STAGES <= kMaxRuns;
}

void CAnimQuadTable::mfLink(int layer, STexPic* texture, int firstIndex, int numIndices) {
    if (layer < 0 || layer >= kMaxLayers || mNumRuns == kMaxRuns) return;
    SLayer& row = mLayers[layer];
    SChain* const end = row.mChains + row.mNumChains;
    SChain* const chain = std::ranges::find(row.mChains, end, texture, &SChain::mTexture);

    if (chain == end) {
        if (row.mNumChains == kMaxTextures) return;
        const int run = mfNewRun(firstIndex, numIndices);
        row.mChains[row.mNumChains++] = {texture, run, run};
        return;
    }

    SRun& last = mRuns[chain->mLastRun];
    // Ranges must arrive in rising order. After a run of indices 0 to 5, a quad at 6 stretches it
    // to 12 indices, while one at 18 starts a new run.
    if (firstIndex <= last.mFirstIndex + last.mNumIndices) {
        // The next quad, or the same one again when two stages show one texture.
        last.mNumIndices = firstIndex + numIndices - last.mFirstIndex;
    } else {
        last.mNext = chain->mLastRun = mfNewRun(firstIndex, numIndices);
    }
}

int CAnimQuadTable::mfNewRun(int firstIndex, int numIndices) {
    mRuns[mNumRuns] = {firstIndex, numIndices, kNoRun};
    return mNumRuns++;
}
