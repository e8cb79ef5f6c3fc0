#pragma once

// The things that a level is built of. Each becomes one surface.

#include <deque>
#include <functional>

#include "content/LevelFile.h"

namespace content {

/// Light as red, green, blue. With the default settings 1 shows a texture as it is.
using LightFunction = std::function<Vec3(const Vec3& point, const Vec3& normal)>;

inline LightFunction EvenLight(const Vec3& color) {
    return [color](const Vec3&, const Vec3&) { return color; };
}

/// What covers a surface; an effector's name will do for one. An empty name on a wall leaves the wall out.
struct SSkin {
    SSkin(const char* effector = "", float tile = 0) : effector(effector), tile(tile) {}
    SSkin(std::string effector, float tile = 0) : effector(std::move(effector)), tile(tile) {}

    std::string effector;
    /// The length of one repeat of the texture. With 0 it covers a quad or a patch once, and shows one
    /// texel a unit on walls and blocks.
    float tile;
    int flags = 0;  ///< of the texture info
};

/// A skin through which the effector's sky box is seen.
inline SSkin Sky(std::string effector) {
    SSkin skin(std::move(effector));
    skin.flags = SLevelFile::kSkyFlag;
    return skin;
}

/// A parallelogram as seen from its front: the bottom left corner, and the two edges from there.
struct SQuad {
    Vec3 corner, right, up;
};

/// An upright rectangle that looks along `normal`. A horizontal one has its top edge towards +x.
SQuad QuadFacing(const Vec3& centre, Vec3 normal, float width, float height);
/// One side of a box, seen from outside or from inside.
SQuad BoxSide(const SBox& box, int side, bool fromInside);

struct SShape {
    struct SStyle {
        int number;
        LightFunction light;  ///< what the style adds when its colour is white
    };

    /// A point of a quad or a patch, with its normal and texture coordinates; u runs right and v up, 0 to 1.
    SLevelFile::SVertex At(float u, float v) const;
    SBox Bounds() const;

    // Set these on what CShapes returns.
    SColor8 color{255, 255, 255, 255};  ///< a quad's vertex colour
    bool lightmapped = true;            ///< false: no lightmap even in a lit level
    LightFunction light;                ///< in place of the level's light
    std::vector<SStyle> styles;
    int fineCells = 0;  ///< gives a quad a second geometry of this many cells each way

    SSkin skin;
    SLevelFile::SSurface record;  ///< the fields that need no knowledge of the whole level
    std::vector<SLevelFile::SVertex> vertices;
    std::vector<int> indices;
};

/// A list of shapes: the world's, or a sub-model's. What is returned stays valid.
class CShapes {
public:
    SShape& AddQuad(const SSkin& skin, const SQuad& quad);
    /// A quad whose texture is aligned with the world, so that it goes on across neighbouring walls.
    SShape& AddWall(const SSkin& skin, const SQuad& quad);
    /// Six walls that face outwards. In the world a block casts shadows, but it hides no room.
    void AddBlock(const SSkin& skin, const SBox& box);

    /// Quadratic Bezier control points, `width` to a row; both counts are odd. Seen from the front, a row
    /// runs from left to right and the first row is the bottom one.
    SShape& AddPatch(const SSkin& skin, int width, const std::vector<Vec3>& points);
    /// Triangles, clockwise from the front. Texture coordinates count in repeats; there is no lightmap.
    SShape& AddMesh(const SSkin& skin, std::vector<SLevelFile::SVertex> vertices, std::vector<int> indices);
    /// Places an effector's client effect. Colour, normal and light styles matter to a flare.
    SShape& AddEffect(const std::string& effector, const Vec3& origin, const Vec3& color = {1, 1, 1},
                      const Vec3& normal = {0, 0, -1}, int style = 0, int linkedStyle = 0);

    const std::deque<SShape>& Shapes() const { return mShapes; }
    const std::vector<SBox>& Blocks() const { return mBlocks; }

private:
    SShape& Add(const SSkin& skin, SLevelFile::EDrawType type);

    std::deque<SShape> mShapes;
    std::vector<SBox> mBlocks;
};

}  // namespace content
