#pragma once

// An effector is a compiled material: what a surface is drawn with.

#include "lumra/EffectorLayer.h"
#include "lumra/TUArray.h"

class CRendElement;
struct SLightMaterial;
struct SMaterial;
struct SSurfParams;

/// Size of the effector table; a sort key has eleven bits for the id.
inline constexpr int EFFECTOR_TABLE_SIZE = 2048;
inline constexpr int MAX_LAYERS = 32;

enum EEffectorFlag : uint32_t {
    EF_BUMP = 0x1,
    EF_AUTOPROC = 0x2,
    EF_AUTOPIC = 0x4,
    EF_DETAIL = 0x8,
    EF_CULL = 0x10,
    EF_NOBREAKABLE = 0x20,  ///< for the host
    EF_ORIENT = 0x80,
    EF_MATERIALS = 0x100,
    EF_HASLIGHTMAP = 0x200,  ///< some stage shows the lightmap
    EF_LIGHTMAPPED = 0x400,  ///< the first stage of some layer is mLightmap
    EF_LIGHTSTYLE = 0x800,
    EF_PROCEDURES = 0x1000 | 0x20000000,  ///< declares procedural textures
    EF_SUNFLARES = 0x2000,
    EF_NEEDNORMALS = 0x4000,
    EF_NODEFORMEDGES = 0x8000,
    EF_DEFAULT = 0x10000,  ///< no script was found
    EF_FALLBACK = 0x20000,
    EF_SKY = 0x40000,
    EF_NODETAIL = 0x80000,
    EF_LIGHTNING = 0x100000,
    EF_FOGONLY = 0x200000,
    EF_POLYGONOFFSET = 0x800000,
    EF_NOMIPMAPS = 0x1000000,
    EF_SCRIPTED = 0x2000000,      ///< no lightmap layer is inserted
    EF_MERGED = 0x4000000,        ///< layers were merged into texture stages
    EF_LIGHTING = 0x8000000,      ///< needs the object's light sample
    EF_DYNLIGHTING = 0x40000000,  ///< needs the dynamic lights in object space
    EF_NOSPOTS = 0x80000000,
};

enum ERenderHint : uint32_t {
    ERH_SIMPLE = 0x1,         ///< one layer without deforms, modifiers or bump
    ERH_LIGHTMAP_BASE = 0x2,  ///< one layer; lightmap and base coordinates go straight to stages 0 and 1
    ERH_BASE = 0x4,           ///< one layer; base coordinates go straight to stage 0
    ERH_FOG_OPAQUE = 0x8,     ///< sorts before the decals: fog is laid over it at equal depth
    ERH_FOG_SURFACE = 0x10,   ///< the surface of a fog volume
    ERH_TESSSIZE = 0x20,      ///< tessellated finely enough for fog per vertex
    ERH_FORCE_OPAQUE = 0x40,
};

/// Groups are drawn in this order.
enum ESort : int {
    ES_None = 0,
    ES_Portal = 1,
    ES_Sky = 2,
    ES_Opaque = 3,
    ES_Decal = 4,
    ES_SeeThrough = 5,
    ES_Banner = 6,
    ES_UnderWater = 7,
    ES_Water = 8,
    ES_Additive = 9,
    ES_FogOnly = 12,
    ES_StencilShadow = 14,
    ES_Nearest = 15,
};

enum ECull : int { ECULL_Front, ECULL_Back, ECULL_None };

/// What the elements write beside position, base coordinates and colour.
enum EVertexFormat : int {
    VFMT_LIGHTMAP = 0x1,
    VFMT_EDGE = 0x2,
    VFMT_NORMAL = 0x4,
};

/// Where base and lightmap coordinates sit in the first layers.
enum ELMLayout : int {
    ELM_BaseLightmapMerged = 1,
    ELM_LightmapBaseMerged,
    ELM_BaseThenLightmap,
    ELM_LightmapThenBase,
    ELM_OtherWithLightmap,
    ELM_Other,
    ELM_BaseOnly,
};

/// The kind of surface that an effector was asked for.
enum EEffectorType : int {
    EET_General,
    EET_World,
    EET_ClientEffect,
    EET_Model,
    EET_MotionModel,
    EET_Screen,
    EET_Copy,
    EET_Leaves,
    EET_Bark,
};

/// Lightmap numbers that name no lightmap.
inline constexpr int LIGHTMAP_NONE = -1;
inline constexpr int LIGHTMAP_WHITE = -2;
inline constexpr int LIGHTMAP_ANY = -3;  ///< the effector shows none, and so serves every number

enum ENormalSource : int { ENS_None, ENS_Front, ENS_Back, ENS_Custom, ENS_Wave, ENS_Edge, ENS_InvEdge };

enum EBumpEval : int { EBE_None, EBE_Lumra, EBE_Eye, EBE_Wave };

enum EDeformType : int { EDT_Wave = 1, EDT_Bulge, EDT_Squeeze, EDT_FromCenter };

struct SEfDeform {
    int eType;  ///< EDeformType
    SWaveForm mWave;
    float mDivisor;  ///< 1 / Div
};
static_assert(sizeof(SEfDeform) == 32);

/// Owns its two arrays and its client effect; everything else that it points at is shared.
struct SEffector final {
    uint32_t mSortKey = 0;  ///< sort group and id, placed as in a render item's key
    int eSort = 0;          ///< ESort
    int mId = 0;
    uint32_t mFlags = 0;        ///< EEffectorFlag
    uint32_t mRenderFlags = 0;  ///< ERenderHint
    int eCull = 0;              ///< ECull
    int mVertexFormat = 0;      ///< EVertexFormat
    int eLMLayout = 0;          ///< ELMLayout
    int eType = 0;              ///< EEffectorType
    char mName[64] = {};
    STexPic* mLightmap = nullptr;
    int mLightmapIndex = 0;
    uint32_t mRequestFlags = 0;
    FDrawLayer mfRenderFunc = nullptr;
    TUArray<SEfLayer> mLayers;
    TUArray<SEfDeform> mDeforms;
    STexPic* mDetail = nullptr;
    int eNormal = 0;  ///< ENormalSource
    Vec3 mNormal = {};
    SWaveForm mNormalWave = {};
    int eBumpEval = 0;  ///< EBumpEval
    SWaveForm mBumpWave = {};
    float mBumpScale = 0;
    float mBumpOffset = 0;
    SColorF mFogColor = {};
    int mFogAxis = 0;
    float mFogDensity = 0;
    SWaveForm mFogGen = {};
    CRendElement* mClientEffect = nullptr;
    int eSndEnvironment = 0;
    SMaterial* mMaterial = nullptr;
    SLightMaterial* mLightMaterial = nullptr;
    SSurfParams* mSurfParams = nullptr;  ///< editor mode only

    /// Copies every field, with arrays of its own. The client effect is still the source's: clone it. When
    /// the host refuses the arrays, they are left empty and the refusal is thrown.
    SEffector& operator=(const SEffector& source);

    /// The only slot. 0 once the client effect, or a sequence that does not loop, has run out.
    virtual int mfIsAlive(CCObject* object, float time);

    /// The texture that stands for the effector: that of the first ForceOpaque stage when there is one,
    /// else of the first stage that shows anything but a lightmap. May be NULL.
    STexPic* mfGetFirstTexture() const;
};
LUMRA_PIN_OFFSET(SEffector, mSortKey, 4);
LUMRA_PIN_OFFSET(SEffector, mName, 40);
LUMRA_PIN_OFFSET(SEffector, mLayers, 120);
LUMRA_PIN_SIZE(SEffector, 292);
