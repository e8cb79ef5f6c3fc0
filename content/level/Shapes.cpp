/*
 * Turns quads, box sides, patches, meshes and effects into shapes with a drawing record and,
 * except for effects, vertices. The specific methods all start from Add, which appends the shape
 * and decides whether it takes a lightmap, and then fill in the fields their type uses. Flat quads
 * and patches share one grid layout, bottom row first, which lets SShape::At evaluate both at
 * parameters from 0 to 1.
 */
#include "content/level/Shapes.h"

namespace content {
namespace {

Vec3 sUnit(Vec3 v) {
    v.Normalize();
    return v;
}

/// The control points of one line of a grid that count at a parameter, with their weights and slopes.
struct SBasis {
    int first, count;
    float weights[3], slopes[3];
};

// Two points make a straight line. Otherwise the count must be odd, and each three points form a
// quadratic curve that shares its end point with the next. With 5 points, parameter 0.75 falls in
// segment 1 at t = 0.5: points 2, 3 and 4 with weights 0.25, 0.5 and 0.25. The slopes are right up
// to a positive factor, which is enough for a normal.
SBasis sBasis(float parameter, int numPoints) {
    if (numPoints == 2) return {0, 2, {1 - parameter, parameter}, {-1, 1}};
    const int numSegments = numPoints / 2;
    // The limit keeps parameter 1 in the last segment, at t = 1, instead of one past the end.
    const int segment = std::min(int(parameter * numSegments), numSegments - 1);
    const float t = parameter * numSegments - segment, s = 1 - t;
    return {segment * 2, 3, {s * s, 2 * s * t, t * t}, {-s, s - t, t}};
}

/// The distance along a line of control points at each of them.
std::vector<float> sLengths(const std::vector<Vec3>& points, int count, int stride) {
    std::vector<float> lengths(count);
    for (int i = 1; i < count; i++)
        lengths[i] = lengths[i - 1] + Length(points[i * stride] - points[(i - 1) * stride]);
    return lengths;
}

/// Fills in a grid of vertices, with the texture starting at the top left.
void sSetGrid(SShape& shape, int width, const std::vector<Vec3>& points) {
    const int height = int(points.size()) / width;
    shape.record.width = width;
    shape.record.height = height;
    shape.record.keepTexCoords = 1;

    // Lengths are taken along the first row and the first column and then used for the whole grid.
    const std::vector<float> across = sLengths(points, width, 1), along = sLengths(points, height, width);
    const float tile = shape.skin.tile;
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            // Without a tile size the texture is stretched over the grid once. Row 0 is the bottom
            // and gets t = 1, the last row gets 0. With tile 64, a row 128 long runs from s = 0 to
            // 2. Both dimensions must be at least 2.
            const STexCoord once{float(column) / (width - 1), 1 - float(row) / (height - 1)};
            shape.vertices.push_back(
                {points[row * width + column],
                 tile ? STexCoord{across[column] / tile, (along.back() - along[row]) / tile} : once});
        }
    }
}

}  // namespace

SQuad QuadFacing(const Vec3& centre, Vec3 normal, float width, float height) {
    normal.Normalize();
    // The cross product with z vanishes for a vertical normal, so x takes its place there. Right
    // cross up gives the normal again, which is what AddQuad computes from the quad.
    const Vec3 right = sUnit(Cross(std::fabs(normal.z) > 0.999f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), normal));
    const Vec3 up = Cross(normal, right);
    return {centre - right * (width / 2) - up * (height / 2), right * width, up * height};
}

SQuad BoxSide(const SBox& box, int side, bool fromInside) {
    Vec3 centre = box.Centre();
    centre[side / 2] = box.Side(side);
    const Vec3 size = box.Size();
    // The extents follow the axes that QuadFacing picks: on floors and ceilings width runs along y
    // and height along x; on the other sides height runs along z.
    return QuadFacing(centre, OutwardNormal(side) * (fromInside ? -1.0f : 1.0f),
                      side / 2 == 1 ? size.x : size.y, side >= kFloor ? size.x : size.z);
}

