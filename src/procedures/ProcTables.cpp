/*
 * Builds, once per program run, the wave and random tables that procedures read, and rewinds the
 * generator they share.
 */
#include "procedures/ProcTables.h"

#include <algorithm>
#include <cmath>

#include "foundation/Random.h"
#include "foundation/ScalarMath.h"

// The sum is cut off, not rounded: 1 gives 254.95 and so 254, 0 gives 127, -1 gives 0.
static uint8_t sToByte(double wave) {
    return uint8_t(TruncToInt(127.5 * wave + 127.45));
}

void ProcTablesInit() {
    static bool built = false;
    if (built) return;
    built = true;

    for (int i = 0; i < 256; ++i) {
        const double angle = i * (2 * kPiDouble / 256);
        gProcSinTable[i] = sToByte(std::sin(angle));
        gProcCosTable[i] = sToByte(std::cos(angle));
        gProcSinPlus32Table[i] = uint8_t(std::min(255, gProcSinTable[i] + 32));
    }
    for (uint32_t& word : gProcRandTable)
        for (int byte = 0; byte < 4; ++byte) word |= uint32_t(Rand15() & 0xFF) << (8 * byte);
    gProcRandPos = 0;
}
