// From a name to an effector: find it, copy it for another lightmap, compile it, or make one up.

#include <memory>
#include <utility>

#include "effectors/EffectorNames.h"
#include "effectors/EffectorStore.h"
#include "effectors/Lightmaps.h"
#include "effectors/TextureRequests.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "foundation/Text.h"
#include "foundation/Tokenizer.h"

namespace {

/// Far more than any real chain of coronas and tree parts, and little enough for the stack.
constexpr int kMaxCompileDepth = 32;
constexpr const char* kBumpSuffix = "_bump";

struct SSearchResult {
    SEffector* mMatch = nullptr;
    /// The same effector, compiled for another lightmap.
    const SEffector* mOtherLightmap = nullptr;
    int mFreeId = -1;
};

/// The highest ordinary id that is free, as a walk up through the table would find last; -1 for none.
int sHighestFreeId() {
    if (gEffectorNames.mfCount() == gNumEffectors) return -1;
    int id = gNumEffectors - 1;
    while (id >= 0 && gEffectors[id]) --id;
    return id;
}

/// Looks at the namesakes in id order, as a walk through the whole store would.
SSearchResult sSearch(std::string_view name, int lightmapIndex, int type) {
    SSearchResult result;
    const uint32_t hash = CEffectorNames::mfHash(name);
    for (int id = gEffectorNames.mfFirst(hash); id != CEffectorNames::kNone; id = gEffectorNames.mfNext(id)) {
        SEffector* ef = gEffectors[id];
        if (!ef) continue;
        const bool fitsLightmap = ef->mLightmapIndex == lightmapIndex || ef->mLightmapIndex == LIGHTMAP_ANY;
        const bool matches = gEditorMode || gNoRender || (ef->eType == type && fitsLightmap);
        const bool otherLightmap =
            !matches && !result.mOtherLightmap && ef->eType == type && ef->mLightmapIndex >= 0;
        // The names of the other variants need no comparing.
        if (!(matches || otherLightmap) || !EqualNoCase(ef->mName, name)) continue;
        if (matches) return {ef, result.mOtherLightmap};
        result.mOtherLightmap = ef;
    }
    result.mFreeId = sHighestFreeId();
    return result;
}

int sValidLightmapIndex(int index) {
    const bool valid = index >= LIGHTMAP_WHITE && index < gNumLightmaps && index < MAX_LIGHTMAPS;
    return valid ? index : LIGHTMAP_NONE;
}

STexPic* sLightmapTexture(int index) {
    if (index == LIGHTMAP_NONE) return nullptr;
    return index == LIGHTMAP_WHITE ? gRenderer->mWhiteTexture : gLightmapTextures[index];
}

void sReplaceLightmap(SEffector& ef, int index) {
    if (index == LIGHTMAP_NONE && ef.eType == EET_World && !gNoRender) {
        gLog->mfMessage(
            LOG_WARNING,
            "$Lightmap specified in '%s', no lightmap found in Level file (probably need to re-BSP)\n",
            ef.mName);
    }
    STexPic* texture = sLightmapTexture(index);
    ef.mLightmapIndex = index;
    ef.mLightmap = texture ? texture : gRenderer->mWhiteTexture;
    for (SEfLayer& layer : ef.mLayers) {
        for (SEfStage& stage : layer.mStages) {
            if (stage.mIsLightmap) stage.mTexture = ef.mLightmap;
        }
    }
}

void sBuildDefault(SEffector& ef, const char* textureName) {
    ef.mFlags |= EF_DEFAULT;
    // The state word stays 0: unlike a scripted layer, a default does not write depth.
    ef.mLayers.Resize(1);
    SEfLayer& layer = ef.mLayers(0);
    if (ef.eType == EET_Model && ef.mLightmapIndex == LIGHTMAP_NONE) {
        layer.eRGBGen = ERGB_LightingDiffuse;
        ef.mFlags |= EF_LIGHTING;
    }
    if (ef.mRequestFlags & kTranslucentDefault) {
        layer.mState = GS_BLEND_ALPHA;
        layer.eRGBGen = ERGB_Fixed;
        layer.eAlphaGen = EAG_Fixed;
        layer.mColor = {255, 255, 255, 127};
    }
    const uint32_t loadFlags = ef.eType == EET_World ? 0 : kWithoutMips;
    layer.mStages[0].mTexture =
        gRenderer->mfLoadTexture(textureName, loadFlags, static_cast<int>(layer.mState));
    CEffector::mfFinalize(&ef);
}

/// While it lives, the tokenizer's reports name the effector being compiled.
class CCompileScope {
public:
    CCompileScope(const char* name, int& depth) : mDepth(++depth) {
        FormatText(mContext, "Effector '%s' script error!\n", name);
        mOuterContext = std::exchange(gParseErrorContext, mContext);
    }
    CCompileScope(const CCompileScope&) = delete;
    ~CCompileScope() {
        gParseErrorContext = mOuterContext;
        --mDepth;
    }

private:
    int& mDepth;
    const char* mOuterContext;
    char mContext[128];
};

}  // namespace

SEffector* CEffector::mfLoadEffector(const char* name, SEffector* ef) try {
    std::unique_ptr<char[]> body;
    if (DeviceHasBump() && !EndsWithNoCase(name, kBumpSuffix)) {
        char bumpName[2 * sizeof(SEffector::mName)];
        if (FormatText(bumpName, "%s%s", name, kBumpSuffix)) body.reset(mfGetScript(bumpName));
    }
    if (!body) body.reset(mfGetScript(name));
    if (!body) return nullptr;

    if (mCompileDepth == kMaxCompileDepth) {
        gLog->mfMessage(LOG_WARNING, "Effector '%s' is nested too deeply (skipping)\n", name);
        return nullptr;
    }
    const CCompileScope scope(ef->mName, mCompileDepth);
    return mfCompile(ef, body.get());
} catch (...) {
    ReportAndRethrow("CEffector::mfLoadEffector");
}

SEffector* CEffector::mfForName(const char* name, int lightmapIndex, int type, unsigned flags) try {
    if (!name) return gDefaultEffector;
    lightmapIndex = sValidLightmapIndex(lightmapIndex);
    char keptName[sizeof(SEffector::mName)];
    CopyText(keptName, name);

    const SSearchResult found = sSearch(keptName, lightmapIndex, type);
    if (found.mMatch) return found.mMatch;
    if (found.mOtherLightmap) {
        SEffector* twin = mfDuplicate(found.mOtherLightmap);
        if (twin && twin->mLightmap) sReplaceLightmap(*twin, lightmapIndex);
        return twin ? twin : gDefaultEffector;
    }

    char operation[sizeof keptName + 32];
    FormatText(operation, "compiling Effector '%s'", keptName);
    // Without memory for all of it, the effector is the default instead, made in a record of its own: the
    // one that the compile left may be half built.
    int id = found.mFreeId;
    for (bool scripted = true;; scripted = false) {
        SEffector* ef = mfAlloc(type, id);
        if (!ef) return gDefaultEffector;
        id = ef->mId;
        mfName(*ef, keptName);
        ef->mLightmapIndex = lightmapIndex;
        ef->mLightmap = sLightmapTexture(lightmapIndex);
        ef->mRequestFlags = flags;
        const bool built = CatchRefusal(operation, [&] {
            if (!scripted || !mfLoadEffector(name, ef)) sBuildDefault(*ef, name);
        });
        if (built) return ef;
        mfDestroy(ef);
        if (!scripted) return gDefaultEffector;
    }
} catch (...) {
    ReportAndRethrow("CEffector::mfForName");
}
