#pragma once

// A level in memory. The renderer draws from these records and the host collides against them.
// Every index and pointer was checked when the level was read, so frame code can trust them.

#include <span>

#include "lumra/Effector.h"
#include "lumra/Model.h"
#include "lumra/PatchCollide.h"

struct CCObject;
class CRendElement;
struct SLevelLoad;

/// A lightmap page is this many texels square, four bytes each.
inline constexpr int LIGHTMAP_SIZE = 128;
inline constexpr int LIGHTMAP_BYTES = LIGHTMAP_SIZE * LIGHTMAP_SIZE * 4;

/// Bit of SWorldTexInfo::mFlags.
inline constexpr int TEXINFO_SKY = 0x4;

struct SWorldTexInfo {
    uint32_t mReserved;
    float mS[4], mT[4];  ///< texture axes: x, y, z, offset
    int mFlags;
    char* mName;  ///< of the effector
    SEffector* mEffector;
};
LUMRA_PIN_SIZE(SWorldTexInfo, 48);
LUMRA_PIN_OFFSET(SWorldTexInfo, mFlags, 0x24);
LUMRA_PIN_OFFSET(SWorldTexInfo, mName, 0x28);
LUMRA_PIN_OFFSET(SWorldTexInfo, mEffector, 0x2c);

struct SWorldBrushSide {
    SPlane* mPlane;
    SWorldTexInfo* mTexInfo;  ///< never NULL: a side without one gets the record named "Clip"
};
LUMRA_PIN_SIZE(SWorldBrushSide, 8);

/// Bit of SWorldBrush::mContents.
inline constexpr int CONTENTS_SOUND_ENVIRONMENT = 0x40000;

struct SWorldBrush {
    int mContents;
    int mFirstSide;
    uint8_t mNumSides;
    int mSndEnvironment;
};
LUMRA_PIN_SIZE(SWorldBrush, 16);

struct SFogVolume {
    int mBrush;
    Vec3 mMins, mMaxs;
    SColor8 mColor;  ///< mFogColor as a vertex colour, alpha 255
    float mScale;    ///< distance to fog amount; the evaluators overwrite it when there is a wave
    // The fog parameters of the volume's effector.
    SColorF mFogColor;
    int mFogAxis;  ///< nonzero when the fog has a surface plane
    float mFogDensity;
    SWaveForm mFogGen;
    // The surface plane; it faces into the fog.
    Vec3 mNormal;
    float mDist;
};
LUMRA_PIN_SIZE(SFogVolume, 100);

/// What one light style adds to a part of a lightmap. The rectangle lies inside the page.
struct SLightStyleRect {
    int mStyle;   ///< 0..255
    Vec3 mColor;  ///< the style's r, g, b as last applied
    int mX, mY, mWidth, mHeight;
    const uint8_t* mData;  ///< three bytes a texel, row by row, in the colour order of the pages
    uint32_t mReserved;
};
LUMRA_PIN_SIZE(SLightStyleRect, 40);

/// Bit of SWorldSurface::mFlags: the file's texture coordinates are not in texels.
inline constexpr int SURFACE_KEEP_TEXCOORDS = 0x1;

struct SWorldSurface {
    int mViewCount;          ///< the view that last met the surface
    SEffector* mEffector;    ///< NULL: the surface is not drawn, whatever its element
    CRendElement* mElement;  ///< NULL marks a sky surface
    int mFogNum;             ///< 0: none
    int mFlags;
    SWorldTexInfo* mTexInfo;
    int mLightmap;        ///< page number; -1: none; -2: the renderer's white default
    int mNumLightStyles;  ///< 0 unless mLightmap is a page
    SLightStyleRect* mLightStyles;
    SPlane* mPlane;        ///< shared by the faces of one plane; never NULL
    CCObject* mObject;     ///< a world effect's instance, from NewTagged; the level owns it
    SWorldSurface* mNext;  ///< link of the lightmap rebuild queue

    std::span<SLightStyleRect> mfLightStyles() const { return {mLightStyles, size_t(mNumLightStyles)}; }
};
LUMRA_PIN_SIZE(SWorldSurface, 48);

/// A surface as the level file stores it. CRendElement::mfCreateObject places world effects from it.
struct SFileSurface {
    struct SGeometry {
        int32_t mFirstVertex, mNumVerts, mFirstIndex, mNumIndices;
    };

