/*
 * Measures elapsed time from a start tick that is taken only when the render log is open.
 */
#include "frontend/LogTimer.h"

#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"

CLogTimer::CLogTimer() : mStart(gRenderer->mRenderLog ? ReadTicks() : 0) {}

int CLogTimer::mfElapsedMs() const {
    // A start of 0 stands for no log, so such a timer reports 0 even if a log opens later.
    return mStart ? TruncToInt(double(ReadTicks() - mStart) * gSecondsPerTick * 1000) : 0;
}
