// The light at a point, for models: an ambient part, and one directed light that sums up all the others.

#include <algorithm>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "frontend/Scene.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

/// Colours are r, g, b on the scale 0..255.
struct SLightSample {
    Vec3 ambient = {};
    Vec3 directed = {};
    // Points from the lit point towards the light; unit length, or zero when there is none.
    Vec3 direction = {};
};

/// Where a point lies between two planes of the grid.
struct SGridSpan {
    int offsets[2];  ///< into the grid's points
    float weights[2];
};

}  // namespace

// A zero vector is returned as zero, which avoids a division by zero.
static Vec3 sUnitOrZero(const Vec3& v) {
    const float length = Length(v);
    return length > 0 ? v * (1 / length) : Vec3{};
}

static Vec3 sGrey(float level) {
    return {level, level, level};
}

static Vec3 sBytesToColor(const uint8_t (&bytes)[3]) {
    return {float(bytes[0]), float(bytes[1]), float(bytes[2])};
}

// The two bytes are angles of 256 steps to a turn, with latitude measured from the z axis.
// Latitude 0 gives (0, 0, 1); latitude 64 with longitude 0 gives (1, 0, 0).
static Vec3 sGridDirection(const SGridPoint& point) {
    constexpr int kEntriesPerStep = kWaveTableSize / 256;
    const auto sine = [](int step) { return gSinTable[step * kEntriesPerStep]; };
    const auto cosine = [](int step) {
        // Cosine is sine a quarter turn ahead. The mask wraps the index: step 200 becomes 264,
        // which reads as step 8.
        return gSinTable[(step * kEntriesPerStep + kWaveTableSize / 4) & kWaveTableMask];
    };
    return {cosine(point.mLongitude) * sine(point.mLatitude), sine(point.mLongitude) * sine(point.mLatitude),
            cosine(point.mLatitude)};
}

// A position of 3.25 gives cell 3 and weights 0.75 and 0.25. The stride turns cells into offsets
// in the flat array of points.
static SGridSpan sGridSpan(const CModelBsp& level, const Vec3& point, int axis, int stride) {
    const float position = (point[axis] - level.mGridOrigin[axis]) * level.mGridInvSize[axis];
    const float fraction = ClampF(position - std::floor(position), 0, 1);
    const int last = level.mGridBounds[axis] - 1;
    const int cell = std::min(int(ClampF(position, 0, float(last))), last);
    // At the last plane both offsets are the same, so no point beyond the grid is read.
    return {{cell * stride, std::min(cell + 1, last) * stride}, {1 - fraction, fraction}};
}

/// Blends the eight grid points around the point, leaving out those that lie in a wall.
static SLightSample sSampleGrid(const CModelBsp& level, const Vec3& point) {
    const SGridSpan x = sGridSpan(level, point, 0, 1);
    const SGridSpan y = sGridSpan(level, point, 1, level.mGridBounds[0]);
    // Points are stored x first, then y, then z. In a grid of 10 by 20, a step in y skips 10
    // points and a step in z skips 200.
    const SGridSpan z = sGridSpan(level, point, 2, level.mGridBounds[0] * level.mGridBounds[1]);

    SLightSample sample;
    float total = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner choose the near or far plane on each axis: corner 6 is near in x
        // and far in y and z.
        const int i = corner & 1, j = corner >> 1 & 1, k = corner >> 2;
        const SGridPoint& gridPoint = level.mGridPoints[x.offsets[i] + y.offsets[j] + z.offsets[k]];
        const Vec3 ambient = sBytesToColor(gridPoint.mAmbient);
        // Black ambient marks a point in a wall. Its weight stays out of the total too, so that
        // the scale below can make up for it.
        if (ambient == Vec3{}) continue;

        const float weight = x.weights[i] * y.weights[j] * z.weights[k];
        total += weight;
        sample.ambient += ambient * weight;
        sample.directed += sBytesToColor(gridPoint.mDirected) * weight;
        sample.direction += sGridDirection(gridPoint) * weight;
    }

    constexpr float kNearlyWhole = 0.99f;
    // If half the weight was left out, the total is 0.5 and the rest is doubled. A total of 0
    // keeps the sample black instead of dividing by it.
    const float scale = total > 0 && total < kNearlyWhole ? 1 / total : 1;
    sample.ambient *= scale * r_AmbientLightScale.mFloat;
    sample.directed *= scale * r_DirectLightScale.mFloat;
    sample.direction = sUnitOrZero(sample.direction);
    return sample;
}

