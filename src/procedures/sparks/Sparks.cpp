// A frame of sparks: they draw, and the fire kernel blurs and cools the whole image.

#include <algorithm>
#include <iterator>
#include <span>

#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "lumra/SparksProcedure.h"
#include "lumra/Texture.h"
#include "procedures/ProcedureLimits.h"
#include "procedures/sparks/SparkRules.h"

void CSparksProcedure::mfPostLoad() try {
    constexpr int kMinLimit = 4, kMaxLimit = 8192;
    CPaletteProcedure::mfPostLoad();
    mImage = nullptr;
    mWidthMask = mfHasValidSize() ? mWidth - 1 : 0;
    mHeightMask = mfHasValidSize() ? mHeight - 1 : 0;

    if (mBuiltHeat != mHeat) {
        mBuiltHeat = mHeat;
        // The mean of the four texels, plus 1, less a sixteenth for each step of heat below 255.
        for (int sum = 0; sum < std::ssize(mCooling); ++sum)
            mCooling[sum] = uint8_t(std::clamp((4 * sum + 16 - (255 - mHeat)) / 16, 0, 255));
    }
    if (mSparks.Num() != mLimit) {
        mLimit = std::clamp(mLimit, kMinLimit, kMaxLimit);
        // Refused, the sparks keep the places they have.
        CatchRefusal(SProcedureLoad(*this).mText, [&] { mSparks.Resize(mLimit); });
        mNumActive = std::min({mNumActive, mLimit, mSparks.Num()});
    }
} catch (...) {
    ReportAndRethrow("CSparksProcedure::mfPostLoad");
}

/// Each texel from three neighbours of `row` and the one below them. `out` may be `row`.
static void sCoolRow(uint8_t* out, const uint8_t* row, const uint8_t* below, int width,
                     const uint8_t* cooling) {
    const unsigned first = row[0];
    unsigned left = row[width - 1], centre = first;
    for (int x = 0; x + 1 < width; ++x) {
        const unsigned right = row[x + 1];
        out[x] = cooling[left + centre + right + below[x]];
        left = centre;
        centre = right;
    }
    out[width - 1] = cooling[left + centre + first + below[width - 1]];
}

/// Works in place from the top down, so the rows that the bottom wraps around to are saved first.
static void sRunFireKernel(CSparksProcedure& sparks) {
    const int width = sparks.mWidth, height = sparks.mHeight, rise = sparks.mRising ? 1 : 0;
    uint8_t topRows[2 * MAX_PROCEDURE_TEXELS / MIN_ANIMATED_SIDE];
    std::copy_n(sparks.mImage, 2 * width, topRows);
    const auto oldRow = [&](int y) {
        return y < height ? sparks.mImage + y * width : topRows + (y - height) * width;
    };

    for (int y = 0; y < height; ++y)
        sCoolRow(sparks.mImage + y * width, oldRow(y + rise), oldRow(y + rise + 1), width, sparks.mCooling);
}

/// A star shines with brightness `a` wherever nothing brighter covers it. `b` keeps what it covers, to be
/// put back before the next blur, so that stars stay sharp.
void CSparksProcedure::mfRefreshStars() {
    constexpr uint8_t kHidesStars = 38;
    if (!mHasStars) return;
    mHasStars = 0;
    for (SSpark& spark : std::span(mSparks.mData, mNumActive)) {
        if (spark.kind != ESK_Stars) continue;
        mHasStars = 1;
        uint8_t& texel = mfTexel(spark.x, spark.y);
        spark.b = texel;
        if (texel < kHidesStars) texel = spark.a;
    }
}

void CSparksProcedure::mfFrame(int full) try {
    if (!IsLargeEnoughToAnimate(*this)) return;
    mImage = mfFits(mSource) ? mSource->Data : nullptr;
    // Hosts know these two reports by their line numbers.
    if (!mSource) return ReportAssertion("mSource", __FILE__, 3691);
    if (!mSource->Data) return ReportAssertion("mSource->Data", __FILE__, 3692);
    if (!mImage || full == 1) return;

    RedrawSparks(*this);
    sRunFireKernel(*this);
    mfRefreshStars();
} catch (...) {
    ReportAndRethrow("CSparksProcedure::mfFrame");
}