    int32_t mTexInfo;
    int32_t mFog;
    int32_t mDrawType;
    SGeometry mGeometry[2];  ///< the second, if it has indices, is a finer one for per-vertex fog
    int32_t mLightmap;
    int32_t mUnused[4];
    Vec3 mOrigin;
    union {
        Vec3 mMins;
        Vec3 mColor;  ///< of a world effect
    };
    Vec3 mMaxs;
    Vec3 mNormal;  ///< a triangle mesh has its radius in x
    int32_t mNumLightStyles;
    int32_t mFirstLightStyle;
    int32_t mKeepTexCoords;
    int32_t mPlane;
    union {
        int32_t mPatchWidth;
        int32_t mLinkedStyle;  ///< of a world effect: the style that mStyle is linked from
    };
    union {
        int32_t mPatchHeight;
        int32_t mStyle;  ///< of a world effect; unchecked
    };
};
static_assert(sizeof(SFileSurface) == 136);

/// Sub-model 0 is the world. The host makes brush models from the others.
struct SWorldModel {
    Vec3 mMins, mMaxs;
    Vec3 mOrigin;
    float mRadius;
    /// The words at these offsets of the file's record; their meaning is the host's. The builder of content/
    /// writes the head node, the first surface and the number of surfaces.
    int mHostWord36;
    uint32_t mReserved;
    int mHostWord40;
    int mHostWord44;
};
LUMRA_PIN_SIZE(SWorldModel, 56);

/// SWorldCell::mContents of every node, and of no leaf.
inline constexpr int CONTENTS_NODE = -1;

struct SWorldNode;

/// What nodes and leaves share.
struct SWorldCell {
    int mContents;
    int mVisFrame;
    Vec3 mMins, mMaxs;
    SWorldNode* mParent;

    bool mfIsNode() const { return mContents == CONTENTS_NODE; }
};

struct SWorldNode : SWorldCell {
    SPlane* mPlane;
    SWorldCell* mChildren[2];  ///< front, back
    int mChildNumbers[2];      ///< n >= 0: node n; n < 0: leaf -(n + 1)
};
LUMRA_PIN_SIZE(SWorldNode, 56);

struct SWorldLeaf : SWorldCell {
    int mCluster;  ///< -1: outside every cluster
    int mArea;
    SWorldSurface** mSurfaces;
    int mNumSurfaces;
    int16_t mHostWords[2];
    int mNumPatches;
    SPatchCollide** mPatches;
    uint32_t mReserved;

    std::span<SWorldSurface* const> mfSurfaces() const { return {mSurfaces, size_t(mNumSurfaces)}; }
};
LUMRA_PIN_SIZE(SWorldLeaf, 68);

struct SGridPoint {
    uint8_t mAmbient[3];
    uint8_t mDirected[3];
    uint8_t mLatitude, mLongitude;
};

/// An array of a level, sized once. It has the three words of a TArray, which is how the host reads it.
/// `mnUse` includes the spare records that some arrays keep for the host; the level's count does not.
template <class T>
struct TLevelArray {
    T* mData = nullptr;
    int mnUse = 0;
    int mnMax = 0;

    T& operator[](int index) const { return mData[index]; }
    std::span<T> mfFirst(int count) const { return {mData, size_t(count)}; }
};

/// A level (".llv"). It may have no nodes at all; every point then lies in a leaf of cluster -1.
class CModelBsp : public CModel {
public:
    CModelBsp();
    /// Clears `gWorld`, whichever level that is.
    ~CModelBsp();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoadModel() override;

    /// Expands one run-length-compressed row of this level's visibility data.
    virtual void mfDecompressVis(const uint8_t* packed, uint8_t* row);
    /// A point on a node's plane belongs to the back side.
    virtual SWorldLeaf* mfPointInLeaf(const Vec3& point);
    /// One bit for each cluster that can be seen from `cluster`, valid until the next call.
    /// Cluster -1, or a level without visibility data, sees everything.
    virtual const uint8_t* mfClusterPVS(int cluster);
    /// As mfClusterPVS, for the clusters that can be heard.
    virtual const uint8_t* mfClusterPHS(int cluster);

    /// Hands the lightmap pages to the back end.
    void mfBuildLightmaps();

