/*
 * Samples light over shapes and space and stores it in the level file as bytes. CLightmapWriter
 * packs the static light of each surface into pages, and the rectangle that Add returns is what
 * AddStyle needs, so that style samples line up with the static ones texel for texel.
 * WriteLightGrid does the same job for points in the open, using a packed form of eight bytes
 * each.
 */
#include "content/level/Lighting.h"

#include <numbers>

namespace content {
namespace {

/// The byte for light 1. The reader multiplies pages and grid by 4 by default, but not style data.
constexpr float kStaticUnit = 64;
constexpr float kStyleUnit = 255;
/// Edge texels are sampled this share of a texel inside, so that they are not lost in the next wall.
constexpr float kEdgeInset = 0.05f;
constexpr Vec3 kGridCell(64, 64, 128);

// Rounds and saturates: at 64 per unit, light 4 would be 256 and is stored as 255.
uint8_t sByte(float value) {
    return uint8_t(std::clamp(std::round(value), 0.0f, 255.0f));
}

/// The texels of a rectangle, row by row, as R, G, B.
Bytes sSample(const SShape& shape, const SLightmapRect& rect, const LightFunction& light, float unit) {
    // Maps texels onto 0 to 1 with the first and last near the edges. Five texels give 0.0125,
    // 0.25, 0.5, 0.75 and 0.9875. The count must be at least 2, or this divides by zero; Add sees
    // to that.
    const auto parameter = [](int texel, int count) {
        return std::clamp(float(texel), kEdgeInset, count - 1 - kEdgeInset) / (count - 1);
    };
    Bytes texels;
    for (int y = 0; y < rect.height; y++) {
        for (int x = 0; x < rect.width; x++) {
            const SLevelFile::SVertex at = shape.At(parameter(x, rect.width), parameter(y, rect.height));
            const Vec3 color = light(at.position, at.normal) * unit;
            texels.insert(texels.end(), {sByte(color.x), sByte(color.y), sByte(color.z)});
        }
    }
    return texels;
}

/// The length of a line across a shape, along u or along v.
float sSpan(const SShape& shape, bool alongU, float where) {
    // Adds up eight straight chords, which is exact for a flat quad and slightly short for a
    // curve.
    constexpr int kSteps = 8;
    const auto at = [&](int step) {
        const float t = float(step) / kSteps;
        return (alongU ? shape.At(t, where) : shape.At(where, t)).position;
    };
    float length = 0;
    for (int step = 0; step < kSteps; step++) length += Length(at(step + 1) - at(step));
    return length;
}

std::array<uint8_t, 8> sGridPoint(SGridLight light) {
    constexpr float kStepsPerRadian = 128 / std::numbers::pi_v<float>;
    const Vec3 ambient = light.ambient * kStaticUnit, directed = light.directed * kStaticUnit;
    const Vec3& d = light.direction;
    // Angles are stored in 256 steps per full turn. Latitude is measured from +z: 0 is up, 64
    // level, 128 down. A negative longitude wraps in the cast, so -y, at -64, is stored as 192.
    const long latitude = std::lround(std::atan2(std::hypot(d.x, d.y), d.z) * kStepsPerRadian);
    const long longitude = std::lround(std::atan2(d.y, d.x) * kStepsPerRadian);
    std::array point{sByte(ambient.x),  sByte(ambient.y),  sByte(ambient.z),  sByte(directed.x),
                     sByte(directed.y), sByte(directed.z), uint8_t(latitude), uint8_t(longitude)};
    // Black ambient light would mark the point unused.
    if (point[0] + point[1] + point[2] == 0) point[0] = point[1] = point[2] = 1;
    return point;
}

}  // namespace

STexCoord SLightmapRect::Coordinates(float u, float v) const {
    // For x = 10 and width 5, u runs from texel position 10.5 to 14.5, the centres of the outer
    // texels.
    return {(x + 0.5f + u * (width - 1)) / kLightmapSize, (y + 0.5f + v * (height - 1)) / kLightmapSize};
}

SLightmapRect CLightmapWriter::Allocate(int width, int height) {
    constexpr size_t kPageBytes = kLightmapSize * kLightmapSize * 3;
    // Maps are laid left to right on a shelf as high as its tallest map. After maps of 20 by 10
    // and 30 by 16 the next shelf starts 16 lower. The shelf is closed before the page is checked,
    // since the new shelf may not fit. mShelfY starts at the page size, so the first call opens
    // the first page. Neither side may exceed kLightmapSize.
    if (mX + width > kLightmapSize) {
        mShelfY += mShelfHeight;
        mX = mShelfHeight = 0;
    }
    if (mShelfY + height > kLightmapSize) {
        mFile.lighting.resize(mFile.lighting.size() + kPageBytes);
        mX = mShelfY = mShelfHeight = 0;
    }
    mShelfHeight = std::max(mShelfHeight, height);
    mX += width;
    // The last page is the current one. This needs the lighting data to hold whole pages and
    // nothing else.
    return {int(mFile.lighting.size() / kPageBytes) - 1, mX - width, mShelfY, width, height};
}

SLightmapRect CLightmapWriter::Add(const SShape& shape, const LightFunction& light) {
    const auto texels = [&](bool alongU) {
        const float longest =
            std::max({sSpan(shape, alongU, 0), sSpan(shape, alongU, 0.5f), sSpan(shape, alongU, 1)});
        // The longest of three lines across the shape sets the density. There is one more texel
        // than there are steps: a length of 128 at texel size 16 gives 9.
        return std::clamp(int(std::lround(longest / mTexelSize)) + 1, 2, kLightmapSize);
    };
    const SLightmapRect rect = Allocate(texels(true), texels(false));
    const Bytes sampled = sSample(shape, rect, light, kStaticUnit);
    for (int y = 0; y < rect.height; y++) {
        // Pages follow one another in the buffer, so this is a row number counted from the top of
        // page 0.
        const size_t row = size_t(rect.page) * kLightmapSize + rect.y + y;
        std::copy_n(&sampled[y * rect.width * 3], rect.width * 3,
                    &mFile.lighting[(row * kLightmapSize + rect.x) * 3]);
    }
    return rect;
}

void CLightmapWriter::AddStyle(const SShape& shape, const SLightmapRect& rect, const SShape::SStyle& style) {
    const Bytes sampled = sSample(shape, rect, style.light, kStyleUnit);
    if (std::ranges::max(sampled) == 0) return;
    mFile.styleRects.push_back(
        {style.number, rect.x, rect.y, rect.width, rect.height, int(mFile.styleData.size())});
    mFile.styleData.insert(mFile.styleData.end(), sampled.begin(), sampled.end());
}

void WriteLightGrid(SLevelFile& file, const CRoomGraph& rooms, const GridFunction& light) {
    // Growing the box by 1 keeps grid points that lie right on its border. From x = -100 to 100
    // the points are -64, 0 and 64. Sub-model 0 must already have its box.
    const SBox world = file.subModels[0].box.Grown(1);
    int first[3], last[3];
    for (int axis = 0; axis < 3; axis++) {
        first[axis] = int(std::ceil(world.mins[axis] / kGridCell[axis]));
        last[axis] = int(std::floor(world.maxs[axis] / kGridCell[axis]));
    }
    for (int z = first[2]; z <= last[2]; z++) {
        for (int y = first[1]; y <= last[1]; y++) {
            for (int x = first[0]; x <= last[0]; x++) {
                const Vec3 point(x * kGridCell.x, y * kGridCell.y, z * kGridCell.z);
                // Whether Trace returns anything depends just on the start being in a room, so the
                // direction is arbitrary. A point outside still gets an entry, all zero, because a
                // point is found by its place in the list, with x running fastest.
                const bool inRoom = rooms.Trace(point, {0, 0, 1}).has_value();
                file.gridPoints.push_back(inRoom ? sGridPoint(light(point)) : std::array<uint8_t, 8>{});
            }
        }
    }
}

}  // namespace content
