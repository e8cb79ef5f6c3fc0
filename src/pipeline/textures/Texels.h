#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/ByteBuffer.h"

/// The longest side that a file or a caller may ask for.
inline constexpr int kMaxTextureSide = 8192;

constexpr bool IsTextureSize(int width, int height) {
    return width >= 1 && width <= kMaxTextureSide && height >= 1 && height <= kMaxTextureSide;
}

/// A 32-bit image on its way to the device. Every step takes it as red, green, blue, alpha; a back end that
/// wants blue first swaps last. False in a condition when there was no memory or the size is impossible.
class CTexels {
public:
    CTexels() = default;
    /// Uninitialised.
    CTexels(int width, int height);
    static CTexels CopyOf(const void* pixels, int width, int height);
    static CTexels Filled(uint32_t pixel, int width, int height);

    explicit operator bool() const { return bool(mBuffer); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    uint8_t* Bytes() const { return mBuffer.Data(); }
    uint32_t* Data() const { return mBuffer.As<uint32_t>(); }
    std::span<uint32_t> Pixels() const { return {Data(), mBuffer.Size() / sizeof(uint32_t)}; }

    /// Sends red, green and blue through a table of 256 bytes.
    void MapColors(const uint8_t* table);
    void SwapRedAndBlue();

private:
    CByteBuffer mBuffer;
    int mWidth = 0;
    int mHeight = 0;
};
