#pragma once

// A layer is one pass of an effector. Layers are plain data: zero-filled, then moved and copied bytewise.

#include "lumra/MathTypes.h"
#include "lumra/RenderState.h"

class CTexProcedure;
struct CCObject;
struct STexPic;

enum EWaveType : int {
    EWF_None,
    EWF_Sin,
    EWF_Square,
    EWF_Triangle,
    EWF_SawTooth,
    EWF_InverseSawTooth,
    EWF_Hill,
    EWF_InverseHill,
};

/// level + amp x f(phase + time x freq), where f has the period 1.
struct SWaveForm {
    int eType;  ///< EWaveType
    float mLevel;
    float mAmp;
    float mPhase;
    float mFreq;
    int mClamp;  ///< nonzero: stop at the end of the first period
};
static_assert(sizeof(SWaveForm) == 24);

enum ETexModType : int {
    ETM_None,  ///< ends a stage's list
    ETM_Transform,
    ETM_Turbulence,
    ETM_Scroll,
    ETM_ConstScroll,
    ETM_Scale,
    ETM_Stretch,
    ETM_Rotate,
};

/// A modifier of texture coordinates.
struct SEfTexMod {
    int eModType;     ///< ETexModType
    SWaveForm mWave;  ///< Turbulence, Stretch
    Vec3 mVecsU;      ///< Transform
    Vec3 mVecsV;
    float mUV[2];  ///< Scale, Scroll; Rotate has its degrees per second in the first
};
static_assert(sizeof(SEfTexMod) == 60);

enum EColorOp : int {
    ECO_None = 0,
    ECO_Modulate = 1,
    ECO_Modulate2X = 2,
    ECO_Modulate4X = 3,
    ECO_BlendDiffuseAlpha = 4,
    ECO_Add = 6,
    ECO_AddSigned = 7,
    ECO_AddSigned2X = 8,
    ECO_BumpEnvMap = 9,
    ECO_SelectArg1 = 10,
};

enum EGenTC : int {
    ETC_None,
    ETC_Lightmap,
    ETC_Base,
    ETC_Environment,
    ETC_SphereMap,
    ETC_SphereMapEnvironment,
    ETC_InPlace,  ///< the elements write straight into the stage's array
};

enum EStageTexType : int { EST_Base, EST_Bump, EST_Env };

/// Laid out as a TUArray of char, but shared by every copy of its stage.
struct SSharedText {
    char* mData;
    int ArrayNum;
    int ArrayMax;
};

inline constexpr int MAX_TEX_MODS = 4;

/// One texture of a layer.
struct SEfStage {
    STexPic* mTexture;  ///< of a sequence, the current frame
    CTexProcedure* mProcedure;
    STexPic* mSeqFirst;
    SSharedText mSeqName;
    int mSeqRandom;
    int mSeqFrames;
    int mSeqLoop;
    float mSeqTime;  ///< seconds per frame; 0 without a sequence
    int eColorOp;    ///< EColorOp
    int eGenTC;      ///< EGenTC
    SEfTexMod mTexMods[MAX_TEX_MODS];
    int eTexType;  ///< EStageTexType
    int mIsLightmap;
    int mForceOpaque;

    bool mfHasSequence() const { return mSeqTime != 0 && mSeqFirst; }
    /// Of a frame from 0 on; NULL past the end of a sequence that does not loop.
    STexPic* mfFrameTexture(int frame) const;

    /// Shows the frame for the object's age on the event clock, plus `frameOffset`. Past the end of a
    /// sequence that does not loop, the stage has no texture and the object is marked ended.
    void mfStepSequence(CCObject* object, int frameOffset);
};
LUMRA_PIN_SIZE(SEfStage, 300);

enum ERGBGen : int {
    ERGB_Identity = 0,
    ERGB_Object = 1,
    ERGB_OneMinusObject = 2,
    ERGB_FromClient = 3,
    ERGB_OneMinusFromClient = 4,
    ERGB_Wave = 5,
    ERGB_LightingDiffuse = 6,
    ERGB_FogBlend = 7,  ///< this and the next two are for the layers that the batch start adds
    ERGB_FogModulate = 8,
    ERGB_FogAdd = 9,
    ERGB_Fixed = 10,
    ERGB_LightingDiffuseSpecular = 11,
    ERGB_DynLightingDiffuse = 12,
};

enum EAlphaGen : int {
    EAG_Identity = 0,
    EAG_Object = 1,
    EAG_OneMinusObject = 2,
    EAG_FromClient = 3,
    EAG_OneMinusFromClient = 4,
    EAG_LightingSpecular = 5,
    EAG_Wave = 6,
    EAG_Portal = 7,
    EAG_FogBlend = 8,  ///< this and the next two keep the alpha of the fog colour generator
    EAG_FogModulate = 9,
    EAG_FogAdd = 10,
    EAG_Fixed = 11,
    EAG_DynLightingSpecular = 12,
    EAG_VertDecay = 13,
    EAG_TimeDecay = 14,
};

/// What fog takes away from a blended layer.
enum EFogAdjust : int { EFA_None, EFA_RGB, EFA_RGBA, EFA_Alpha };

struct SEfDecay {
    uint8_t mStart;
    uint8_t mEnd;
    uint16_t mCount;
};

inline constexpr int MAX_STAGES = 3;

struct SEfLayer {
    SEfStage mStages[MAX_STAGES];  ///< the first is the layer's own; merging fills the others
    SWaveForm mRGBWave;
    int eRGBGen;  ///< ERGBGen
    SWaveForm mAlphaWave;
    int eAlphaGen;   ///< EAlphaGen
    SColor8 mColor;  ///< of Fixed, in the plug-in's vertex colour order
    SEfDecay mDecay;
    uint32_t mState;
    uint32_t mStateNoPortal;
    union {
        float mCloudsDepth;  ///< sky layers
        int eFogAdjust;      ///< all others: EFogAdjust
    };
    float mCloudsSize;
    union {
        float mCloudsSpeed;  ///< sky layers
        int mIsFogLayer;     ///< the layers that the batch start adds in a fog volume
    };

    bool mfHasBlend() const { return mState & GS_BLEND_MASK; }
};
LUMRA_PIN_SIZE(SEfLayer, 984);

/// Draws one layer of the open batch.
using FDrawLayer = void (*)(SEfLayer* layer);

/// The draw routines of CRender3D::mfGetDrawFunc.
enum EDrawIndex : int {
    EDF_Default,
    EDF_Portal,
    EDF_Commands,  ///< strips and fans
    EDF_Sky,       ///< draws nothing: the sky has a pass of its own
    EDF_Screen,
    EDF_AnimBlend,
};
