#include "foundation/images/JpegReader.h"

#include <jerror.h>

#include <cstdlib>
#include <span>

#include "engine_link/Memory.h"

namespace {

/// Real progressive files have about ten. Each costs a pass over the picture, for as little as a dozen bytes.
constexpr int kMaxScans = 100;

[[noreturn]] void sAbort(j_common_ptr info) {
    std::longjmp(*static_cast<std::jmp_buf*>(info->client_data), 1);
}

// The library treats missing data as a mere warning and makes up grey pixels.
void sOnMessage(j_common_ptr info, int /*level*/) {
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) sAbort(info);
}

void sLimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) sAbort(info);
}

/// Whether the object is one of ours, whose memory comes from the host. The library is also linked into
/// programs that make pictures for tests, and their objects keep to the C runtime.
bool sIsOurs(j_common_ptr info) {
    return info->err && info->err->error_exit == sAbort;
}

void* sAllocate(j_common_ptr info, size_t size) {
    return sIsOurs(info) ? MemAlloc(size) : std::malloc(size);
}

void sFree(j_common_ptr info, void* block) {
    if (sIsOurs(info)) {
        MemFree(block);
    } else {
        std::free(block);
    }
}

}  // namespace

// The library's memory comes through these, in place of the C runtime's that it would otherwise link.
// It asks for no more than one picture needs, and never for a file to spill into.
struct backing_store_struct;
extern "C" {
void* jpeg_get_small(j_common_ptr info, size_t size) {
    return sAllocate(info, size);
}
void jpeg_free_small(j_common_ptr info, void* block, size_t) {
    sFree(info, block);
}
void* jpeg_get_large(j_common_ptr info, size_t size) {
    return sAllocate(info, size);
}
void jpeg_free_large(j_common_ptr info, void* block, size_t) {
    sFree(info, block);
}
size_t jpeg_mem_available(j_common_ptr info, size_t, size_t wanted, size_t allocated) {
    const size_t limit = size_t(info->mem->max_memory_to_use);
    if (limit == 0) return wanted;
    return limit > allocated ? limit - allocated : 0;
}
void jpeg_open_backing_store(j_common_ptr info, backing_store_struct*, long) {
    ERREXIT(info, JERR_NO_BACKING_STORE);
}
long jpeg_mem_init(j_common_ptr) {
    return 0;
}
void jpeg_mem_term(j_common_ptr) {}
}

CJpegReader::CJpegReader() {
    mInfo.err = jpeg_std_error(&mErrors);
    mInfo.client_data = &mOnError;
    mErrors.error_exit = sAbort;
    mErrors.emit_message = sOnMessage;
    mProgress.progress_monitor = sLimitScans;
}

CJpegReader::~CJpegReader() {
    jpeg_destroy_decompress(&mInfo);
}

bool CJpegReader::mfReadHeader(ByteSpan file) {
    if (setjmp(mOnError)) return false;
    jpeg_create_decompress(&mInfo);
    mInfo.progress = &mProgress;
    jpeg_mem_src(&mInfo, file.data(), static_cast<unsigned long>(file.size()));
    return jpeg_read_header(&mInfo, TRUE) == JPEG_HEADER_OK;
}

bool CJpegReader::mfOutOfMemory() const {
    return mErrors.msg_code == JERR_OUT_OF_MEMORY;
}

bool CJpegReader::mfReadPixels(uint32_t* pixels) {
    if (setjmp(mOnError)) return false;
    // FlashPix stores colour as YCbCr and alpha as a fourth plane, which the library reads as YCCK: it turns
    // the colour into inks (255 minus each channel) and passes the fourth plane through.
    const bool flashPix = mfChannels() == 4;
    if (flashPix) {
        mInfo.jpeg_color_space = JCS_YCCK;
        mInfo.out_color_space = JCS_CMYK;
    } else {
        mInfo.out_color_space = JCS_EXT_RGBA;
    }

    jpeg_start_decompress(&mInfo);
    while (mInfo.output_scanline < mInfo.output_height) {
        uint32_t* const rowPixels = pixels + mInfo.output_scanline * mInfo.output_width;
        JSAMPROW row = reinterpret_cast<JSAMPROW>(rowPixels);
        jpeg_read_scanlines(&mInfo, &row, 1);
        if (flashPix) {
            // Inks back to colour; the alpha byte stays.
            constexpr uint32_t kColourBytes = 0x00ffffff;
            for (uint32_t& pixel : std::span(rowPixels, mInfo.output_width)) pixel ^= kColourBytes;
        }
    }
    return true;
}
