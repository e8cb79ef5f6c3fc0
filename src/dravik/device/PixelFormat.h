#pragma once

#include "dravik/device/Direct3D.h"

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
