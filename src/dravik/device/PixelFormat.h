#pragma once

#include <span>

#include "dravik/device/Direct3D.h"

inline constexpr int kHighColorBits = 16;
/// And any depth above.
inline constexpr int kTrueColorBits = 24;

/// The screen depths that can be drawn to and read back.
constexpr bool IsDirectColorDepth(DWORD bits) {
    return bits == 16 || bits == 24 || bits == 32;
}

/// The texture pixel formats that the renderer can fill.
enum EPixelFormat : int {
    PIXFMT_8888,
    PIXFMT_1555,
    PIXFMT_4444,
    PIXFMT_0555,
    PIXFMT_0565,
    PIXFMT_U8V8,
    PIXFMT_U5V5L6,
    PIXFMT_DXT1,
    PIXFMT_DXT3,
    PIXFMT_DXT5,
    PIXFMT_PAL8,
    PIXFMT_COUNT,
};

struct STexPixelFormat {
    DDPIXELFORMAT mPixelFormat;  ///< the device's own description
    const char* mName;
    int mBitsPerPixel;  ///< 0 when the device does not offer the format
};

/// Fills the records, which must be empty, of the formats that are among `offered` and that the settings
/// allow. Colour is either 32-bit or 16-bit, never both; the first only with `trueColor`.
void RecognizePixelFormats(std::span<const DDPIXELFORMAT> offered, bool trueColor,
                           std::span<STexPixelFormat, PIXFMT_COUNT> records);
