/*
 * Turns each shape into one surface record of the level file and appends the vertices, indices and
 * lightmap data it needs. Write copies the shape's record, fills in lookups and light, then adds
 * geometry in the form its draw type asks for. Light comes first, because the rectangle it returns
 * supplies the lightmap coordinates of quads and patches. Records refer to the file's shared
 * arrays by offset and count, so data must only be appended once a surface points at it.
 */
#include "content/level/SurfaceWriter.h"

namespace content {

SBox ReachOf(const SShape& shape) {
    // A quad's corners move 0.25 towards its centre and 0.25 along its normal. A wall at x = 0
    // that faces +x thus gets a flat box at x = 0.25, which touches neither the space behind it
    // nor, at its edges, the volumes next door.
    constexpr float kNudge = 0.25f;
    if (shape.record.drawType != SLevelFile::kFace) return shape.Bounds();
    const Vec3 centre = shape.Bounds().Centre();
    SBox reach;
    for (const auto& vertex : shape.vertices) {
        Vec3 inwards = centre - vertex.position;
        inwards.Normalize();
        reach.Add(vertex.position + (inwards + shape.record.normal) * kNudge);
    }
    return reach;
}

void CSurfaceWriter::Write(const SShape& shape, int fog) {
    SLevelFile::SSurface surface = shape.record;
    surface.texInfo = mFile.FindTexInfo(shape.skin.effector, shape.skin.flags);
    surface.fog = fog;
    const SLightmapRect rect = WriteLight(shape, surface);

    if (surface.drawType == SLevelFile::kFace) {
        surface.width = surface.height = 0;
        // The quad is flat, so any of its vertices gives the plane's distance.
        surface.plane = mFile.FindPlane(surface.normal, Dot(surface.normal, shape.vertices[0].position));
        surface.geometry = WriteQuad(shape, rect, 1);
        // A cell count set on the shape wins; the fog default applies to quads inside a volume
        // that have none.
        const int cells = shape.fineCells == 0 && fog >= 0 ? mFogCells : shape.fineCells;
        if (cells > 0) surface.fineGeometry = WriteQuad(shape, rect, cells);
    } else if (surface.drawType == SLevelFile::kPatch) {
        surface.geometry = WriteControlPoints(shape, rect);
    } else {
        surface.geometry = Append(shape.vertices, shape.indices);
    }
    mFile.surfaces.push_back(surface);
}

SLightmapRect CSurfaceWriter::WriteLight(const SShape& shape, SLevelFile::SSurface& surface) {
    LightFunction light = shape.light ? shape.light : mLight;
    // Styles are added on top of a base lightmap, so a shape that has styles but no light gets a
    // black one to carry them.
    if (!light && !shape.styles.empty()) light = EvenLight({0, 0, 0});
    if (!light || !shape.lightmapped) return {};

    const SLightmapRect rect = mLightmaps.Add(shape, light);
    surface.lightmap = rect.page;
    // A surface's styles are one unbroken run in styleRects: the start is noted here and the count
    // is taken from the growth, so no other surface may add styles in between.
    surface.firstStyle = int(mFile.styleRects.size());
    for (const SShape::SStyle& style : shape.styles) mLightmaps.AddStyle(shape, rect, style);
    // A shape with its own light takes just the styles it lists, not those of lights nearby.
    if (!shape.light)
        for (int style : mBaker.StylesNear(shape.Bounds()))
            mLightmaps.AddStyle(shape, rect, {style, mBaker.Light(style)});
    surface.numStyles = int(mFile.styleRects.size()) - surface.firstStyle;
    return rect;
}

SLevelFile::SGeometry CSurfaceWriter::WriteQuad(const SShape& shape, const SLightmapRect& rect, int cells) {
    std::vector<SLevelFile::SVertex> vertices;
    std::vector<int> indices;
    for (int row = 0; row <= cells; row++) {
        for (int column = 0; column <= cells; column++) {
            // Vertices go row by row from the bottom left. With 2 cells a row has 3, so vertex 0
            // has 3 above it and its cell becomes 0, 3, 1 and 1, 3, 4, clockwise from the front.
            // The last row and column start no cell.
            const int here = int(vertices.size()), above = here + cells + 1;
            if (row < cells && column < cells)
                indices.insert(indices.end(), {here, above, here + 1, here + 1, above, above + 1});
            const float u = float(column) / cells, v = float(row) / cells;
            vertices.emplace_back(shape.At(u, v)).lightmap = rect.Coordinates(u, v);
        }
    }
    return Append(vertices, indices);
}

SLevelFile::SGeometry CSurfaceWriter::WriteControlPoints(const SShape& shape, const SLightmapRect& rect) {
    std::vector<SLevelFile::SVertex> vertices = shape.vertices;
    const int width = shape.record.width, height = shape.record.height;
    // Coordinates are spread evenly by index, not by distance: a row of 3 gets 0, 0.5 and 1. Both
    // counts must be above 1.
    for (int i = 0; i < width * height; i++)
        vertices[i].lightmap =
            rect.Coordinates(float(i % width) / (width - 1), float(i / width) / (height - 1));
    return Append(vertices, {});
}

SLevelFile::SGeometry CSurfaceWriter::Append(const std::vector<SLevelFile::SVertex>& vertices,
                                             const std::vector<int>& indices) {
    // The offsets must be read before the arrays grow. Indices are copied unchanged, so they count
    // from the geometry's own first vertex.
    const SLevelFile::SGeometry geometry{int(mFile.vertices.size()), int(vertices.size()),
                                         int(mFile.indices.size()), int(indices.size())};
    mFile.vertices.insert(mFile.vertices.end(), vertices.begin(), vertices.end());
    mFile.indices.insert(mFile.indices.end(), indices.begin(), indices.end());
    return geometry;
}

}  // namespace content