static void sAddDynamicLights(SLightSample& sample, const Vec3& point) {
    constexpr float kMinDistance = 16;
    constexpr float kPowerAtRadius = 16;

    // The grid's direction enters with the strength of its light, so a weak dynamic light barely
    // turns a strong one.
    Vec3 pull = sample.direction * Length(sample.directed);
    for (const SDynLight& light : FrameLights()) {
        if (light.mFlags & DLF_DETAIL) continue;
        const Vec3 toLight = light.mOrigin - point;
        // The lower limit keeps the power finite when the light sits on the point.
        const float distance = std::max(Length(toLight), kMinDistance);
        // Falls off with the square of the distance: a light of radius 300 has power 16 at 300 and
        // 64 at 150.
        const float power = light.mRadius * light.mRadius * kPowerAtRadius / (distance * distance);
        sample.directed += light.mColor * power;
        // A light exactly at the point still brightens it but pulls in no direction.
        pull += sUnitOrZero(toLight) * power;
    }
    sample.direction = sUnitOrZero(pull);
}

static void sShowLightInfo(const SLightSample& sample) {
    const auto level = [](const Vec3& c) { return TruncToInt(c.x < c.y ? c.y : c.x < c.z ? c.z : c.x); };
    gLog->mfMessage(LOG_SUMMARY, "Ambient: %d, Direct: %d\n", level(sample.ambient), level(sample.directed));
}

// Takes a base sample from the grid, or a fixed grey when the world or its grid is absent, and
// adds the frame's dynamic lights. The direction goes to the current object, if there is one, and
// the colours to gObjectLight.
void CRender3D::mfLightPoint(const Vec3& point) try {
    constexpr float kLightWithoutGrid = 150;
    constexpr float kMinAmbient = 32;

    const Vec3 grey = sGrey(mOverbrightScale * kLightWithoutGrid);
    SLightSample sample = gWorld && gWorld->mNumGridPoints > 0 ? sSampleGrid(*gWorld, point)
                                                               : SLightSample{grey, grey, gLightDir};
    // This is added rather than used as a floor, so it brightens every point by the same amount.
    sample.ambient += sGrey(mOverbrightScale * kMinAmbient);
    sAddDynamicLights(sample, point);
    // Only the ambient part is capped; the directed part may go beyond the limit.
    for (int i = 0; i < 3; ++i) sample.ambient[i] = std::min(sample.ambient[i], float(mOverbrightMax));

    if (gCurObject) {
        gCurObject->mLightDir = sample.direction;
        if (r_ShowLightInfo.mInt && (gCurObject->mFlags & OF_VIEW_MODEL)) sShowLightInfo(sample);
    }

    // Swapped only after all lights are summed in r, g, b order, and before the bytes are made, so
    // that both forms agree.
    if (gSwapRB) {
        std::swap(sample.ambient.x, sample.ambient.z);
        std::swap(sample.directed.x, sample.directed.z);
    }
    const Vec3& ambient = sample.ambient;
    gObjectLight = {ambient,
                    sample.directed,
                    {ClampToByte(ambient.x), ClampToByte(ambient.y), ClampToByte(ambient.z), 255}};
} catch (...) {
    ReportAndRethrow("CRender3D::mfLightPoint");
}
