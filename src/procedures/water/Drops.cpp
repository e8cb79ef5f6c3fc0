// What each kind of drop writes into the height field in a frame.

#include <algorithm>
#include <span>

#include "lumra/WaterProcedure.h"
#include "procedures/ProcTables.h"
#include "procedures/water/HeightField.h"

/// Advances the drop's phase, and returns its sine.
static uint8_t sOscillate(SWaterDrop& drop) {
    // The high byte of the phase picks the table entry, and the low byte holds the fraction. A
    // speed of 768 moves on three entries a frame.
    drop.mPhase += drop.mSpeed;
    return gProcSinTable[drop.mPhase >> 8];
}

/// One grid up and the other down: a sharp ring.
static void sSplash(const CHeightField& field, int x, int y, uint8_t depth) {
    // The two levels mirror each other about the rest level: a depth of 200 gives 200 and 56,
    // which are 72 above and below 128. A depth of 128 leaves both grids at rest.
    field.mfSet(x, y, depth, uint8_t(-depth));
}

static void sLine(const CHeightField& field, const SWaterDrop& drop, int stepX, int stepY, int steps,
                  uint8_t level) {
    // Writes steps + 1 cells; mfSet wraps those past an edge.
    for (int k = 0; k <= steps; ++k) field.mfSet(drop.mX + k * stepX, drop.mY + k * stepY, level);
}

// Sizes are in texels, two to a cell, so a size below 2 covers nothing.
static void sArea(const CHeightField& field, const SWaterDrop& drop) {
    for (int row = 0; row < drop.mSizeY / 2; ++row)
        for (int column = 0; column < drop.mSizeX / 2; ++column)
            field.mfSet(drop.mX + column, drop.mY + row, drop.mDepth);
}

static void sWhirl(const CHeightField& field, SWaterDrop& drop, int direction) {
    drop.mPhase += direction * drop.mSpeed;
    const int angle = drop.mPhase >> 8;
    // Sizes count whole cells here, and offsets start from the drop's position: a table value of
    // 255 puts the cell the full mSizeX to the right, and 0 leaves it in the drop's own column.
    field.mfSet(drop.mX + gProcCosTable[angle] * drop.mSizeX / 255,
                drop.mY + gProcSinTable[angle] * drop.mSizeY / 255, drop.mDepth);
}

static uint8_t sRandomStep(uint8_t position, int stride, int numCells) {
    // Separate statements fix the order of the two draws, and their difference can go either way.
    // The mask needs a power of two: two cells right of 127 in 128 columns is 1.
    const int back = ProcRandomBits(3);
    const int forth = ProcRandomBits(3);
    return uint8_t((position + (forth - back) * stride) & (numCells - 1));
}

static void sMoveAtRandom(const CHeightField& field, SWaterDrop& drop) {
    sSplash(field, drop.mX, drop.mY, drop.mDepth);
    // The high byte is a signed stride: 0x0200 gives 2 and 0xFF00 gives -1.
    const int stride = int8_t(drop.mSpeed >> 8);
    drop.mX = sRandomStep(drop.mX, stride, field.mfColumns());
    drop.mY = sRandomStep(drop.mY, stride, field.mfRows());
}

static void sRandomSpot(const CHeightField& field, const SWaterDrop& drop) {
    const uint8_t a = ProcRandomByte();
    const uint8_t b = ProcRandomByte();
    field.mfSet(drop.mX, drop.mY, a, b);
}

static void sRain(const CHeightField& field, const SWaterDrop& drop) {
    if (ProcRandomBits(15) != 0) return;
    // The offset stays below the size: with 100 cells, a random byte of 255 gives 99.
    const int y = drop.mY + ((drop.mSizeY * ProcRandomByte()) >> 8);
    const int x = drop.mX + ((drop.mSizeX * ProcRandomByte()) >> 8);
    sSplash(field, x, y, drop.mDepth);
}

/// Drips when the phase wraps.
static void sTap(const CHeightField& field, SWaterDrop& drop) {
    drop.mPhase += drop.mSpeed;
    // After an overflow the phase is less than the speed: at speed 1000, 65000 becomes 464 and
    // drips. Starting from phase 0 it equals the speed, which drips too.
    if (drop.mPhase > drop.mSpeed) return;
    // A random restart makes the intervals uneven; the other tap keeps its remainder and drips at
    // a steady rate.
    if (drop.mKind == EDK_DrippyTap) drop.mPhase = uint16_t(ProcRandom());
    sSplash(field, drop.mX, drop.mY, drop.mDepth);
}

static void sApplyDrop(const CHeightField& field, SWaterDrop& drop) {
    const int x = drop.mX, y = drop.mY, cellsX = drop.mSizeX / 2, cellsY = drop.mSizeY / 2;
    switch (drop.mKind) {
        case EDK_FixedDepth: return field.mfSet(x, y, drop.mDepth);
        case EDK_PhaseSpot: return field.mfSet(x, y, sOscillate(drop));
        // Halves the swing around rest: sines from 0 to 255 become levels from 64 to 191.
        case EDK_ShallowSpot: return field.mfSet(x, y, sOscillate(drop) / 2 + CHeightField::kRestLevel / 2);
        case EDK_HalfAmpl: return field.mfSet(x, y, std::max(sOscillate(drop), CHeightField::kRestLevel));
        case EDK_RandomMover: return sMoveAtRandom(field, drop);
        case EDK_FixedRandomSpot: return sRandomSpot(field, drop);
        case EDK_Whirly: return sWhirl(field, drop, 1);
        case EDK_ReverseWhirly: return sWhirl(field, drop, -1);
        case EDK_HorizontalLine: return sLine(field, drop, 1, 0, cellsX, drop.mDepth);
        case EDK_VerticalLine: return sLine(field, drop, 0, 1, cellsY, drop.mDepth);
        case EDK_DiagonalLine1: return sLine(field, drop, -1, 1, cellsX, drop.mDepth);
        case EDK_DiagonalLine2: return sLine(field, drop, 1, 1, cellsX, drop.mDepth);
        case EDK_HorizontalOsc: return sLine(field, drop, 1, 0, cellsX, sOscillate(drop));
        case EDK_VerticalOsc: return sLine(field, drop, 0, 1, cellsY, sOscillate(drop));
        // Scripts may rely on this one being a cell longer than its three siblings.
        case EDK_DiagonalOsc1: return sLine(field, drop, -1, 1, cellsX + 1, sOscillate(drop));
        case EDK_DiagonalOsc2: return sLine(field, drop, 1, 1, cellsX, sOscillate(drop));
        case EDK_RainDrops: return sRain(field, drop);
        case EDK_AreaClamp: return sArea(field, drop);
        case EDK_LeakyTap:
        case EDK_DrippyTap: return sTap(field, drop);
    }
}

// Runs before the wave step of the same frame, so that step already spreads what the drops write.
// Drops are taken by reference because their phases and positions carry over to the next frame.
void CWaterBaseProcedure::mfApplyDrops() {
    ++mFrameCounter;
    const CHeightField field(mField, mWidth, mHeight);
    for (SWaterDrop& drop : std::span(mDrops, mNumDrops)) sApplyDrop(field, drop);
}
