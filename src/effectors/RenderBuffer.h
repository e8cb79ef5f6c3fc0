#pragma once

#include "PluginConfig.h"
#include "lumra/EffectorLayer.h"

class CRendElement;
struct SEffector;
struct SFogVolume;

/// A position or direction, padded to 16 bytes.
struct SRBVector {
    Vec3 v;
    /// Of a position: nonzero on an edge that deforms leave alone.
    uint32_t word;
};

inline constexpr int NUM_BUMP_ARRAYS = 8;

/// The open batch: elements fill it, the evaluators shape it, the back end draws it.
/// The arrays exist while the device is open. A batch stays below both capacities, so the last vertex
/// and the last index are never written.
struct SRenderBuffer {
    int mMaxVerts;
    int mMaxTris;
    int mFenceRingSize;  ///< slots of the fast-memory ring; 0 without one

    // Set by the batch start.
    SEffector* mEffector;
    SEfLayer* mLayers;  ///< the effector's own, or copies followed by fog layers
    int mNumLayers;
    int mFogNum;  ///< 0 outside fog
    SFogVolume* mFog;
    int mVertFormat;              ///< EVertexFormat
    STexCoord* mFillTexCoords;    ///< where elements write base coordinates
    STexCoord* mFillLMTexCoords;  ///< and lightmap coordinates

    // Written by the elements.
    int mNumVerts;
    int mNumIndices;
    uint32_t mDLightMask;  ///< the lights that reach any element of the batch
    RBIndex* mIndices;
    SRBVector* mVerts;
    SRBVector* mNormals;
    STexCoord* mSrcTexCoords;
    STexCoord* mSrcLMTexCoords;
    SColor8* mSrcColors;      ///< red, green, blue, alpha in both plug-ins
    const int16_t* mCmds;     ///< a count (strip > 0, fan < 0, end 0), that many vertex numbers, and so on
    CRendElement* mSelfDraw;  ///< draws itself in place of the arrays

    // Written for each layer by the evaluators and the back end.
    SColor8* mColors;  ///< in the plug-in's vertex colour order
    STexCoord* mTexCoords[MAX_STAGES];
    float* mFogAmounts;
    SRBVector* mBumpArrays[NUM_BUMP_ARRAYS];  ///< only with RFT_BUMP_DOT3
    int mFogApplied;                          ///< the colours hold the fog already
    int mSingleLayer;                         ///< the streams were set once for the whole batch

    int mfMaxIndices() const { return 3 * mMaxTris; }
    bool mfHasRoom(int numVerts, int numIndices) const {
        return numVerts < mMaxVerts - mNumVerts && numIndices < mfMaxIndices() - mNumIndices;
    }
};

inline SRenderBuffer gRB;