    std::span<SWorldSurface> mfSurfaces() const { return mSurfaces.mfFirst(mNumSurfaces); }
    std::span<SWorldLeaf> mfLeafs() const { return mLeafs.mfFirst(mNumLeafs); }
    std::span<SWorldNode> mfNodes() const { return mNodes.mfFirst(mNumNodes); }
    uint8_t* mfLightmap(int page) const { return mLightmaps + size_t(page) * LIGHTMAP_BYTES; }

    /// The first fog volume that overlaps or touches the box, or 0.
    int mfFogNumForBox(const Vec3& mins, const Vec3& maxs) const {
        for (int i = 1; i < mNumFogs; i++) {
            const SFogVolume& fog = mFogs[i];
            if (mins.x <= fog.mMaxs.x && maxs.x >= fog.mMins.x && mins.y <= fog.mMaxs.y &&
                maxs.y >= fog.mMins.y && mins.z <= fog.mMaxs.z && maxs.z >= fog.mMins.z)
                return i;
        }
        return 0;
    }

    int mNumSubModels = 0;
    TLevelArray<SWorldModel> mSubModels;
    int mNumPlanes = 0;
    TLevelArray<SPlane> mPlanes;
    int mNumClusters = 0;
    int mNumLeafs = 0;
    TLevelArray<SWorldLeaf> mLeafs;
    int mNumNodes = 0;
    TLevelArray<SWorldNode> mNodes;
    int mNumTexInfo = 0;
    TLevelArray<SWorldTexInfo> mTexInfo;
    int mNumSurfaces = 0;
    TLevelArray<SWorldSurface> mSurfaces;
    int mNumLeafFaces = 0;
    TLevelArray<SWorldSurface*> mLeafFaces;
    int mNumLeafBrushes = 0;
    TLevelArray<int> mLeafBrushes;
    int mNumBrushes = 0;
    TLevelArray<SWorldBrush> mBrushes;
    int mNumBrushSides = 0;
    TLevelArray<SWorldBrushSide> mBrushSides;
    int mNumFogs = 0;  ///< 0, or the number of volumes + 1: slot 0 stands for no fog
    TLevelArray<SFogVolume> mFogs;
    TLevelArray<SLightStyleRect> mLightStyles;
    TLevelArray<uint8_t> mLightStyleData;
    int mNumAreas = 0;  ///< a view's area mask needs this many bits
    uint8_t* mVisData = nullptr;
    int mLightingSize = 0;
    int mNumLightmaps = 0;
    uint8_t* mLightmaps = nullptr;  ///< red first, or blue first with `gSwapRB`
    uint8_t* mObjects = nullptr;    ///< the host's own data
    Vec3 mGridSize{}, mGridInvSize{}, mGridOrigin{};
    int mGridBounds[3] = {};
    int mNumGridPoints = 0;               ///< 0: no light grid
    TLevelArray<SGridPoint> mGridPoints;  ///< x fastest, then y, then z; always red first

private:
    int mVisDataSize = 0;

    // The lump readers, in the order in which they run.
    void mfLoadTexinfo(SLevelLoad& load);
    void mfLoadLighting(SLevelLoad& load);
    void mfLoadLightStyles(SLevelLoad& load);
    void mfLoadPlanes(SLevelLoad& load);
    void mfLoadBrushSides(SLevelLoad& load);
    void mfLoadBrushes(SLevelLoad& load);
    void mfLoadFog(SLevelLoad& load);
    void mfLoadSurfaces(SLevelLoad& load);
    void mfLoadLeafFaces(SLevelLoad& load);
    void mfLoadBModels(SLevelLoad& load);
    void mfLoadLeafBrushes(SLevelLoad& load);
    void mfLoadLeafs(SLevelLoad& load);
    void mfLoadNodes(SLevelLoad& load);
    void mfLoadVisibility(SLevelLoad& load);
    void mfLoadLightGrid(SLevelLoad& load);
    void mfLoadObjects(SLevelLoad& load);
    void mfLoadLumps(SLevelLoad& load);

    void mfPostLoad(SLevelLoad& load);
    void mfPrepareWorld(SLevelLoad& load);
    void mfAllocFaceEdges(SLevelLoad& load);
};
LUMRA_PIN_OFFSET(CModelBsp, mNumSubModels, 304);
