/*
 * Adds up the bytes of the wanted mip levels, then walks the chain and copies them end to end into
 * one block, with each list entry pointing into it.
 */
#include "dravik/textures/MipList.h"

#include <algorithm>

template <class Chain>
void CMipList::mfCopy(Chain chain, int count, size_t size) {
    if (mBlock.Size() != size) mBlock = CByteBuffer(size);
    mCount = 0;
    for (uint8_t* out = mBlock.Data(); out && chain; chain.Next()) {
        const SMipLevel& level = chain.Level();
        mLevels[mCount] = {level.number, level.width, level.height, {out, level.bytes.size()}};
        out = std::ranges::copy(level.bytes, out).out;
        // Leaving before chain.Next() avoids stepping to a level that is not wanted.
        if (++mCount == count) break;
    }
}

void CMipList::Store(const uint8_t* texels, int width, int height, const SMipRule& rule, bool withMips) {
    const int count = withMips ? CountMipLevels(width, height, rule.stopAtThinSide) : 1;
    size_t size = 0;
    // Shifting alone would take a thin side to 0: level 2 of an 8 x 2 image is 2 x 1, not 2 x 0.
    for (int level = 0; level < count; ++level)
        size += size_t(std::max(1, width >> level) * std::max(1, height >> level) * rule.bytesPerTexel);
    mfCopy(CMipChain(texels, width, height, rule), count, size);
}

void CMipList::Store(CDxtChain chain) {
    size_t size = 0;
    for (CDxtChain walk = chain; walk; walk.Next()) size += walk.Level().bytes.size();
    mfCopy(chain, chain.Count(), size);
}
