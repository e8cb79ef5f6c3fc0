/*
 * Does the export steps on either side of the renderer's construction: services, square-root table
 * and data pack come first, the host's table pointers last, even when construction was refused.
 */
#include "pipeline/PluginExport.h"

#include "effectors/EffectorStore.h"
#include "foundation/FastSqrt.h"
#include "foundation/Platform.h"
#include "foundation/Random.h"
#include "foundation/resources/DataPack.h"
#include "frontend/TextureTable.h"
#include "models/ModelRegistry.h"
#include "pipeline/textures/TextureNames.h"

void BeginExport(const SEngineInterface& engine) {
    ImportServices(engine);
    BuildSqrtTable();
    MountDataPack("../Data");
}

void FinishExport(SEngineInterface& engine, const SPluginKind& kind) {
    gRenderType = kind.renderType;
    gSwapRB = kind.swapRedAndBlue;
    gTextures[0] = nullptr;
    NoteTextureName(0);
    gNumTextures = 0;

    engine.mfModelIndexForName = ModelIndexForName;
    // The host gets the addresses of the array's pointer and count, so it sees later changes to
    // both.
    engine.mModels = &gModels.mData;
    engine.mNumModels = &gModels.mnUse;
    engine.mTextures = gTextures;
    engine.mEffectors = &gEffectors.mData;
    engine.mEffectorsNum = &gEffectors.mnUse;

    SeedRandom(ReadMilliseconds());
}
