#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>

// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include "foundation/ByteBuffer.h"

/// All use of the JPEG library: set up, read, free. Its errors come back as false and are not printed.
class CJpegReader {
public:
    CJpegReader();
    CJpegReader(const CJpegReader&) = delete;
    CJpegReader& operator=(const CJpegReader&) = delete;
    ~CJpegReader();

    /// `file` must stay valid until the pixels are read.
    bool mfReadHeader(ByteSpan file);

    int mfWidth() const { return int(mInfo.image_width); }
    int mfHeight() const { return int(mInfo.image_height); }
    int mfChannels() const { return mInfo.num_components; }

    /// Writes width x height pixels, rows from the top. One channel is grey and three are colour, both with
    /// alpha 255; four are colour and alpha. Other counts fail, as does a picture that is cut short.
    bool mfReadPixels(uint32_t* pixels);

    /// Whether the last failure was the host's refusal of memory.
    bool mfOutOfMemory() const;

private:
    jpeg_decompress_struct mInfo{};
    jpeg_error_mgr mErrors{};
    jpeg_progress_mgr mProgress{};
    std::jmp_buf mOnError;
};
