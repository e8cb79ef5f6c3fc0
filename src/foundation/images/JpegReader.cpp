#include "foundation/images/JpegReader.h"

#include <jerror.h>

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

}  // namespace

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

bool CJpegReader::mfReadPixels(uint32_t* pixels) {
    if (setjmp(mOnError)) return false;
    if (mfChannels() == 4) {
        // FlashPix stores colour and alpha exactly as YCCK stores four inks.
        mInfo.jpeg_color_space = JCS_YCCK;
        mInfo.out_color_space = JCS_CMYK;
    } else {
        mInfo.out_color_space = JCS_EXT_RGBA;
    }

    jpeg_start_decompress(&mInfo);
    while (mInfo.output_scanline < mInfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + mInfo.output_scanline * mInfo.output_width);
        jpeg_read_scanlines(&mInfo, &row, 1);
    }
    return true;
}
