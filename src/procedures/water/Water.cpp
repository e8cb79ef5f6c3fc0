// The height field's life, and plain refracting water.

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "lumra/Texture.h"
#include "lumra/WaterProcedure.h"
#include "procedures/ProcedureLimits.h"
#include "procedures/water/HeightField.h"

CWaterBaseProcedure::CWaterBaseProcedure() {
    // mfPropagate looks up 512 plus the neighbours' sum less twice the old cell, so this table
    // does both the halving and the clamping. Four neighbours of 140 around a 120 give 832, and
    // 832 / 2 - 256 = 160.
    for (int i = 0; i < std::ssize(mClamp); ++i) mClamp[i] = uint8_t(std::clamp(i / 2 - 256, 0, 255));
}

CWaterBaseProcedure::~CWaterBaseProcedure() {
    MemFree(mImage);
    MemFree(mSlopes);
    MemFree(mField);
}

// mfPostLoad feeds the list through here in place, which works because the write index never
// passes the one being read.
void CWaterBaseProcedure::mfAppendDrop(const SWaterDrop& drop) {
    if (mNumDrops < MAX_WATER_DROPS && drop.mX < mWidth / 2 && drop.mY < mHeight / 2)
        mDrops[mNumDrops++] = drop;
}

void CWaterBaseProcedure::mfPostLoad() try {
    CPaletteProcedure::mfPostLoad();
    const bool valid = mfHasValidSize();

    // A second load keeps the waves, unless it changes the size.
    if (!valid || mWidth - 1 != mWidthMask || mHeight - 1 != mHeightMask)
        MemFree(std::exchange(mField, nullptr));
    // The masks remember the size the field was made for, so they change only after the comparison
    // above.
    mWidthMask = valid ? mWidth - 1 : 0;
    mHeightMask = valid ? mHeight - 1 : 0;
    if (valid && !mField) {
        mField = static_cast<uint8_t*>(MemAlloc(mWidth * mHeight / 2));
        if (!mField)
            ReportMemoryRefused({size_t(mWidth * mHeight / 2), "malloc"}, SProcedureLoad(*this).mText);
        mfClear(PROC_CLEAR_IMAGE);
    }

    // The size may have shrunk after a drop was read.
    for (int i = 0, count = std::exchange(mNumDrops, 0); i < count; ++i) mfAppendDrop(mDrops[i]);
} catch (...) {
    ReportAndRethrow("CWaterBaseProcedure::mfPostLoad");
}

void CWaterBaseProcedure::mfAllocImages(bool refracts) {
    MemFree(std::exchange(mSlopes, nullptr));
    mfAllocImage();
    if (!mImage || !refracts) return;

    if (mWidth > MAX_REFRACTED_WIDTH) {
        ReportBadSize(*this);
    } else {
        mSlopes = MemAllocArray<uint8_t>(size_t(mWidth * mHeight), "new");
        if (!mSlopes) ReportMemoryRefused({size_t(mWidth * mHeight), "new"}, SProcedureLoad(*this).mText);
    }
    // Without slopes the image goes too, so that mfSimulate stops at its null check instead of
    // drawing raw slopes into the picture.
    if (!mSlopes) MemFree(std::exchange(mImage, nullptr));
}

void CWaterBaseProcedure::mfRefract() {
    const int width = mWidth, mask = mWidthMask;
    for (int y = 0; y < mHeight; ++y) {
        const uint8_t* picture = mSource->Data + y * width;
        const uint8_t* shifts = mSlopes + y * width;
        uint8_t* out = mImage + y * width;
        // A shift to the left is stored modulo 256: -3 is 253, and from x = 10 in a width of 256
        // it reads texel 263 & 255 = 7.
        for (int x = 0; x < width; ++x) out[x] = picture[(x + shifts[x]) & mask];
    }
}

void CWaterBaseProcedure::mfSimulate(int full) {
    if (!mField || !mImage || !IsLargeEnoughToAnimate(*this)) return;
    // A full call leaves the waves where they are and only repeats the refraction from the slopes
    // at hand.
    if (!full) {
        mfApplyDrops();
        // The parity alternates, so each grid in turn is computed from the other and from its own
        // older state.
        CHeightField(mField, mWidth, mHeight)
            .mfWaveStep(++mParity & 1, mClamp, mResponse, mSlopes ? mSlopes : mImage);
    }
    if (mSlopes && mfFits(mSource)) mfRefract();
}

void CWaterProcedure::mfPostLoad() try {
    CWaterBaseProcedure::mfPostLoad();
    if (mBuiltAmplitude != mWaveAmplitude) {
        mBuiltAmplitude = mWaveAmplitude;
        // At an amplitude of 128, a difference of 40 is entry 552 and gives 41 * 128 / 512 = 10.
        for (int i = 0; i < std::ssize(mResponse); ++i)
            mResponse[i] = uint8_t(std::clamp((i - 511) * mWaveAmplitude / 512, -128, 127));
    }
    mfAllocImages(true);
} catch (...) {
    ReportAndRethrow("CWaterProcedure::mfPostLoad");
}

void CWaterProcedure::mfFrame(int full) {
    mfSimulate(full);
}
