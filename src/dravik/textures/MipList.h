#pragma once

#include <bit>
#include <span>

#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/Texels.h"

inline constexpr int kMaxMipLevels = std::bit_width(unsigned(kMaxTextureSide));

/// The levels of a texture in processor memory, in one block. Storing an image of the same layout again
/// reuses the block. Without memory the list is left empty.
class CMipList {
public:
    /// An image and, with `withMips`, the levels that `rule` makes of it.
    void Store(const uint8_t* texels, int width, int height, const SMipRule& rule, bool withMips);
    void Store(CDxtChain chain);

    int Count() const { return mCount; }
    std::span<const SMipLevel> Levels() const { return {mLevels, size_t(mCount)}; }
    /// Level 0, to be changed in place.
    uint8_t* TopLevel() const { return mBlock.Data(); }

private:
    template <class Chain>
    void mfCopy(Chain chain, int count, size_t size);

    CByteBuffer mBlock;
    SMipLevel mLevels[kMaxMipLevels] = {};
    int mCount = 0;
};