SLevelFile::SVertex SShape::At(float u, float v) const {
    const SBasis columns = sBasis(u, record.width), rows = sBasis(v, record.height);
    SLevelFile::SVertex result;
    Vec3 right(0, 0, 0), up(0, 0, 0);
    for (int j = 0; j < rows.count; j++) {
        for (int i = 0; i < columns.count; i++) {
            // The control points that count form a block of 2 or 3 by 2 or 3 within the row-by-row
            // grid.
            const auto& control = vertices[(rows.first + j) * record.width + columns.first + i];
            const float weight = columns.weights[i] * rows.weights[j];
            result.position += control.position * weight;
            result.texture.s += control.texture.s * weight;
            result.texture.t += control.texture.t * weight;
            right += control.position * (columns.slopes[i] * rows.weights[j]);
            up += control.position * (columns.weights[i] * rows.slopes[j]);
        }
    }
    // A flat face returns its stored normal, free of rounding; other types get it from the slopes
    // in both directions.
    result.normal = record.drawType == SLevelFile::kFace ? record.normal : sUnit(Cross(right, up));
    result.color = color;
    return result;
}

SBox SShape::Bounds() const {
    // A shape without vertices, such as an effect, is just the point at its origin.
    if (vertices.empty()) return {record.origin, record.origin};
    SBox bounds;
    for (const auto& vertex : vertices) bounds.Add(vertex.position);
    return bounds;
}

SShape& CShapes::Add(const SSkin& skin, SLevelFile::EDrawType type) {
    SShape& shape = mShapes.emplace_back();
    shape.skin = skin;
    shape.record.drawType = type;
    shape.lightmapped =
        (type == SLevelFile::kFace || type == SLevelFile::kPatch) && !(skin.flags & SLevelFile::kSkyFlag);
    return shape;
}

SShape& CShapes::AddQuad(const SSkin& skin, const SQuad& quad) {
    SShape& shape = Add(skin, SLevelFile::kFace);
    // The corners go in row by row from the bottom left, as sSetGrid expects.
    sSetGrid(
        shape, 2,
        {quad.corner, quad.corner + quad.right, quad.corner + quad.up, quad.corner + quad.right + quad.up});
    const Vec3 normal = Cross(quad.right, quad.up);
    // Dividing keeps an axial normal exact.
    const float length = Length(normal);
    // The quad's edges must not be zero or parallel, or the length is 0.
    shape.record.normal = {normal.x / length, normal.y / length, normal.z / length};
    return shape;
}

SShape& CShapes::AddWall(const SSkin& skin, const SQuad& quad) {
    SShape& shape = AddQuad(skin, quad);
    shape.record.keepTexCoords = skin.tile != 0;
    const float scale = skin.tile ? 1 / skin.tile : 1;
    // Replaces the grid's texture coordinates by ones taken from the position in the world, so the
    // pieces of a wall cut by openings continue one pattern. With tile 128, a vertex 256 along the
    // right axis has s = 2. The minus sign makes t grow downwards.
    for (auto& vertex : shape.vertices)
        vertex.texture = {Dot(vertex.position, sUnit(quad.right)) * scale,
                          -Dot(vertex.position, sUnit(quad.up)) * scale};
    return shape;
}

void CShapes::AddBlock(const SSkin& skin, const SBox& box) {
    for (int side = 0; side < kNumSides; side++) AddWall(skin, BoxSide(box, side, false));
    mBlocks.push_back(box);
}

SShape& CShapes::AddPatch(const SSkin& skin, int width, const std::vector<Vec3>& points) {
    SShape& shape = Add(skin, SLevelFile::kPatch);
    sSetGrid(shape, width, points);
    // The box of the control points also encloses the curve, which stays within their hull.
    shape.record.mins = shape.Bounds().mins;
    shape.record.maxs = shape.Bounds().maxs;
    return shape;
}

SShape& CShapes::AddMesh(const SSkin& skin, std::vector<SLevelFile::SVertex> vertices,
                         std::vector<int> indices) {
    SShape& shape = Add(skin, SLevelFile::kMesh);
    shape.vertices = std::move(vertices);
    shape.indices = std::move(indices);
    // Bounds reads the shape's own vertices, so they must be moved in first.
    const SBox bounds = shape.Bounds();
    shape.record.origin = bounds.Centre();
    shape.record.mins = bounds.mins;
    shape.record.maxs = bounds.maxs;
    // For a mesh, normal.x holds the radius of a sphere around the box: a size of 6 by 8 by 0 has
    // diagonal 10 and radius 5.
    shape.record.normal.x = Length(bounds.Size()) / 2;
    return shape;
}

SShape& CShapes::AddEffect(const std::string& effector, const Vec3& origin, const Vec3& color,
                           const Vec3& normal, int style, int linkedStyle) {
    SShape& shape = Add(effector, SLevelFile::kEffect);
    shape.record.origin = origin;
    // An effect reuses record fields that other types need for geometry: the colour goes into
    // mins, the linked style into width and the style into height.
    shape.record.mins = color;
    shape.record.normal = normal;
    shape.record.width = linkedStyle;
    shape.record.height = style;
    return shape;
}

}  // namespace content
