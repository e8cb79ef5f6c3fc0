#include "models/level/LevelSky.h"

#include "effectors/EffectorStore.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"
#include "models/level/BorrowedEffector.h"
#include "models/level/LevelLoad.h"

namespace {

void sResetSky() {
    gSkyEffector = nullptr;
    gEffectorSystem.mSky.mBoxTextures[0] = nullptr;
    gEffectorSystem.mSky.mBorderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    gEffectorSystem.mLightning.mMap[0] = '\0';
}

/// The sky's settings are a side effect of compiling its effector. For one that exists already, a
/// second copy is compiled under another type and thrown away. False where lookups ignore the type.
bool sCompileAgain(const char* name) {
    CBorrowedEffector twin(name, EET_General);
    const bool compiled = twin.mfIsNew();
    twin.mfDiscard();
    return compiled;
}

/// The effector, if it has a sky box.
SEffector* sFetchSky(const char* name, const SSkyState& lastSky, const SLightning& lastLightning) {
    CBorrowedEffector sky(name, EET_World);
    if (!sky.mfIsNew() && sky.mfGet() && (sky.mfGet()->mFlags & EF_SKY) && !sCompileAgain(name)) {
        gEffectorSystem.mSky = lastSky;
        gEffectorSystem.mLightning = lastLightning;
    }
    if (!gEffectorSystem.mSky.mBoxTextures[0]) sky.mfDiscard();
    return sky.mfGet();
}

}  // namespace

void PrepareSky(CModelBsp& level) {
    const SSkyState lastSky = gEffectorSystem.mSky;
    const SLightning lastLightning = gEffectorSystem.mLightning;
    sResetSky();

    for (SWorldSurface& surface : level.mfSurfaces()) {
        SWorldTexInfo& info = *surface.mTexInfo;
        if (!(info.mFlags & TEXINFO_SKY)) continue;
        if (!gSkyEffector) gSkyEffector = sFetchSky(info.mName, lastSky, lastLightning);
        if (!gSkyEffector) {
            info.mFlags &= ~TEXINFO_SKY;
            continue;
        }
        info.mEffector = gSkyEffector;
        surface.mEffector = nullptr;
        surface.mNumLightStyles = 0;
        ReleaseSurfaceElement(surface);
    }
}

void PrepareLightning() {
    SLightning& lightning = gEffectorSystem.mLightning;
    const bool named = gSkyEffector && lightning.mMap[0];
    lightning.mEffector =
        named ? gRenderer->mfEfForName(lightning.mMap, LIGHTMAP_NONE, EET_World, 0) : nullptr;
}
