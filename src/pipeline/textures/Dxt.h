#pragma once

// The layout of DXT-compressed images. The blocks themselves are never decoded.

#include <cstddef>
#include <cstdint>

#include "lumra/Texture.h"
#include "pipeline/textures/MipChain.h"

inline constexpr uint32_t kDxtFlags = TF_DXT1 | TF_DXT3 | TF_DXT5;

/// The texture flag of a format; 0 for an uncompressed one.
constexpr uint32_t DxtFlag(int format) {
    return format == ETF_DXT1   ? uint32_t(TF_DXT1)
           : format == ETF_DXT3 ? uint32_t(TF_DXT3)
           : format == ETF_DXT5 ? uint32_t(TF_DXT5)
                                : 0;
}

size_t DxtLevelSize(int format, int width, int height);
/// All levels down to 1 x 1.
size_t DxtChainSize(int format, int width, int height);

/// Walks the levels of a compressed image as CMipChain does. `data` must hold level 0; unless `withMips` is
/// set and it holds every further level as well, the walk ends there.
class CDxtChain {
public:
    CDxtChain(ByteSpan data, int format, int width, int height, bool withMips);

    explicit operator bool() const { return mLevel.number < mCount; }
    const SMipLevel& Level() const { return mLevel; }
    int Count() const { return mCount; }
    void Next();

private:
    int mFormat;
    int mCount;
    SMipLevel mLevel;
};
