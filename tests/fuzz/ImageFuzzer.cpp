/*
 * Decodes the input as an image, scales the result and reads its palette and indices in full. The
 * seeds are small GIF, TGA and JPEG files made here, and the image files of the unit tests.
 */
#include "content/ImageWriter.h"
#include "foundation/images/ImageFile.h"
#include "foundation/images/Resample.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"

std::vector<FuzzInput> FuzzSeeds() {
    using namespace content;
    const SIndexedImage indexed{3, 2, {0, 1, 1, 1, 2, 0}, {0xFF, 0xFF00, 0xFF0000}};
    std::vector<FuzzInput> seeds = {EncodeGif(indexed, {1, true, true}),
                                    EncodeTga(indexed, {16, true, true, 2}),
                                    EncodeJpeg(SolidImage(9, 9, 0x336699))};
    for (const auto& file : std::filesystem::directory_iterator(SourcePath("tests/unit/foundation/data"))) {
        seeds.push_back(host::LoadFile(file));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope scope;
    const auto image = DecodeImage({data, size});
    if (!image) return 0;

    // Use it as a texture loader would.
    uint32_t scaled[8 * 4];
    // The target is a fixed 8 by 4, matching the array, and the size modulo 3 picks the mode.
    txImgResample(scaled, 8, 4, image->mPixels, image->mWidth, image->mHeight, EResampleMode(size % 3));
    // The copies are dropped at once. Making them reads the whole palette and one index per pixel,
    // so a sanitizer notices a buffer that is too short.
    if (image->mPalette) {
        CByteBuffer::CopyOf({image->mPalette, kPaletteBytes});
        CByteBuffer::CopyOf({image->mIndices, size_t(image->mfPixelCount())});
    }
    return 0;
}
