/*
 * Decodes a PNG with libpng into four bytes a pixel. mfDecode checks the signature and owns the
 * reader, mfReadCatchingErrors sets the point to which errors jump back, and mfRead makes the
 * libpng calls. Their order matters: limits come before the header is read, and conversions before
 * png_read_update_info, which makes them count.
 */
#include <png.h>

#include "engine_link/Memory.h"
#include "foundation/ByteReader.h"
#include "foundation/images/Decoders.h"
#include "foundation/resources/Inflate.h"

namespace {

constexpr size_t kSignatureSize = 8;

// libpng's own handlers would print to the console.
void sOnError(png_structp png, png_const_charp) {
    // libpng does not allow an error handler to return. This lands in mfReadCatchingErrors, where
    // setjmp then yields 1.
    png_longjmp(png, 1);
}

void sOnWarning(png_structp, png_const_charp) {}

png_voidp sAllocate(png_structp, png_alloc_size_t size) {
    return MemAlloc(size);
}

void sFree(png_structp, png_voidp block) {
    MemFree(block);
}

void sReadBytes(png_structp png, png_bytep out, size_t count) {
    CByteReader& in = *static_cast<CByteReader*>(png_get_io_ptr(png));
    in.CopyTo({out, count});
    // The callback has no result, so a short file can only be reported by raising an error.
    if (!in.Ok()) png_error(png, "Read Error");
}

/// Asks for four bytes a pixel, whatever the file holds. Returns whether the fourth is a real alpha.
bool sRequestRgba(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const bool paletted = colorType == PNG_COLOR_TYPE_PALETTE;
    const bool hasAlpha =
        (colorType & PNG_COLOR_MASK_ALPHA) || (paletted && png_get_valid(png, info, PNG_INFO_tRNS));

    png_set_strip_16(png);
    if (paletted) png_set_expand(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    // Without a real alpha the fourth byte is 0, and mBitsPerPixel stays 24 to say so.
    if (!hasAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    return hasAlpha;
}

}  // namespace

struct CImagePng::SReader {
    CByteReader in;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, sOnError, sOnWarning, nullptr,
                                               sAllocate, sFree);
    // Needs `png`, so it must be declared after it. If `png` is NULL this is NULL too, which is
    // why mfDecode tests only `info`.
    png_infop info = png_create_info_struct(png);

    ~SReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

EImageError CImagePng::mfDecode(ByteSpan file) {
    if (file.size() < kSignatureSize || png_sig_cmp(file.data(), 0, kSignatureSize) != 0)
        return EIE_OtherFormat;
    SReader reader{CByteReader(file)};
    return reader.info && mfReadCatchingErrors(reader) ? EIE_None : EIE_Failed;
}

bool CImagePng::mfReadCatchingErrors(SReader& reader) {
    // The frame that called setjmp must still be active when an error jumps, so the reading
    // happens in a call from here. The reader belongs to mfDecode, and its destructor runs after a
    // jump as well.
    if (setjmp(png_jmpbuf(reader.png))) return false;
    return mfRead(reader);
}

// An error jumps out of this function, so it has no locals with destructors.
bool CImagePng::mfRead(SReader& reader) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, &reader.in, sReadBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Skip texts, profiles and all else that the pixels do not need.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    const int64_t rawSize = int64_t(png_get_rowbytes(png, info)) * height;
    // No conversion is requested yet, so the row size is that of the file's own pixels. Divided by
    // the greatest expansion, it gives the fewest bytes that must remain, and this is tested
    // before the pixels are allocated.
    if (!reader.in.Require(rawSize / kDeflateMaxExpansion)) return false;

    if (sRequestRgba(png, info)) mBitsPerPixel = 32;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // png_read_row writes as many bytes as libpng's row size says, so a mismatch would overrun the
    // rows of mPixels.
    if (png_get_rowbytes(png, info) != size_t(width) * kPixelChannels || !mfSetSize(width, height))
        return false;

    // An interlaced file takes seven passes, others one. Each pass visits every row and adds its
    // pixels to those already there, so the rows must be kept between passes.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(mPixels + y * width), nullptr);
    }
    // Reads on to the end of the file's chunks; an error there still fails the picture.
    png_read_end(png, nullptr);
    return true;
}
