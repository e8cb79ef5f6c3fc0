#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/ByteBuffer.h"

/// One level of a texture: tightly packed rows from the top, or compressed blocks.
struct SMipLevel {
    int number;
    int width;
    int height;
    ByteSpan bytes;
};

enum class EMipFilter {
    Box,      ///< The mean of 2 x 2 texels.
    Tent,     ///< Weights 1 2 1 both ways around the even texels, wrapping at the edges.
    Palette,  ///< Indices: the entry nearest to the mean colour of 2 x 2 texels.
};

/// How the levels of an image are made.
struct SMipRule {
    EMipFilter filter = EMipFilter::Box;
    int bytesPerTexel = 4;        ///< Each byte is a channel of its own.
    bool stopAtThinSide = false;  ///< End when either side is 1, not when both are.
    const uint32_t* palette = nullptr;
    const uint8_t* inversePalette = nullptr;
};

/// Box or Tent, as r_SimpleMipmaps says.
EMipFilter ConfiguredMipFilter();

/// The number of levels from `width` x `height` down.
int CountMipLevels(int width, int height, bool stopAtThinSide = false);

/// Walks down the levels of an image, which it leaves unchanged:
///
///     for (CMipChain chain(texels, width, height, rule); chain; chain.Next()) Upload(chain.Level());
///
/// The levels are made in one scratch block that stays allocated, so updating a texture in every frame
/// allocates nothing. Hence only one chain can be walked at a time. Without memory it ends after level 0.
class CMipChain {
public:
    CMipChain(const uint8_t* texels, int width, int height, const SMipRule& rule);

    explicit operator bool() const { return !mLevel.bytes.empty(); }
    const SMipLevel& Level() const { return mLevel; }
    void Next();

private:
    uint8_t* mfReduceIndices(uint8_t* scratch) const;
    uint8_t* mfReduceChannels(uint8_t* scratch) const;

    SMipRule mRule;
    SMipLevel mLevel;
    size_t mTopSize;
    int mCount;
};

/// Gives the scratch block of CMipChain back to the host.
void FreeMipScratch();
