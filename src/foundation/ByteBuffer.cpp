/*
 * Allocates, moves and frees one block of host memory, keeping the size at 0 whenever the pointer
 * is null.
 */
#include "foundation/ByteBuffer.h"

#include <cstring>
#include <utility>

#include "engine_link/Memory.h"

CByteBuffer::CByteBuffer(size_t size)
    : mData(static_cast<uint8_t*>(MemAlloc(size))), mSize(mData ? size : 0) {}

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept {
    // The old block ends up in `taken` and is freed on return; moving an object to itself keeps
    // its block.
    CByteBuffer taken(std::move(other));
    std::swap(mData, taken.mData);
    std::swap(mSize, taken.mSize);
    return *this;
}

CByteBuffer::~CByteBuffer() {
    MemFree(mData);
}

CByteBuffer CByteBuffer::CopyOf(ByteSpan bytes) {
    CByteBuffer copy(bytes.size());
    if (copy) std::memcpy(copy.mData, bytes.data(), bytes.size());
    return copy;
}

CByteBuffer CByteBuffer::Terminated(size_t size) {
    CByteBuffer buffer(size + 1);
    // For `size` 5 the block has 6 bytes; the decrement makes mSize 5, which is also the
    // terminator's index.
    if (buffer) buffer.mData[--buffer.mSize] = 0;
    return buffer;
}

uint8_t* CByteBuffer::Release() {
    mSize = 0;
    return std::exchange(mData, nullptr);
}
