#include "foundation/resources/Inflate.h"

#include <zlib.h>

#include <algorithm>

#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"

bool Inflate(const CByteSource& file, int64_t offset, int64_t packedSize, std::span<uint8_t> out) {
    constexpr size_t kChunkSize = 64 * 1024;
    const CByteBuffer buffer(kChunkSize);

    z_stream stream{};
    stream.zalloc = [](void*, uInt count, uInt size) { return MemAlloc(size_t(count) * size); };
    stream.zfree = [](void*, void* block) { MemFree(block); };
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    if (!buffer) ThrowMemoryRefused(kChunkSize, "malloc");
    // A negative window size means no zlib header.
    const int started = inflateInit2(&stream, -MAX_WBITS);
    if (started == Z_MEM_ERROR) ThrowMemoryRefused(sizeof(z_stream), "malloc");
    if (started != Z_OK) return false;

    int status = Z_OK;
    for (const int64_t end = offset + packedSize; status == Z_OK && offset < end;) {
        const std::span<uint8_t> chunk =
            buffer.Bytes().first(size_t(std::min<int64_t>(kChunkSize, end - offset)));
        if (!file.Read(offset, chunk)) break;
        offset += int64_t(chunk.size());
        stream.next_in = chunk.data();
        stream.avail_in = uInt(chunk.size());
        status = inflate(&stream, offset == end ? Z_FINISH : Z_PARTIAL_FLUSH);
    }
    inflateEnd(&stream);
    // The window is asked for in the first call.
    if (status == Z_MEM_ERROR) ThrowMemoryRefused(size_t{1} << MAX_WBITS, "malloc");

    // Some packers leave out the end mark; zlib then reports a buffer error with everything delivered.
    return (status == Z_STREAM_END || status == Z_BUF_ERROR) && stream.avail_out == 0;
}
