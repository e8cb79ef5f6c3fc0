// Fog volumes: a box from a brush, and everything else from an effector.

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Bounds.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"
#include "models/level/LevelLoad.h"

namespace {

constexpr size_t kFogSize = 72;
constexpr int kBoxSides = 6;
constexpr unsigned kFogRequestFlags = 0x400;
/// The fog texture spans this many fog distances.
constexpr float kFogTextureRange = 8.0f;

bool sCheckBrush(const CModelBsp& level, int brush) {
    if (!IsIndex(brush, level.mNumBrushes)) {
        gLog->mfError("CModelBsp::mfLoadFog: fog brushNumber out of range (%d) in resource <%s>", brush,
                      level.mName);
        return false;
    }
    const int firstSide = level.mBrushes[brush].mFirstSide;
    if (IsRange(firstSide, kBoxSides, level.mNumBrushSides)) return true;
    gLog->mfError("CModelBsp::mfLoadFog: fog brush sideNumber out of range (%d) in resource <%s>", firstSide,
                  level.mName);
    return false;
}

/// A brush begins with its six axial sides: -x, +x, -y, +y, -z, +z.
void sSetBox(SFogVolume& fog, const SWorldBrushSide* sides) {
    for (int axis = 0; axis < 3; axis++) {
        fog.mMins[axis] = -sides[2 * axis].mPlane->dist;
        fog.mMaxs[axis] = sides[2 * axis + 1].mPlane->dist;
    }
}

/// The fog looked up in the fog texture spans twice the effector's distance: levels are tuned to that.
/// Only the volume's copy is doubled, so that every volume and every load of a level fogs alike.
float sScaleFor(SFogVolume& fog) {
    const float distance = fog.mFogDensity > 1.0f ? fog.mFogDensity : 1.0f;
    if (!r_FogNoTess.mInt) return fog.mFogAxis ? 2.0f / (distance * distance) : 1.0f / distance;

    fog.mFogDensity = 2.0f * distance;
    if (fog.mFogGen.eType) {
        fog.mFogGen.mLevel *= 2.0f;
        fog.mFogGen.mAmp *= 2.0f;
    }
    return 1.0f / (fog.mFogDensity * kFogTextureRange);
}

void sSetParameters(SFogVolume& fog, const SEffector& ef) {
    fog.mFogColor = ef.mFogColor;
    fog.mColor = {ClampToByte(ef.mFogColor.r * 255), ClampToByte(ef.mFogColor.g * 255),
                  ClampToByte(ef.mFogColor.b * 255), 255};
    fog.mFogAxis = ef.mFogAxis;
    fog.mFogDensity = ef.mFogDensity;
    fog.mFogGen = ef.mFogGen;
    fog.mScale = sScaleFor(fog);
    if (fog.mFogAxis == 0) return;
    fog.mNormal = {0, 0, fog.mFogAxis > 0 ? -1.0f : 1.0f};
    fog.mDist = fog.mFogAxis > 0 ? -fog.mMaxs.z : fog.mMins.z;
}

}  // namespace

void CModelBsp::mfLoadFog(SLevelLoad& load) {
    if (r_NoFog.mInt) return;
    auto [in, count] = load.mfTable("SFog", kFogSize, "CModelBsp::mfLoadFog");
    if (count == 0 || !load.mfAllocate(mFogs, count + 1)) return;
    mNumFogs = count + 1;

    for (SFogVolume& fog : mFogs.mfFirst(mNumFogs).subspan(1)) {
        char name[sizeof(SEffector::mName)];
        in.Text(name);
        const int brush = in.I32();
        in.Skip(sizeof(int32_t));

        // Until it proves sound, the volume holds nothing.
        fog.mBrush = -1;
        fog.mMins = SBounds().mMins;
        fog.mMaxs = SBounds().mMaxs;
        if (!sCheckBrush(*this, brush)) continue;
        SEffector* ef = gRenderer->mfEfForName(name, LIGHTMAP_NONE, EET_World, kFogRequestFlags);
        if (!ef) continue;

        fog.mBrush = brush;
        sSetBox(fog, &mBrushSides[mBrushes[brush].mFirstSide]);
        sSetParameters(fog, *ef);
    }
}
