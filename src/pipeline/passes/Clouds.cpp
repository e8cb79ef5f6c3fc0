/*
 * Builds the cloud layers of the sky out of triangle fans. For each layer DrawClouds chooses
 * between one plain quad and a smooth plane, whose two rings and central fan grade the colour from
 * the corners to the tessellation point. Points stay in plane coordinates, -1 to 1, until
 * CCloudPlane turns them into world positions and scrolled texture coordinates.
 */
#include "pipeline/passes/Clouds.h"

#include <algorithm>
#include <cmath>

#include "effectors/EffectorStore.h"
#include "effectors/RenderVariables.h"
#include "lumra/Render3D.h"
#include "pipeline/passes/SkyFan.h"

namespace {

// In texture coordinates, for a layer of speed 1, which needs 20 seconds to move by a whole unit.
constexpr float kScrollPerSecond = 0.05f;
/// The tessellation point and the smooth zones measure the plane from minus this to this.
constexpr float kZoneUnits = 32768;

/// A part of the cloud plane, which runs from -1 to 1, with the colour of its edge.
struct SCloudSquare {
    float mLeft, mRight, mBottom, mTop;
    SColorF mColor;
};

struct SCloudPoint {
    float x, y;
    SColorF mColor;
};

/// Turns points of one layer's plane into fans.
class CCloudPlane {
public:
    // The plane keeps a reference, so the layer must outlive it.
    CCloudPlane(const SEfLayer& layer, STexPic* texture, uint32_t state)
        : mLayer(layer), mTexture(texture), mState(state) {
        const float scroll = gEventTime * kScrollPerSecond * layer.mCloudsSpeed;
        // A whole unit makes no difference to a repeating texture, and without it the coordinates
        // stay small: 130 seconds at speed 1 give 6.5, of which 0.5 is kept. Truncation keeps the
        // sign, so a negative speed scrolls the other way.
        mScroll = scroll - std::trunc(scroll);
    }

    // All triangles of a fan share its first point, so the order of the points decides the shape.
    template <size_t N>
    void mfDrawFan(const SCloudPoint (&points)[N]) const {
        SFanVertex fan[N];
        std::ranges::transform(points, fan, [this](const SCloudPoint& point) { return mfVertex(point); });
        DrawSkyFan(mTexture, fan, mState);
    }

private:
    SFanVertex mfVertex(const SCloudPoint& point) const {
        const float size = mLayer.mCloudsSize;
        // Across the plane the coordinates span twice mCloudsSize: size 3 runs from 0 to 6 before
        // scrolling. The scroll is added to one and taken from the other, which moves the clouds
        // diagonally.
        return {SkyToWorld({point.x * kSkyHalfSize, point.y * kSkyHalfSize, mLayer.mCloudsDepth}),
                point.mColor,
                {(point.x + 1) * size + mScroll, (point.y + 1) * size - mScroll}};
    }

    const SEfLayer& mLayer;
    STexPic* mTexture;
    uint32_t mState;
    float mScroll;
};

/// A smooth layer's colours, from the horizon inwards.
struct SCloudColors {
    SColorF mCorner, mZone1, mZone0, mPoint;
};

}  // namespace

// A square around the tessellation point, cut off at the plane's edge. For a centre x of 28672 and
// a half size of 8192, the left is 20480 / 32768 = 0.625, and the right, 36864, is cut to 1.
static SCloudSquare sZone(float halfSize, const SColorF& color) {
    const Vec3& center = gEffectorSystem.mSky.mTessPoint;
    const auto low = [&](float v) { return std::max(v - halfSize, -kZoneUnits) / kZoneUnits; };
    const auto high = [&](float v) { return std::min(v + halfSize, kZoneUnits) / kZoneUnits; };
    return {low(center.x), high(center.x), low(center.y), high(center.y), color};
}

