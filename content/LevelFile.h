#pragma once

// A level file record by record (docs/file-formats.md). CLevelBuilder fills one in; a test may then change
// any field, for nothing is checked here.

#include <array>

#include "content/Box.h"
#include "content/Members.h"

namespace content {

inline constexpr int kLightmapSize = 128;

struct SLevelFile {
    enum EDrawType { kFace = 1, kPatch, kMesh, kEffect };
    static constexpr int kSkyFlag = 0x4;
    static constexpr int kSolid = 0x1;
    static constexpr int kSoundEnvironment = 0x40000;

    struct STexInfo {
        std::string name;
        int flags = 0;
        std::array<float, 4> s{1, 0, 0, 0}, t{0, 1, 0, 0};
    };
    struct SStyleRect {
        int style, x, y, width, height, offset;
    };
    struct SPlane {
        Vec3 normal;
        float dist;
        int type;
    };
    struct SBrushSide {
        int plane, texInfo;
    };
    struct SBrush {
        int firstSide, numSides, contents;
    };
    struct SFog {
        std::string name;
        int brush;
    };
    struct SGeometry {
        int firstVertex = 0, numVertices = 0, firstIndex = 0, numIndices = 0;
    };
    struct SSurface {
        int texInfo = 0, fog = -1, drawType = kFace;
        SGeometry geometry, fineGeometry;
        int lightmap = -1;
        Vec3 origin{}, mins{}, maxs{}, normal{};
        int numStyles = 0, firstStyle = 0;
        int keepTexCoords = 0, plane = 0, width = 0, height = 0;
    };
    struct SVertex {
        Vec3 position{};
        STexCoord texture{}, lightmap{};
        Vec3 normal{};
        SColor8 color{255, 255, 255, 255};
    };
    struct SSubModel {
        SBox box;
        Vec3 origin{};
        int headNode = 0, firstSurface = 0, numSurfaces = 0;
    };
    struct SLeaf {
        int cluster = -1, area = 0;
        SBox box;
        int firstFace = 0, numFaces = 0, firstBrush = 0, numBrushes = 0, contents = 0;
    };
    struct SNode {
        int plane = 0;
        int children[2] = {};  ///< front, back; leaf n is -(n + 1)
        SBox box;
    };
    /// The clusters that one cluster can see and hear.
    struct SCluster {
        std::vector<int> visible, audible;
    };

    Members ToMembers() const;
    Bytes Build(ECompression compression = ECompression::Stored) const {
        return PackMembers(ToMembers(), compression);
    }

    /// These return the number of an equal record, which they append if there is none.
    int FindTexInfo(const std::string& name, int flags = 0);
    int FindPlane(const Vec3& normal, float dist);
    /// Appends a brush of six sides and returns its number.
    int AddBoxBrush(const SBox& box, int contents, int texInfo = -1);

    int version = 51;
    std::vector<STexInfo> texInfos;
    Bytes lighting;  ///< pages of 128 x 128 x RGB
    std::vector<SStyleRect> styleRects;
    Bytes styleData;
    std::vector<SPlane> planes;
    std::vector<SBrushSide> brushSides;
    std::vector<SBrush> brushes;
    std::vector<SFog> fogs;
    std::vector<SSurface> surfaces;
    std::vector<int> indices;
    std::vector<SVertex> vertices;
    std::vector<int> leafFaces;
    std::vector<SSubModel> subModels;
    std::vector<int> leafBrushes;
    std::vector<SLeaf> leaves;
    std::vector<SNode> nodes;
    std::vector<SCluster> clusters;  ///< none: no visibility data
    std::vector<std::array<uint8_t, 8>> gridPoints;
    Bytes objects;

private:
    std::map<std::array<float, 4>, int> mPlaneNumbers;
};

}  // namespace content
