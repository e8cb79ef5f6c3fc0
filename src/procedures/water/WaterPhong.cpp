/*
 * Works out how bright lit water is at each slope and blends that light over a paletted texture.
 * mfPostLoad fills mResponse from the amplitude, light, angle, range and size, so these must be
 * set before it runs, and a later change needs another run. mfFrame runs the simulation, and
 * mfUpload adds the light in mImage to the colours of mSource, with gTexConvBuffer as the scratch
 * space.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"
#include "lumra/WaterProcedure.h"
#include "procedures/ProcedureLimits.h"

/// The brightness for an entry of the response table. All angles lie in the plane of one row.
static uint8_t sBrightness(const CWaterPhongProcedure& water, int entry) {
    constexpr double kQuarterTurn = kPiDouble / 2;
    // Entry 512 has slope 0, which puts the normal at a quarter turn. Dividing by 1 + |slope|
    // below keeps the normal between 0 and half a turn, however steep the slope.
    const double slope = float((512 - entry) * (water.mWaveAmplitude / 255.0) / 196);
    const double normal = kQuarterTurn + slope * kQuarterTurn / (1 + std::abs(slope));
    const double light = water.mLight * kPiDouble / 255;
    const double viewer = water.mAngle * kPiDouble / 255;

    int brightness = TruncToInt((256 - water.mPhongRange / 2) * std::cos(normal - light));

    // The highlight peaks where the reflected light meets the viewer.
    const double miss = std::abs(2 * normal - light - viewer);
    const double spread = water.mPhongSize / 512.0;
    // A size of 128 gives a spread of 0.25: a miss of 0 adds 256, a miss of 0.125 adds 128. A size
    // of 0 gives a spread of 0, which no miss is below, so the division is not reached.
    if (miss < spread) brightness = TruncToInt(brightness + (spread - miss) * 2 * water.mPhongSize / spread);
    return uint8_t(std::clamp(brightness, 0, 255));
}

void CWaterPhongProcedure::mfPostLoad() try {
    CWaterBaseProcedure::mfPostLoad();
    for (int i = 0; i < std::ssize(mResponse); ++i) mResponse[i] = sBrightness(*this, i);
    mfAllocImages(mRefraction);
} catch (...) {
    ReportAndRethrow("CWaterPhongProcedure::mfPostLoad");
}

void CWaterPhongProcedure::mfFrame(int full) {
    mfSimulate(full);
}

void CWaterPhongProcedure::mfUpload(int bindArg) try {
    if (mRefraction || !(mFlags & PF_CHANGED) || !mImage || !mfFits(mSource))
        return CWaterBaseProcedure::mfUpload(bindArg);

    const SColor8* palette = mSource->mPalette;
    std::transform(mImage, mImage + mWidth * mHeight, mSource->Data, gTexConvBuffer,
                   [palette](uint8_t light, uint8_t index) {
                       // The sum is formed as an int and capped, so 200 lit by 100 gives 255 and
                       // does not wrap to 44.
                       const auto brighten = [light](uint8_t channel) {
                           return uint8_t(std::min(channel + light, 255));
                       };
                       const SColor8 color = palette[index];
                       return SColor8{brighten(color.r), brighten(color.g), brighten(color.b), color.a};
                   });
    gRenderer->mfUpdateTexImage(mSource, gTexConvBuffer, mWidth, mHeight, 1, bindArg, 0);
} catch (...) {
    ReportAndRethrow("CWaterPhongProcedure::mfUpload");
}