/// Fills the space between two squares with six fans.
static void sDrawRing(const CCloudPlane& plane, const SCloudSquare& outer, const SCloudSquare& inner) {
    const auto in = [&](float x, float y) { return SCloudPoint{x, y, inner.mColor}; };
    const auto out = [&](float x, float y) { return SCloudPoint{x, y, outer.mColor}; };

    // These two fans per side cover the outer square's full height, corners included, which leaves
    // only the inner width for the strips below. They meet along the line from the inner top
    // corner to the outer bottom one, so both must keep that edge. The winding differs between
    // opposite sides, which is why RenderSky turns culling off.
    for (const auto side : {&SCloudSquare::mLeft, &SCloudSquare::mRight}) {
        const float innerX = inner.*side, outerX = outer.*side;
        plane.mfDrawFan({in(innerX, inner.mBottom), out(innerX, outer.mBottom), out(outerX, outer.mBottom),
                         in(innerX, inner.mTop)});
        plane.mfDrawFan({in(innerX, inner.mTop), out(outerX, outer.mBottom), out(outerX, outer.mTop),
                         out(innerX, outer.mTop)});
    }
    for (const auto side : {&SCloudSquare::mBottom, &SCloudSquare::mTop}) {
        plane.mfDrawFan({out(inner.mLeft, outer.*side), in(inner.mLeft, inner.*side),
                         in(inner.mRight, inner.*side), out(inner.mRight, outer.*side)});
    }
}

// Works from the outside inwards. Neighbouring parts share the positions and colours of their
// common edge, so no seam shows. Zone 1 has to enclose zone 0, or the rings would overlap.
static void sDrawSmoothPlane(const CCloudPlane& plane, const SCloudColors& colors) {
    const SSkyState& sky = gEffectorSystem.mSky;
    const SCloudSquare zone1 = sZone(sky.mSmoothZone1, colors.mZone1);
    const SCloudSquare zone0 = sZone(sky.mSmoothZone0, colors.mZone0);
    sDrawRing(plane, {-1, 1, -1, 1, colors.mCorner}, zone1);
    sDrawRing(plane, zone1, zone0);

    const auto [left, right, bottom, top, color] = zone0;
    // The first corner comes again at the end to close the fan, which makes four triangles around
    // the tessellation point.
    plane.mfDrawFan({{sky.mTessPoint.x / kZoneUnits, sky.mTessPoint.y / kZoneUnits, colors.mPoint},
                     {left, bottom, color},
                     {left, top, color},
                     {right, top, color},
                     {right, bottom, color},
                     {left, bottom, color}});
}

static void sDrawFlatPlane(const CCloudPlane& plane, const SColorF& color) {
    plane.mfDrawFan({{-1, -1, color}, {-1, 1, color}, {1, 1, color}, {1, -1, color}});
}

static bool sIsSmooth(int layer) {
    constexpr int kMaskBits = 32;
    // Shifting by the width of a type or more is undefined, so layers from 32 on count as flat. A
    // mask of 5 makes layers 0 and 2 smooth.
    return layer < kMaskBits && (gEffectorSystem.mSky.mSmoothLayersMask >> layer & 1);
}

/// Layers beyond the tables share the last entry.
static SCloudColors sLayerColors(int layer) {
    const SSkyState& sky = gEffectorSystem.mSky;
    const int i = std::min(layer, MAX_SKY_LAYERS - 1);
    // The order follows SCloudColors, from the horizon inwards, so table 1 comes before table 0.
    return {LitByFlash(sky.mCornerColors[i]), LitByFlash(sky.mSmoothCornerColors1[i]),
            LitByFlash(sky.mSmoothCornerColors0[i]), LitByFlash(sky.mPointColors[i])};
}

void DrawClouds(const SEffector& sky, const SColorF& outlineColor) {
    for (int i = 0; i < sky.mLayers.Num(); i++) {
        const SEfLayer& layer = sky.mLayers(i);
        const auto draw = [&](const CCloudPlane& plane, const SCloudColors& smooth, const SColorF& flat) {
            sIsSmooth(i) ? sDrawSmoothPlane(plane, smooth) : sDrawFlatPlane(plane, flat);
        };

        // A flat layer gets plain white, which a flash does not brighten, unlike the smooth
        // colours.
        draw({layer, layer.mStages[0].mTexture, layer.mState}, sLayerColors(i), kSkyWhite);
        if (r_ShowLines.mInt)
            draw({layer, gRenderer->mWhiteTexture, GS_WIREFRAME | GS_NO_DEPTH_TEST},
                 {outlineColor, outlineColor, outlineColor, outlineColor}, outlineColor);
    }
}
