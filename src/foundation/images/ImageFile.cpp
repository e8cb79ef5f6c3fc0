/*
 * Tries the decoders in turn on a file's bytes and manages the arrays that all decoded pictures
 * share. A decoder calls mfSetSize before mfSetPalette and mfApplyPalette, which rely on the pixel
 * count, and ends with mfFinish. Constructors return nothing, so the outcome travels through the
 * global gImageError, and decodings must not overlap.
 */
#include "foundation/images/ImageFile.h"

#include <algorithm>

#include "foundation/File.h"
#include "foundation/images/Decoders.h"

EImageError gImageError;

CImageFile::CImageFile() {
    gImageError = EIE_None;
}

CImageFile::~CImageFile() {
    delete[] mPixels;
    delete[] mIndices;
    delete[] mPalette;
}

bool CImageFile::mfSetSize(int width, int height) {
    // The limit also keeps the pixel count well within an int: 8192 * 8192 is 67108864.
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxImageSide) return false;
    mWidth = width;
    mHeight = height;
    mPixels = new uint32_t[size_t(mfPixelCount())];
    if (mPixels) std::fill_n(mPixels, mfPixelCount(), kOpaqueBlack);
    return mPixels != nullptr;
}

bool CImageFile::mfSetPalette(ByteSpan colors) {
    mIndices = new uint8_t[size_t(mfPixelCount())]();
    mPalette = new uint8_t[kPaletteBytes]();
    if (!mIndices || !mPalette) return false;
    // A table of 16 colours fills 48 of the 768 bytes. The full size lets any byte serve as an
    // index.
    std::copy_n(colors.begin(), std::min<size_t>(colors.size(), kPaletteBytes), mPalette);
    return true;
}

void CImageFile::mfApplyPalette() {
    std::transform(mIndices, mIndices + mfPixelCount(), mPixels, [this](uint8_t index) {
        const uint8_t* color = mPalette + 3 * index;
        return PackPixel(color[0], color[1], color[2], 0);
    });
}

void CImageFile::mfFinish(EImageKind kind, EImageError error) {
    gImageError = error;
    if (error == EIE_None) eKind = kind;
}

template <class Format>
static CImageFile* sDecodeAs(ByteSpan file) {
    return new Format(file);
}

std::unique_ptr<CImageFile> DecodeImage(ByteSpan file) {
    // TGA has no signature, so it comes last.
    for (const auto decode : {sDecodeAs<CImagePng>, sDecodeAs<CImageGif>, sDecodeAs<CImagePcx>,
                              sDecodeAs<CImageJpeg>, sDecodeAs<CImageTga>}) {
        std::unique_ptr<CImageFile> image(decode(file));
        // No constructor has run in this case, so gImageError would still hold an earlier result.
        if (!image) gImageError = EIE_Failed;
        if (gImageError == EIE_None) return image;
        // A format that was recognised but failed ends the search, so that a later decoder does
        // not take the file for its own.
        if (gImageError != EIE_OtherFormat) break;
    }
    return nullptr;
}

std::unique_ptr<CImageFile> LoadImageFile(const char* path) {
    const CByteBuffer file = ReadWholeFile(path);
    return file ? DecodeImage(file.Bytes()) : nullptr;
}
