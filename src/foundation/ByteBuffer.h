#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using ByteSpan = std::span<const uint8_t>;

/// Owns a block of the host's memory. False in a condition when it holds none.
class CByteBuffer {
public:
    constexpr CByteBuffer() = default;
    /// `size` uninitialised bytes; holds nothing when `size` is 0 or the host refuses.
    explicit CByteBuffer(size_t size);
    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;
    ~CByteBuffer();

    static CByteBuffer CopyOf(ByteSpan bytes);
    /// `size` uninitialised bytes, possibly none, and a terminator after them that Size() does not count.
    static CByteBuffer Terminated(size_t size);

    explicit operator bool() const { return mData != nullptr; }
    uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }
    std::span<uint8_t> Bytes() const { return {mData, mSize}; }
    /// The block as an array of T, such as char for a script or uint32_t for pixels.
    template <class T>
    T* As() const {
        return static_cast<T*>(static_cast<void*>(mData));
    }

    /// Hands the block to the caller, who frees it with MemFree.
    uint8_t* Release();

private:
    uint8_t* mData = nullptr;
    size_t mSize = 0;
};
