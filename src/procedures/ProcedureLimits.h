#pragma once

#include "lumra/MathTypes.h"
#include "lumra/TexProcedure.h"

inline constexpr int MAX_PROCEDURE_TEXELS = 65536;
/// The kernels reach a few texels to each side; a smaller procedure stands still.
inline constexpr int MIN_ANIMATED_SIDE = 8;
/// Texels are shifted by bytes, so nothing wider can be refracted.
inline constexpr int MAX_REFRACTED_WIDTH = 256;

/// Where an image is turned into colours on its way to the device.
inline SColor8 gTexConvBuffer[MAX_PROCEDURE_TEXELS];

inline bool IsLargeEnoughToAnimate(const CTexProcedure& procedure) {
    return procedure.mfHasValidSize() && procedure.mWidth >= MIN_ANIMATED_SIDE &&
           procedure.mHeight >= MIN_ANIMATED_SIDE;
}

/// Says that the procedure's size is of no use, and that its texture will be shown as it is.
void ReportBadSize(const CTexProcedure& procedure);

/// "loading procedure 'Water::pool'", which reports of refused memory give as their operation.
struct SProcedureLoad {
    explicit SProcedureLoad(const CTexProcedure& procedure);
    char mText[160];
};
