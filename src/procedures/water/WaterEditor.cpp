// What the host's editor does to water.

#include <algorithm>

#include "lumra/WaterProcedure.h"
#include "procedures/EditorPointer.h"
#include "procedures/ProcTables.h"
#include "procedures/water/HeightField.h"

void CWaterBaseProcedure::mfClear(int flags) {
    if (flags & PROC_CLEAR_EMITTERS) mNumDrops = 0;
    // A field at 128 throughout stays still: half the sum of four neighbours, less the old level,
    // is 256 - 128 = 128.
    if ((flags & PROC_CLEAR_IMAGE) && mField)
        std::fill_n(mField, mWidth * mHeight / 2, CHeightField::kRestLevel);
}

void CWaterBaseProcedure::mfSetPixel(int x, int y, float value) {
    // A row here is mWidth bytes: grid A's row in the left half, grid B's in the right. In a width
    // of 256, (130, 3) is byte 898, which is cell 2 in row 3 of B.
    if (mField && x >= 0 && x < mWidth && y >= 0 && y < mHeight / 2)
        mField[y * mWidth + x] = uint8_t(TruncToInt(value));
}

static bool sIsLine(int kind) {
    // Relies on the line kinds standing together in the enum.
    return kind >= EDK_HorizontalLine && kind <= EDK_DiagonalLine2;
}
static bool sIsOscillatingLine(int kind) {
    return kind >= EDK_HorizontalOsc && kind <= EDK_DiagonalOsc2;
}

/// The upper half of the brush's speeds whirls the other way.
static void sSetWhirl(SWaterDrop& drop, const SWaterBrush& brush, uint16_t frame) {
    const bool reverse = brush.mSpeed > 127;
    if (reverse) drop.mKind = EDK_ReverseWhirly;
    // The divisor runs from 128 down to 1: a brush speed of 0 or 255 gives 511, the slowest, and
    // 127 or 128 gives 65535.
    drop.mSpeed = uint16_t(65535 / (128 - (reverse ? 255 - brush.mSpeed : brush.mSpeed)));
    // Unsigned, because the product of two 16-bit values can overflow an int.
    drop.mPhase = uint16_t((brush.mPhase << 8) + uint32_t(frame) * drop.mSpeed);
}

/// Phases count from frame 0, so that drops added at different times swing together.
static SWaterDrop sDropFromBrush(const SWaterBrush& brush, uint16_t frame) {
    const int kind = brush.mKind;
    // The angle that an equal drop from frame 0 would have by now: speed 3 and phase 10 at frame
    // 100 give 310 % 256 = 54, kept in the high byte.
    const auto phase = uint16_t((frame * brush.mSpeed + brush.mPhase) % 256 << 8);
    SWaterDrop drop = {};
    drop.mKind = kind;

    if ((kind >= EDK_PhaseSpot && kind <= EDK_HalfAmpl) || sIsOscillatingLine(kind)) {
        drop.mPhase = phase;
        drop.mSpeed = uint16_t(brush.mSpeed << 8);
    } else if (kind != EDK_RandomMover && kind != EDK_FixedRandomSpot) {
        drop.mDepth = brush.mDepth;
    }

    if (sIsLine(kind) || sIsOscillatingLine(kind)) {
        // Vertical lines read mSizeY, the others mSizeX.
        drop.mSizeX = drop.mSizeY = brush.mLineSize;
    } else if (kind == EDK_Whirly || kind == EDK_RainDrops || kind == EDK_AreaClamp) {
        // sArea halves the sizes, so a 1 would cover no cell.
        const uint8_t least = kind == EDK_AreaClamp ? 2 : 0;
        drop.mSizeX = std::max(brush.mSizeX, least);
        drop.mSizeY = std::max(brush.mSizeY, least);
    }

    if (kind == EDK_Whirly) sSetWhirl(drop, brush, frame);
    if (kind == EDK_LeakyTap || kind == EDK_DrippyTap) {
        drop.mPhase = kind == EDK_LeakyTap ? phase : uint16_t(ProcRandom());
        // A brush speed of 200 becomes 50, which wraps about every 1311 frames.
        drop.mSpeed = brush.mSpeed >> 2;
    }
    return drop;
}

void CWaterBaseProcedure::mfAddBrushDrop(int x, int y) {
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight || mNumDrops >= MAX_WATER_DROPS) return;
    if (mBrush.mKind < EDK_FixedDepth || mBrush.mKind > EDK_DrippyTap) return;
    SWaterDrop drop = sDropFromBrush(mBrush, uint16_t(mFrameCounter));
    drop.mX = uint8_t(x / 2);
    drop.mY = uint8_t(y / 2);
    mfAppendDrop(drop);
}

// Removal fills the gap with the last drop, so the order of the drops isn't kept. Drops lie in
// cells, and doubling brings them to the pointer's texels.
void CWaterBaseProcedure::mfEditDrops(int buttons, float x, float y) {
    const SEditorPointer pointer(buttons, x, y);
    if (buttons & EDIT_ADD) mfAddBrushDrop(pointer.x, pointer.y);
    if (!(buttons & EDIT_REMOVE)) return;
    // The drop that moves into a freed place waits for the next call.
    for (int i = 0; i < mNumDrops; ++i)
        if (pointer.Reaches(2 * mDrops[i].mX, 2 * mDrops[i].mY)) mDrops[i] = mDrops[--mNumDrops];
}

void CWaterBaseProcedure::mfEditAt(int buttons, float x, float y) {
    // Shared by all water procedures, not kept for each.
    static constinit SEditorPointer last;
    const SEditorPointer pointer(buttons, x, y);
    const int kind = mBrush.mKind;
    // Lines and areas are never added from here, and other kinds only when the pointer has
    // changed, so that holding still doesn't pile up drops. Removal goes ahead in either case.
    const bool draggable = !sIsLine(kind) && !sIsOscillatingLine(kind) && kind != EDK_AreaClamp;
    mfEditDrops(draggable && pointer != last ? buttons : buttons & ~EDIT_ADD, x, y);
    last = pointer;
}
