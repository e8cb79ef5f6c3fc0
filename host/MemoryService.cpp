#include "host/MemoryService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

[[noreturn]] void sCorrupted(const char* what, const char* tag) {
    std::fprintf(stderr, "Host memory: %s %s\n", what, tag);
    std::fflush(nullptr);
    std::abort();
}

}  // namespace

void* CMemoryService::mfAlloc(size_t size, const char* tag) {
    const size_t serial = mRequests++;
    if ((mRefuse && mRefuse({size, tag})) || size > kLargestBlock) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size + kFenceSize));
    if (!block) return nullptr;
    std::memset(block, kJunk, std::min(size, kMostJunk));
    std::fill_n(block + size, kFenceSize, kFence);
    mBlocks.emplace(sKey(block), SBlock{size, tag, serial});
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
        mBlocks.at(sKey(moved)).mSerial = old.mSerial;
    }
    mfFree(block);
    return moved;
}

void CMemoryService::mfFree(void* block) {
    const SBlock& record = mfFind(block);
    auto* bytes = static_cast<uint8_t*>(block);
    const uint8_t* fence = bytes + record.mSize;
    if (!std::all_of(fence, fence + kFenceSize, [](uint8_t byte) { return byte == kFence; }))
        sCorrupted("write past the end of a block tagged", record.mTag.c_str());
    std::memset(bytes, kJunk, std::min(record.mSize, kMostJunk));
    mLiveBytes -= record.mSize;
    mBlocks.erase(sKey(block));
    std::free(block);
}

const CMemoryService::SBlock& CMemoryService::mfFind(const void* block) const {
    const auto found = mBlocks.find(sKey(block));
    if (found == mBlocks.end()) sCorrupted("not a live block:", block ? "foreign or freed" : "NULL");
    return found->second;
}

CMemoryService::SRequest CMemoryService::mfDescribe(const void* block) const {
    const SBlock& record = mfFind(block);
    return {record.mSize, record.mTag};
}

std::map<std::string, int> CMemoryService::mfLiveSince(size_t mark) const {
    std::map<std::string, int> live;
    for (const auto& [key, block] : mBlocks)
        if (block.mSerial >= mark) ++live[block.mTag];
    return live;
}

void CMemoryService::mfFailAfter(size_t granted) {
    mRefuse = [this, last = mRequests + granted](const SRequest&) { return mRequests > last; };
}

void CMemoryService::mfFailTag(std::string tag) {
    mRefuse = [tag = std::move(tag)](const SRequest& request) { return request.mTag == tag; };
}

}  // namespace host
