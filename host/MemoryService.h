#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/AddressSet.h"
#include "lumra/EngineServices.h"

namespace host {

/// Memory with tags, counters and injectable failure. Fresh blocks hold junk, never zeros. Freeing a
/// foreign block, or one that was overrun, ends the process.
class CMemoryService final : public CEngineMemory {
public:
    struct SRequest {
        size_t mSize;
        std::string_view mTag;
    };
    /// Larger requests are refused, as they would be in a 32-bit address space.
    static constexpr size_t kLargestBlock = size_t{512} << 20;

    void* mfAlloc(size_t size, const char* tag) override;
    /// A size of 0 frees the block and gives NULL. On failure the block stays as it was.
    void* mfRealloc(void* block, size_t size, const char* tag) override;
    void mfFree(void* block) override;
    void mfCheckpoint() override { ++mCheckpoints; }

    /// Allocations and reallocations asked for so far, refused ones included.
    size_t mfRequests() const { return mRequests; }
    size_t mfCheckpoints() const { return mCheckpoints; }
    size_t mfLiveBlocks() const { return mBlocks.mfSize(); }
    size_t mfLiveBytes() const { return mLiveBytes; }
    /// Size and tag of a live block.
    SRequest mfDescribe(const void* block) const;
    /// Number of blocks, by tag, first allocated since mfRequests() returned `mark` and still live.
    std::map<std::string, int> mfLiveSince(size_t mark) const;

    /// Grants `granted` more requests and refuses all later ones.
    void mfFailAfter(size_t granted);
    /// Refuses every request with this tag.
    void mfFailTag(std::string tag);
    void mfStopFailing() { mRefuse = nullptr; }

    /// When set, sees every request; true refuses it.
    std::function<bool(const SRequest&)> mRefuse;

private:
    /// Lies in front of each block, so that keeping it costs no search and no memory of its own.
    struct SBlock {
        size_t mSize;
        std::string mTag;  // a copy: the text lies in a plug-in, which may be unloaded
        size_t mSerial;
    };

    /// The record of a live block; ends the process for any other address.
    SBlock& mfFind(const void* block) const;

    /// The live blocks, disguised.
    CAddressSet mBlocks;
    size_t mRequests = 0;
    size_t mCheckpoints = 0;
    size_t mLiveBytes = 0;
};

}  // namespace host
