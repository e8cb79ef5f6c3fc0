// From the bind of a layer to a new frame on the device.

#include "lumra/TexProcedure.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"
#include "procedures/ProcTables.h"
#include "procedures/ProcedureLimits.h"

void* CTexProcedure::mfDelete(unsigned flags) {
    return DestroyObject(this, flags);
}

// `out` must have room for the longest class name, the two colons and all of mName with its
// terminator. A class name longer than WaterPhong in kClasses would need a larger kLongestName
// here and larger buffers at the callers.
void CTexProcedure::mfGetName(char* out) {
    constexpr size_t kLongestName = sizeof("WaterPhong::") - 1 + sizeof(mName);
    FormatText({out, kLongestName}, "%s::%s", mfTypeName(), mName);
}

bool CTexProcedure::mfHasValidSize() const {
    // Dividing keeps the test free of overflow, which a product such as 65536 * 65536 would not.
    // 256 x 256 passes, as 65536 / 256 is 256; 512 x 256 fails. Passing also means that the image
    // fits gTexConvBuffer.
    return IsPowerOfTwo(mWidth) && IsPowerOfTwo(mHeight) && mWidth <= MAX_PROCEDURE_TEXELS / mHeight;
}

bool CTexProcedure::mfFits(const STexPic* texture) const {
    return mfHasValidSize() && texture && texture->Data && texture->mPalette && texture->mWidth == mWidth &&
           texture->mHeight == mHeight;
}

void ReportBadSize(const CTexProcedure& procedure) {
    gLog->mfMessage(LOG_WARNING, "unsupported size (%d x %d) in Procedure '%s' for Effector '%s'\n",
                    procedure.mWidth, procedure.mHeight, procedure.mfTypeName(), procedure.mName);
}

SProcedureLoad::SProcedureLoad(const CTexProcedure& procedure) {
    FormatText(mText, "loading procedure '%s::%s'", procedure.mfTypeName(), procedure.mName);
}

void CTexProcedure::mfPostLoad() {
    constexpr float kDefaultFrameRate = 15;
    if (!mfHasValidSize()) ReportBadSize(*this);
    // For a power of two the count of trailing zeros is its logarithm: a width of 64 gives 6. For
    // a refused size the shifts mean nothing.
    mWidthShift = uint8_t(std::countr_zero(unsigned(mWidth)));
    mHeightShift = uint8_t(std::countr_zero(unsigned(mHeight)));
    if (mFrameRate == 0) mFrameRate = kDefaultFrameRate;
    mAccumulator = mLastTime = 0;
    // The next bind is a first one, which redraws the new image.
    mSource = nullptr;
}

// A step of zero comes from a forced update at an unchanged time, or from a clock that ran
// backwards; it draws with mfFrame(1) without waiting for the period.
void CTexProcedure::mfStep(float dt) try {
    if (dt == 0) mfFrame(1);
    if (mFrameRate == 0) return mfFrame(0);

    // The clamp keeps the period between 0.01 and 100 seconds. At 15 frames a second it is about
    // 0.067: with 0.05 accumulated, a dt of 0.05 draws one frame and leaves about 0.033.
    const float period = 1 / ClampF(mFrameRate, 0.01f, 100);
    mAccumulator += dt;
    if (mAccumulator < period) return;
    mfFrame(0);
    // At most one frame stays owed, so a pause is not followed by a burst.
    mAccumulator = ClampF(mAccumulator - period, 0, period);
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfStep");
}

void CTexProcedure::mfUpdate(double time, int force) try {
    // A second bind at the same time finds the frame already made; clearing PF_CHANGED lets
    // mfUpload merely bind the texture.
    if (float(time) == mLastTime && !force) {
        mFlags &= ~PF_CHANGED;
        return;
    }
    if (mFlags & PF_ANIMATED) mFlags |= PF_CHANGED;
    mfStep(std::max(float(time) - mLastTime, 0.0f));
    mLastTime = float(time);
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfUpdate");
}

void CTexProcedure::mfSetTexture(double time, SEfStage* stage, int bindArg) try {
    if (!stage->mTexture) return;
    // After mfPostLoad or mfResetTextures the previous source is NULL, so it differs from the new
    // one and mfUpdate is forced.
    const STexPic* const previous = std::exchange(mSource, stage->mTexture);
    const bool otherTexture = previous != mSource;

    if (mType == EPT_Sparks && previous && float(time) == mLastTime) {
        // Sparks burn in the first texture bound at a time; any other gets a copy.
        mFlags = otherTexture ? mFlags | PF_CHANGED : mFlags & ~PF_CHANGED;
    } else {
        // Borrowed from the texture, not owned. A texture of another size, or without data or
        // palette, leaves NULL, and mfUpload then binds it unaltered.
        if (mType == EPT_Sparks) mImage = mfFits(mSource) ? mSource->Data : nullptr;
        mfUpdate(time, otherTexture);
    }

    if (mBindOnly)
        gRenderer->mfSetTexture(mSource->mBind, bindArg);
    else
        mfUpload(bindArg);
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfSetTexture");
}

// Sends the image only if it has changed and the texture fits; otherwise the texture is bound with
// what it already holds.
void CTexProcedure::mfUpload(int bindArg) try {
    if (!mSource) return;
    if (!(mFlags & PF_CHANGED) || !mImage || !mfFits(mSource))
        return gRenderer->mfSetTexture(mSource->mBind, bindArg);

    // Indices can go out as they are only if the procedure, the renderer and the texture all
    // support palettes; otherwise each is looked up in the texture's palette first.
    if ((mFlags & PF_PALETTED) && (gRenderer->mFeatures & RFT_PALETTED) && (mSource->mFlags & TF_PALETTED))
        return gRenderer->mfUpdateTexImage(mSource, mImage, mWidth, mHeight, 1, bindArg, 1);

    // mfFits has made sure of the palette and the size, so neither the lookup nor the shared
    // buffer needs a check here. The next conversion overwrites the buffer.
    std::transform(mImage, mImage + mWidth * mHeight, gTexConvBuffer,
                   [palette = mSource->mPalette](uint8_t index) { return palette[index]; });
    gRenderer->mfUpdateTexImage(mSource, gTexConvBuffer, mWidth, mHeight, 1, bindArg, 0);
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfUpload");
}

CPaletteProcedure::CPaletteProcedure() {
    mFlags = PF_ANIMATED | PF_PALETTED;
    ProcTablesInit();
}

// Replaces any earlier image, so it must not run while mImage is borrowed. An invalid size leaves
// NULL without a report here, since mfPostLoad reports it; refused memory is reported. The size is
// tested before multiplying, which keeps the product within range.
void CPaletteProcedure::mfAllocImage() {
    MemFree(mImage);
    mImage = mfHasValidSize() ? MemAllocArray<uint8_t>(size_t(mWidth * mHeight), "new") : nullptr;
    if (!mImage && mfHasValidSize())
        ReportMemoryRefused({size_t(mWidth * mHeight), "new"}, SProcedureLoad(*this).mText);
}
