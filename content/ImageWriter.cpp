// The formats that libraries write for us. The others are in TgaWriter.cpp and IndexedImageWriters.cpp.

#include "content/ImageWriter.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace content {

SImage SolidImage(int width, int height, uint32_t color) {
    return MakeImage(width, height, [=](int, int) { return color; });
}

Bytes EncodePng(const SImage& image, bool withAlpha) {
    Bytes samples;
    for (const uint32_t pixel : image.pixels) {
        for (int channel = 0; channel < (withAlpha ? 4 : 3); ++channel)
            samples.push_back(PixelChannel(pixel, channel));
    }

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    // This bound holds for the worst case, so one write is enough; the call then sets size to the
    // true length.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size);
    // A row stride of 0 tells libpng that the rows are packed without gaps, as the loop above
    // leaves them.
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, samples.data(), 0, nullptr)) {
        throw std::runtime_error(png.message);
    }
    file.resize(size);
    return file;
}

Bytes EncodeJpeg(const SImage& image, int quality) {
    jpeg_error_mgr errors;
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates its own and may replace it as the output grows. Pointer
    // and size are final after jpeg_finish_compress, and the memory is then ours to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = kPixelChannels;
    // Four bytes a pixel, the fourth ignored, so rows go in without a copy and alpha is lost.
    // jpeg_set_defaults derives its settings from this field, and would reset a quality set before
    // it.
    info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);

    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < image.height; ++y) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(image.pixels.data() + y * image.width));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

}  // namespace content
