#pragma once

// How the script compiler makes client effects. The elements live above it, in the front end, which
// defines these calls (frontend/elements/ClientEffects.cpp). Every element is deleted with mfDelete.

#include "lumra/MathTypes.h"

class CRendElement;
struct SEffector;
struct SOrient;
struct SParticleSprayInfo;  // "lumra/ParticleSpray.h"

/// A new element and the record inside it that the script fills. Both are NULL, reported, when memory ran
/// out.
template <class Params>
struct TNewEffect {
    CRendElement* mElement = nullptr;
    Params* mParams = nullptr;
};

// Blended polygons

inline constexpr int MAX_BLEND_ORIENTS = 16;

/// Bits that scripts set in a blend's element flags. Only the host reads them.
enum EBlendFlag : int {
    BLENDF_TRACE = 0x10000,
    BLENDF_FIRST_ORIENT = 0x20000,
};

enum EBlendStyle : int {
    EBS_None,
    EBS_Decay,
};

struct SPolyBlendParams {
    float mWidth;  ///< half extent; 0 means 10, and a negative one keeps its size on screen
    float mHeight;
    int mNumOrients;  ///< one quad each
    SOrient* mOrients[MAX_BLEND_ORIENTS];
    EBlendStyle mColorStyle;
    EBlendStyle mAlphaStyle;
    int mBeam;         ///< 1: stretch from the object's previous origin to its origin
    float mColorTime;  ///< seconds; also the life of the element, 0 for ever
    float mAlphaTime;
    float mColorStart, mColorEnd;
    float mAlphaStart, mAlphaEnd;
};

/// Every parameter starts at 0.
TNewEffect<SPolyBlendParams> NewPolyBlend();
TNewEffect<SPolyBlendParams> NewAnimPolyBlend();

// Flare prototypes

enum EFlareColorMode : int {
    EFC_Identity,
    EFC_Fixed,
    EFC_Poly,
    EFC_LightStyle,
};

enum EFlareEmitType : int {
    EFE_Poly,   ///< shines from the front of its surface only
    EFE_Point,  ///< shines to every side
};

struct SFlareParams {
    SEffector* mCorona;  ///< its client effect draws the flare
    EFlareColorMode mColorMode;
    float mColorScale;
    SColorF mFixedColor;
    int mLightStyle;
    float mOffset;
    EFlareEmitType mEmitType;
};

/// The colour scale starts at 1, everything else at 0.
TNewEffect<SFlareParams> NewFlareProp();

// Particle sprays

/// A spray with the default parameters and no particles yet.
TNewEffect<SParticleSprayInfo> NewParticleSpray();
/// Ends a spray's block: brings its counts into range (so store what the script says) and makes its pools.
void FinishParticleSpray(CRendElement* spray);

// Trees

enum class ETreeParam {
    LeafSize,
    BranchSize,
    Fullness,
    Depth,
    Spread,
    Balance,
    Twist,
    Scale,
    TreeDepth,  ///< an integer: the value is truncated
    Character,  ///< likewise
};

/// A tree with the default parameters, not grown yet; NULL, reported, when memory ran out.
CRendElement* NewTree();
void SetTreeBark(CRendElement* tree, SEffector* bark);
void SetTreeLeaves(CRendElement* tree, SEffector* leaves);
void SetTreeParam(CRendElement* tree, ETreeParam param, float value);
/// Ends a tree's block: grows it.
void BuildTree(CRendElement* tree);
