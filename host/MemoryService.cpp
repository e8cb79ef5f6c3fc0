#include "host/MemoryService.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace host {
namespace {

constexpr uint8_t kJunk = 0xCD;
constexpr size_t kMostJunk = size_t{1} << 20;

// The Windows builds have no sanitizer, so a fence after each block catches their overruns.
#ifdef _WIN32
constexpr size_t kFenceSize = 16;
#else
constexpr size_t kFenceSize = 0;
#endif
constexpr uint8_t kFence = 0xFD;

/// Disguised, so that the leak sanitizer does not take our table for an owner of the block.
uintptr_t sKey(const void* block) {
    return ~reinterpret_cast<uintptr_t>(block);
}

/// A whole number of the largest alignment, so that the block keeps the alignment that malloc gives.
constexpr size_t sRecordSpace(size_t recordSize) {
    constexpr size_t kAlign = alignof(std::max_align_t);
    return (recordSize + kAlign - 1) / kAlign * kAlign;
}

[[noreturn]] void sCorrupted(const char* what, const char* tag) {
    std::fprintf(stderr, "Host memory: %s %s\n", what, tag);
    std::fflush(nullptr);
    std::abort();
}

}  // namespace

void* CMemoryService::mfAlloc(size_t size, const char* tag) {
    constexpr size_t kRecordSpace = sRecordSpace(sizeof(SBlock));
    const size_t serial = mRequests++;
    if ((mRefuse && mRefuse({size, tag})) || size > kLargestBlock) return nullptr;
    auto* start = static_cast<uint8_t*>(std::malloc(kRecordSpace + size + kFenceSize));
    if (!start) return nullptr;
    uint8_t* block = start + kRecordSpace;
    new (start) SBlock{size, tag, serial};
    mBlocks.mfEnter(sKey(block));
    std::memset(block, kJunk, std::min(size, kMostJunk));
    std::fill_n(block + size, kFenceSize, kFence);
    mLiveBytes += size;
    return block;
}

void* CMemoryService::mfRealloc(void* block, size_t size, const char* tag) {
    // The block always moves, which shows up pointers kept across a reallocation.
    void* moved = size ? mfAlloc(size, tag) : nullptr;
    if (!block || (size && !moved)) return moved;
    if (moved) {
        const SBlock& old = mfFind(block);
        std::memcpy(moved, block, std::min(size, old.mSize));
        mfFind(moved).mSerial = old.mSerial;
    }
    mfFree(block);
    return moved;
}

void CMemoryService::mfFree(void* block) {
    SBlock& record = mfFind(block);
    auto* bytes = static_cast<uint8_t*>(block);
    const uint8_t* fence = bytes + record.mSize;
    if (!std::all_of(fence, fence + kFenceSize, [](uint8_t byte) { return byte == kFence; }))
        sCorrupted("write past the end of a block tagged", record.mTag.c_str());
    std::memset(bytes, kJunk, std::min(record.mSize, kMostJunk));
    mLiveBytes -= record.mSize;
    mBlocks.mfForget(sKey(block));
    record.~SBlock();
    std::free(&record);
}

CMemoryService::SBlock& CMemoryService::mfFind(const void* block) const {
    if (!mBlocks.mfHolds(sKey(block))) sCorrupted("not a live block:", block ? "foreign or freed" : "NULL");
    constexpr size_t kRecordSpace = sRecordSpace(sizeof(SBlock));
    return *reinterpret_cast<SBlock*>(static_cast<uint8_t*>(const_cast<void*>(block)) - kRecordSpace);
}

CMemoryService::SRequest CMemoryService::mfDescribe(const void* block) const {
    const SBlock& record = mfFind(block);
    return {record.mSize, record.mTag};
}

std::map<std::string, int> CMemoryService::mfLiveSince(size_t mark) const {
    std::map<std::string, int> live;
    mBlocks.mfForEach([&](uintptr_t key) {
        const SBlock& block = mfFind(reinterpret_cast<const void*>(~key));
        if (block.mSerial >= mark) ++live[block.mTag];
    });
    return live;
}

void CMemoryService::mfFailAfter(size_t granted) {
    mRefuse = [this, last = mRequests + granted](const SRequest&) { return mRequests > last; };
}

void CMemoryService::mfFailTag(std::string tag) {
    mRefuse = [tag = std::move(tag)](const SRequest& request) { return request.mTag == tag; };
}

}  // namespace host
