#pragma once

// A texture load that the host may refuse memory in, anywhere on its way.

#include <utility>

#include "engine_link/Refusal.h"
#include "pipeline/textures/TextureRecord.h"

/// What a load gives when the host refused memory on its way.
enum class EOnRefusal {
    /// The record, standing in until the next request for its name loads the texture into it, so that
    /// whatever holds the record then shows the texture. Without a record, the renderer's no-texture.
    StandIn,
    /// The same, but NULL without a record: for callers that link what they get into a sequence, and skip
    /// the frame on NULL. A sequence must never link the no-texture, whose link every other would follow.
    StandInOrNull,
    /// NULL, and the record is free: for callers that must have the image itself, and for a frame of a
    /// sequence whose record no request could find to load the texture into.
    Fail,
};

/// Whether the host has refused memory since the texture load under way began. False outside a load.
bool RefusedDuringTextureLoad();

/// The parts of LoadTexture that are not a template.
class CTextureLoad {
public:
    /// Begins the load of `name` into `slot`, -1 for one that only looks at a texture it found.
    CTextureLoad(const char* name, int slot);
    ~CTextureLoad();
    CTextureLoad(const CTextureLoad&) = delete;
    CTextureLoad& operator=(const CTextureLoad&) = delete;

    /// For a refusal that the load threw.
    void mfCatch(const SMemoryRefused& refused);
    /// What the load gives, from the texture that it made.
    STexPic* mfFinish(STexPic* texture, EOnRefusal onRefusal, void (*release)(STexPic&));

private:
    /// Only made when there is something to report, so that a texture that is found costs no text.
    const char* mfOperation();

    const char* mName;
    int mSlot;
    size_t mRefusals;
    size_t mOuterRefusals;
    bool mCaught = false;
    bool mReloading;
    STexPic* mNextInSequence;
    char mOperation[sizeof STexPic::mName + 32];
};

/// Runs `load`, which loads the texture `name` into the record of `slot` and gives it. When the host refused
/// memory anywhere on the way, also where the code that asked went on without it, the refusal is reported
/// once, as "Out of memory while loading texture 'name': ...", `release` frees all that the load made of
/// the record, and the load gives what `onRefusal` says. A stand-in for want of memory that is loaded again
/// keeps its place in a sequence.
template <class Load>
STexPic* LoadTexture(const char* name, int slot, EOnRefusal onRefusal, void (*release)(STexPic&),
                     Load&& load) {
    CTextureLoad run(name, slot);
    STexPic* texture = nullptr;
    try {
        texture = std::forward<Load>(load)();
    } catch (const SMemoryRefused& refused) {
        run.mfCatch(refused);
    }
    return run.mfFinish(texture, onRefusal, release);
}
