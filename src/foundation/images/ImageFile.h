#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ByteBuffer.h"
#include "foundation/images/Pixel.h"

enum EImageKind { EIK_None = 0, EIK_Pcx = 1, EIK_Tga = 2, EIK_Jpeg = 3, EIK_Gif = 4, EIK_Png = 5 };

enum EImageError {
    EIE_None = 0,
    EIE_Damaged = 1,      ///< The format was recognised, but the picture could not be read.
    EIE_Failed = 2,       ///< No memory, a size beyond kMaxImageSide, or any error in a PNG.
    EIE_OtherFormat = 3,  ///< Not this decoder's format; the next one is tried.
};

/// The outcome of the latest decoding.
extern EImageError gImageError;

constexpr int kMaxImageSide = 8192;
constexpr int kPaletteColors = 256;
constexpr int kPaletteBytes = 3 * kPaletteColors;

/// A decoded picture. Each format is a subclass whose constructor decodes and sets gImageError.
class CImageFile {
public:
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;
    virtual ~CImageFile();

    int mfPixelCount() const { return mWidth * mHeight; }

    int mWidth = 0;  ///< 1..kMaxImageSide, as is the height.
    int mHeight = 0;
    /// 32 exactly when alpha means something; else 24, or a TGA file's pixel size.
    /// Below 32, alpha is 255 from TGA and JPEG, and 0 from the rest.
    int mBitsPerPixel = 24;
    int mTransparentIndex = -1;  ///< The palette index that a GIF marks transparent, or -1.
    EImageKind eKind = EIK_None;

    // Owned, from new[]. To take one over, copy the pointer and set the member to NULL.
    uint32_t* mPixels = nullptr;  ///< Rows from the top; see Pixel.h.
    uint8_t* mIndices = nullptr;  ///< PCX and GIF: the palette index of each pixel. Else NULL.
    uint8_t* mPalette = nullptr;  ///< PCX and GIF: always 256 triplets of red, green, blue. Else NULL.

protected:
    CImageFile();

    /// Allocates opaque black pixels, once. False for an impossible size or without memory.
    bool mfSetSize(int width, int height);
    /// Allocates zeroed indices and a palette that begins with `colors` and is black after them.
    bool mfSetPalette(ByteSpan colors);
    /// Sets every pixel to its index's colour, with alpha 0.
    void mfApplyPalette();
    /// Publishes a decoder's result.
    void mfFinish(EImageKind kind, EImageError error);
};

/// Decodes a PNG, GIF, PCX, JPEG or TGA file, whatever its name says. NULL when it is none of them or is
/// damaged; nothing is reported.
std::unique_ptr<CImageFile> DecodeImage(ByteSpan file);
std::unique_ptr<CImageFile> LoadImageFile(const char* path);
