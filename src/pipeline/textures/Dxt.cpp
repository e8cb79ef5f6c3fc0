/*
 * Computes the sizes of DXT data and walks its mip levels, which are stored back to back, largest
 * first.
 */
#include "pipeline/textures/Dxt.h"

#include <algorithm>

size_t DxtLevelSize(int format, int width, int height) {
    const size_t blockSize = format == ETF_DXT1 ? 8 : 16;
    // Blocks cover 4 by 4 pixels, rounded up: 10 by 6 in DXT1 takes 3 * 2 * 8 = 48 bytes.
    return size_t((width + 3) / 4) * size_t((height + 3) / 4) * blockSize;
}

size_t DxtChainSize(int format, int width, int height) {
    size_t size = 0;
    for (int level = 0; level < CountMipLevels(width, height); ++level)
        size += DxtLevelSize(format, std::max(1, width >> level), std::max(1, height >> level));
    return size;
}

// The data must hold level 0 at least. An incomplete chain is treated as that level alone.
CDxtChain::CDxtChain(ByteSpan data, int format, int width, int height, bool withMips)
    : mFormat(format),
      mCount(withMips && data.size() >= DxtChainSize(format, width, height) ? CountMipLevels(width, height)
                                                                            : 1),
      mLevel{0, width, height, data.first(DxtLevelSize(format, width, height))} {}

void CDxtChain::Next() {
    if (++mLevel.number >= mCount) return;
    mLevel.width = std::max(1, mLevel.width / 2);
    mLevel.height = std::max(1, mLevel.height / 2);
    mLevel.bytes = {mLevel.bytes.data() + mLevel.bytes.size(),
                    DxtLevelSize(mFormat, mLevel.width, mLevel.height)};
}
