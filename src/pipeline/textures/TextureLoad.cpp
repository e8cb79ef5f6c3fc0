#include "pipeline/textures/TextureLoad.h"

#include <cstdint>

#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"

namespace {

constexpr size_t kNoLoad = SIZE_MAX;

/// The count of refusals when the load under way began.
size_t gRefusalsAtLoad = kNoLoad;

STexPic* sNoTexture() {
    STexPic* noTexture = gRenderer->mNoTexture;
    return noTexture && noTexture->mInUse ? noTexture : nullptr;
}

}  // namespace

bool RefusedDuringTextureLoad() {
    return gRefusalsAtLoad != kNoLoad && CountOfRefusals().mCount != gRefusalsAtLoad;
}

CTextureLoad::CTextureLoad(const char* name, int slot)
    : mName(name),
      mSlot(slot),
      mRefusals(CountOfRefusals().mCount),
      mOuterRefusals(std::exchange(gRefusalsAtLoad, mRefusals)) {
    const STexPic* record = slot >= 0 ? gTextures[slot] : nullptr;
    // Only a stand-in for want of memory is in use before its load.
    mReloading = record && record->mInUse;
    mNextInSequence = mReloading ? record->mNextInSequence : nullptr;
}

CTextureLoad::~CTextureLoad() {
    gRefusalsAtLoad = mOuterRefusals;
}

const char* CTextureLoad::mfOperation() {
    FormatText(mOperation, "loading texture '%s'", mName);
    return mOperation;
}

void CTextureLoad::mfCatch(const SMemoryRefused& refused) {
    mCaught = true;
    if (!refused.mReported) ReportMemoryRefused(refused, mfOperation());
}

STexPic* CTextureLoad::mfFinish(STexPic* texture, EOnRefusal onRefusal, void (*release)(STexPic&)) {
    auto* record = static_cast<STextureRecord*>(mSlot >= 0 ? gTextures[mSlot] : nullptr);
    // Code that met a refusal and went on without the memory may not have said so; one line must.
    if (mCaught || CountOfRefusals().mCount != mRefusals) {
        ReportRefusalsSince(mRefusals, mfOperation());
        const bool opened = record && record->mInUse;
        if (opened) release(*record);
        if (onRefusal == EOnRefusal::Fail) return nullptr;
        if (!opened) return onRefusal == EOnRefusal::StandInOrNull ? nullptr : sNoTexture();
        record->mfStandInForRefusal();
        texture = record;
    }
    if (mReloading && record) record->mNextInSequence = mNextInSequence;
    return texture;
}
