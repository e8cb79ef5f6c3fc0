#include "host/Engine.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace host {
namespace {

constexpr double kNominalSecondsPerTick = 1e-9;

static_assert(std::endian::native == std::endian::little);

template <class T>
T sUnchanged(T value) {
    return value;
}

template <class T>
T sSwapped(T value) {
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

/// A trace's extents may be NULL, for a point.
Vec3 sExtent(const Vec3* extent) {
    return extent ? *extent : Vec3{};
}

void sOfferPaths(SEngineInterface& record) {
    record.mModelsPath = "Models";
    record.mTexturesPath = "Textures";
    record.mSystemPath = "System";
    record.mLevelsPath = "Levels";
    record.mEffectorsPath = "Effectors";
}

void sOfferByteOrder(SEngineInterface& record) {
    record.mfShortBE = sSwapped<short>;
    record.mfShortLE = sUnchanged<short>;
    record.mfLongBE = sSwapped<int>;
    record.mfLongLE = sUnchanged<int>;
    record.mfFloatBE = sSwapped<float>;
    record.mfFloatLE = sUnchanged<float>;
}

void sOfferSharedState(SEngineInterface& record, SSharedState& shared) {
    record.mDriverName = shared.mDriverName;
    record.mTextX = &shared.mTextX;
    record.mTextY = &shared.mTextY;
    record.mHitSurface = &shared.mHitSurface;
    record.mKey = &shared.mKey;
    record.mWindow = &shared.mWindow;
    record.mInstance = &shared.mInstance;
    record.mWndProc = &shared.mWndProc;
    record.mUseImageLib = &shared.mUseImageLib;
}

void sOfferMaterialsAndStyles(SEngineInterface& record, CMaterials& materials) {
    record.mMaterials = &materials.mArray;
    record.mNumMaterials = &materials.mCount;
    record.mfGetMaterial = [](const char* name, int) { return Engine().mMaterials.mfGet(name); };
    record.mfRegisterSound = [](const char* name, int) { return Engine().mMaterials.mfRegisterSound(name); };
    record.mfSetLightStyle = [](int style, const char* text) {
        Engine().mLightStyles.mPatterns[style] = text;
    };
    record.mfLinkLightStyle = [](int a, int b) { Engine().mLightStyles.mLinks.emplace_back(a, b); };
}

void sOfferVariables(SEngineInterface& record) {
    record.mfRegisterVariable = [](SCVar* variable) { Engine().mVariables.mfRegister(variable); };
    record.mfUnRegisterVariable = [](SCVar* variable) { Engine().mVariables.mfUnRegister(variable); };
    record.mfFindVariable = [](const char* name) { return Engine().mVariables.mfFind(name); };
    record.mfSetVariable = [](const char* name, const char* value) {
        Engine().mVariables.mfSet(name, value);
    };
}

void sOfferTraces(SEngineInterface& record) {
    record.mfTrace = [](STraceResult* out, const Vec3* start, const Vec3* mins, const Vec3* maxs,
                        const Vec3* end, void* pass, int mask) {
        *out = Engine().mCollision.mfTrace({*start, *end, sExtent(mins), sExtent(maxs), mask, pass});
        return out;
    };
    record.mfTraceModel = [](STraceResult* out, const Vec3* start, const Vec3* end, const Vec3* mins,
                             const Vec3* maxs, intptr_t model, int mask) {
        *out = Engine().mCollision.mfTraceModel({*start, *end, sExtent(mins), sExtent(maxs), mask}, model);
        return out;
    };
    record.mfBoxModel = [](const Vec3* mins, const Vec3* maxs) {
        return Engine().mCollision.mfBoxModel(*mins, *maxs);
    };
}

}  // namespace

void CFileService::mfMakePath(const char* name, const char* root, char* out) {
    const std::string_view folder = root;
    const bool needsSeparator = !folder.empty() && !folder.ends_with('/') && !folder.ends_with('\\');
    std::snprintf(out, MAX_HOST_PATH, "%s%s%s", root, needsSeparator ? "/" : "", name);
}

void CEngine::mfReset() {
    mShared = {};
    mMemory.mfStopFailing();
    mLog = {};
    mVariables.mfReset();
    mMaterials.mfReset();
    mLightStyles = {};
    mCollision = {};

    mInterface = {.mMemory = &mMemory, .mLog = &mLog, .mFiles = &mFiles};
    mInterface.mSecondsPerTick = kNominalSecondsPerTick;
    sOfferPaths(mInterface);
    sOfferByteOrder(mInterface);
    sOfferSharedState(mInterface, mShared);
    sOfferMaterialsAndStyles(mInterface, mMaterials);
    sOfferVariables(mInterface);
    sOfferTraces(mInterface);
}

void CEngine::mfSetDriverName(std::string_view name) {
    mShared.mDriverName[name.copy(mShared.mDriverName, sizeof(mShared.mDriverName) - 1)] = '\0';
}

CEngine& Engine() {
    static CEngine& engine = *new CEngine;
    return engine;
}

}  // namespace host
