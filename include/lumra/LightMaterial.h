#pragma once

#include "lumra/MathTypes.h"

struct SLightMaterialSide {
    SColorF mAmbient = {0.2f, 0.2f, 0.2f, 1.0f};
    SColorF mDiffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    SColorF mSpecular = {0.0f, 0.0f, 0.0f, 1.0f};
    SColorF mEmission = {0.0f, 0.0f, 0.0f, 1.0f};
    float mShininess = 0.0f;
};

enum ELightMaterialSide : int { ELS_Front, ELS_Back, ELS_Both };

/// Named colours for hardware lighting. A material keeps its address until the plug-in is unloaded.
struct SLightMaterial {
    int mIndex = 0;
    char mName[64] = {};
    int eSide = ELS_Front;
    SLightMaterialSide mFront;
    SLightMaterialSide mBack;

    /// The material of that name, in any case; a new one with default colours when there is none.
    static SLightMaterial* mfAdd(const char* name);
    /// The material of that name; reports a missing one and returns NULL.
    static SLightMaterial* mfGet(const char* name);

    /// Applies the material to the device, unless it is current already.
    void mfSetCurrent();
    /// Switches hardware lighting off, when a material is current.
    static void mfClearCurrent();
};
static_assert(sizeof(SLightMaterial) == 208);
