#pragma once

// What the files of the layer compiler share.

#include "effectors/compiler/Statements.h"

inline constexpr const char* kMissingParameters = "missing parameters for %s in Effector '%s' (Skipping)\n";

/// The blend and depth bits of a state word, while a Layer block is being read.
struct SLayerBlend {
    uint32_t mSource = 0;
    uint32_t mDestination = 0;
    uint32_t mDepthBits = GS_DEPTH_WRITE;
};

/// A Layer block being read. What depends on several keywords is collected here and applied at the end.
struct SLayerBlock {
    SEffector& mEffector;
    SEfLayer& mLayer;
    int mIndex;

    char mMap[128] = "";
    EStageTexType mTexType = EST_Base;
    bool mNoMipmaps = false;
    uint32_t mBumpChannel = 0;  ///< a load flag
    uint32_t mAlphaTest = 0;
    uint32_t mDepthFunc = 0;
    uint32_t mClamp = 0;
    SLayerBlend mBlend = {};
    SLayerBlend mNoPortalBlend = {};

    /// The stage that the block describes; merging fills the others.
    SEfStage& mfStage() const { return mLayer.mStages[0]; }
    const char* mfName() const { return mEffector.mName; }
};

// The keywords that choose a generator.
void CompileRGBGen(SLayerBlock& block, const SStatement& statement);
void CompileAlphaGen(SLayerBlock& block, const SStatement& statement);
void CompileTexGen(SLayerBlock& block, const SStatement& statement);

/// Gives the stage its texture, once the layer has its state word. False when the layer must be dropped.
bool LoadLayerTexture(const SLayerBlock& block);
