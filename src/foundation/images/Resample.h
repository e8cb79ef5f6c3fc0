#pragma once

#include <cstdint>

enum class EResampleMode {
    Point,
    Area,          ///< Each pixel is the average of the source area that it covers.
    ImageLibrary,  ///< Bilinear.
};

/// The mode for a value of r_TexResampleType. At 0, a plug-in that has the image-library resize uses it while
/// the host asks for that.
EResampleMode ChooseResampleMode(int resampleType, bool hasImageLibrary);

/// Scales an image of 32-bit pixels; all four channels are treated alike. The images must not overlap.
/// Sides may be 1..65535; with any other nothing is written.
void txImgResample(uint32_t* dst, int dstWidth, int dstHeight, const uint32_t* src, int srcWidth,
                   int srcHeight, EResampleMode mode);
