/*
 * Makes the mip levels of an uncompressed image one at a time, each from the level before it.
 * Level 0 is the caller's memory, and the lower levels lie in a scratch block as large as level 0,
 * which all chains share. A level must therefore be used before Next is called again. The rule's
 * filter decides whether channels are averaged or palette indices are looked up.
 */
#include "pipeline/textures/MipChain.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "effectors/RenderVariables.h"
#include "foundation/images/TextureImage.h"

namespace {

CByteBuffer gMipScratch;

int sHalve(int side) {
    return std::max(1, side / 2);
}

// A side of 1 has no second neighbour, so its offset is 0 and the same texel counts twice: a
// column of 10 and 20 gives (10 + 10 + 20 + 20) >> 2 = 15. With an odd side above 1 the last row
// or column is left out.
void sReduceBox(const SMipLevel& from, int channels, uint8_t* out) {
    const ptrdiff_t pitch = ptrdiff_t(from.width) * channels;
    const ptrdiff_t right = from.width > 1 ? channels : 0;
    const ptrdiff_t below = from.height > 1 ? pitch : 0;
    for (int y = 0; y < sHalve(from.height); ++y) {
        const uint8_t* in = from.bytes.data() + 2 * y * pitch;
        for (int x = 0; x < sHalve(from.width); ++x, in += 2 * channels) {
            for (int c = 0; c < channels; ++c)
                *out++ = uint8_t((in[c] + in[c + right] + in[c + below] + in[c + below + right]) >> 2);
        }
    }
}

// The nine weights add up to 16, hence the shift by 4. Adding the size before the modulo keeps
// position -1 from going negative: in a row of 8 it becomes 7.
void sReduceTent(const SMipLevel& from, int channels, uint8_t* out) {
    const auto wrap = [](int position, int size) { return ptrdiff_t((position + size) % size); };
    const ptrdiff_t pitch = ptrdiff_t(from.width) * channels;
    for (int y = 0; y < sHalve(from.height); ++y) {
        const uint8_t* above = from.bytes.data() + wrap(2 * y - 1, from.height) * pitch;
        const uint8_t* row = from.bytes.data() + 2 * y * pitch;
        const uint8_t* below = from.bytes.data() + wrap(2 * y + 1, from.height) * pitch;
        const auto column = [&](ptrdiff_t at) { return above[at] + 2 * row[at] + below[at]; };
        for (int x = 0; x < sHalve(from.width); ++x) {
            const ptrdiff_t left = wrap(2 * x - 1, from.width) * channels;
            const ptrdiff_t right = wrap(2 * x + 1, from.width) * channels;
            for (int c = 0; c < channels; ++c)
                *out++ =
                    uint8_t((column(left + c) + 2 * column(2 * x * channels + c) + column(right + c)) >> 4);
        }
    }
}

}  // namespace

EMipFilter ConfiguredMipFilter() {
    return r_SimpleMipmaps.mInt ? EMipFilter::Box : EMipFilter::Tent;
}

// The bit width counts the halvings down to 1, plus the top level: 256 x 64 has 9 levels, or 7
// when it stops at the thin side.
int CountMipLevels(int width, int height, bool stopAtThinSide) {
    return int(std::bit_width(unsigned(stopAtThinSide ? std::min(width, height) : std::max(width, height))));
}

CMipChain::CMipChain(const uint8_t* texels, int width, int height, const SMipRule& rule)
    : mRule(rule),
      mLevel{0, width, height, {texels, size_t(width) * size_t(height) * size_t(rule.bytesPerTexel)}},
      mTopSize(mLevel.bytes.size()),
      mCount(CountMipLevels(width, height, rule.stopAtThinSide)) {}

void CMipChain::Next() {
    const bool isLast = mLevel.number + 1 >= mCount;
    // The block is replaced only while the current level is still the caller's; once a lower level
    // lies in it, it is already large enough.
    if (!isLast && gMipScratch.Size() < mTopSize) gMipScratch = CByteBuffer(mTopSize);
    if (isLast || !gMipScratch) {
        // An empty span is what makes the chain false and ends the caller's loop.
        mLevel.bytes = {};
        return;
    }

    const int width = sHalve(mLevel.width);
    const int height = sHalve(mLevel.height);
    const uint8_t* texels = mRule.filter == EMipFilter::Palette ? mfReduceIndices(gMipScratch.Data())
                                                                : mfReduceChannels(gMipScratch.Data());
    mLevel = {
        mLevel.number + 1, width, height, {texels, size_t(width * height) * size_t(mRule.bytesPerTexel)}};
}

// The reduction works in place, so level 0 is copied first to leave the caller's image unchanged.
// Later steps find the previous level already at the start of the scratch block.
uint8_t* CMipChain::mfReduceIndices(uint8_t* scratch) const {
    if (mLevel.number == 0) std::memcpy(scratch, mLevel.bytes.data(), mTopSize);
    BuildPalMipLevel(reinterpret_cast<const uint8_t*>(mRule.palette), sizeof(uint32_t), mRule.inversePalette,
                     scratch, mLevel.width, mLevel.height);
    return scratch;
}

uint8_t* CMipChain::mfReduceChannels(uint8_t* scratch) const {
    // No lower level is larger than half the top one, so they can take turns in the two halves.
    uint8_t* out = scratch + (mLevel.number % 2) * (mTopSize / 2);
    (mRule.filter == EMipFilter::Box ? sReduceBox : sReduceTent)(mLevel, mRule.bytesPerTexel, out);
    return out;
}

// Must not run while a chain is below level 0, since its bytes point into this block.
void FreeMipScratch() {
    gMipScratch = CByteBuffer();
}
