// Our PNG, JPEG and deflate readers against the bare libraries on the same bytes. Goal: a ratio of at
// most 1.25.

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <random>

// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include "bench/Compare.h"
#include "content/ImageWriter.h"
#include "content/ZipWriter.h"
#include "foundation/images/ImageFile.h"
#include "foundation/resources/ZipArchive.h"
#include "tests/support/HostedScope.h"

namespace {

constexpr int kSide = 512;

/// Smooth shapes with some grain, which packs about as well as a photographed texture.
content::SImage sTexture() {
    // The generator keeps its default seed, so each run draws the same grain.
    std::mt19937 random;
    return content::MakeImage(kSide, kSide, [&](int x, int y) {
        const auto channel = [&](double frequency) {
            // The waves span 20 to 220 and the grain adds 0 to 15, so a channel stays within 20 to
            // 235 and fits its byte.
            return uint32_t(120 + 100 * std::sin(x * frequency) * std::cos(y * frequency) +
                            double(random() % 16));
        };
        return PackPixel(channel(0.03), channel(0.05), channel(0.11));
    });
}

// Left uninitialized, so that clearing the buffer is not timed as part of the bare decoding.
std::unique_ptr<uint8_t[]> sOutput(size_t size = kSide * kSide * kPixelChannels) {
    return std::make_unique_for_overwrite<uint8_t[]>(size);
}

bool sBarePng(const content::Bytes& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // No format is set between the two calls, so the pixels come in the file's own. A row stride
    // of 0 means rows without gaps.
    return png_image_begin_read_from_memory(&png, file.data(), file.size()) &&
           png_image_finish_read(&png, nullptr, sOutput().get(), 0, nullptr);
}

bool sBareJpeg(const content::Bytes& file) {
    jpeg_error_mgr errors;
    jpeg_decompress_struct info;
    // The error manager has to be in place before the create call, which can already report
    // through it. The standard one ends the process on a fatal error, so the result below tells of
    // warnings only.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default colour space, so this choice must come after it and
    // before the start.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const auto pixels = sOutput();
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[info.output_scanline * kSide * kPixelChannels];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
    return errors.num_warnings == 0;
}

bool sBareInflate(std::span<uint8_t> packed, size_t size) {
    const auto out = sOutput(size);
    z_stream stream{};
    stream.next_in = packed.data();
    stream.avail_in = uInt(packed.size());
    stream.next_out = out.get();
    stream.avail_out = uInt(size);
    // Negative window bits mean raw deflate without a zlib header, as a zip stores it. The output
    // has the member's full size, so a single Z_FINISH call can reach the end of the stream.
    const bool done = inflateInit2(&stream, -MAX_WBITS) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END;
    inflateEnd(&stream);
    return done;
}

void Png(benchmark::State& state) {
    const CHostedScope scope;
    const content::Bytes file = content::EncodePng(sTexture());
    CompareTimes(
        state, [&] { return DecodeImage(file); }, [&] { return sBarePng(file); });
}

void Jpeg(benchmark::State& state) {
    const CHostedScope scope;
    const content::Bytes file = content::EncodeJpeg(sTexture());
    CompareTimes(
        state, [&] { return DecodeImage(file); }, [&] { return sBareJpeg(file); });
}

void Deflate(benchmark::State& state) {
    const CHostedScope scope;
    const content::Bytes member = content::EncodeTga(sTexture());
    content::Bytes file = content::CZipWriter().Add("member", member).Build();
    host::SaveFile("pack", file);

    const CZipArchive zip("pack");
    const CByteSource source("pack");
    // The span runs on to the end of the archive, past the member's data; inflate stops by itself
    // where the stream ends.
    const std::span packed =
        std::span(file).subspan(size_t(FindZipData(source, ReadZipDirectory(source).front())));
    CompareTimes(
        state, [&] { return zip.ReadMember("member"); }, [&] { return sBareInflate(packed, member.size()); });
}

BENCHMARK(Png)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(Deflate)->Unit(benchmark::kMillisecond);

}  // namespace
