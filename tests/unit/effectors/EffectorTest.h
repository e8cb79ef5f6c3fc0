#pragma once

#include <memory>
#include <string>

#include "effectors/EffectorStore.h"
#include "effectors/Lightmaps.h"
#include "tests/support/RendererTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// An effector store that has never run, on the recording renderer.
class CEffectorTest : public CRendererTest {
public:
    CEffectorTest() {
        std::destroy_at(&gEffectorSystem);
        std::construct_at(&gEffectorSystem);
        gNumOrients = 0;
    }

    ~CEffectorTest() override {
        for (int id = MAX_EFFECTORS; id < gEffectors.mnMax; ++id) gEffectorSystem.mfDelete(gEffectors[id]);
    }

    static std::string Block(const std::string& name, const std::string& body) {
        return ".Effector '" + name + "' {" + body + "}\n";
    }

    /// Replaces all scripts by one that has the effector "Test" with this body, and compiles that afresh.
    SEffector& mfCompile(const std::string& body, int type = EET_General, int lightmap = LIGHTMAP_NONE) {
        if (!mRenderer.mIsOpen) mRenderer.mfOpen();
        gEffectorSystem.mfDelete(mCompiled);
        gEffectorSystem.mfLoadScripts();
        gEffectorSystem.mfAddScript("Test.les", ".StartScript\n" + mOtherEffectors + Block("Test", body));
        mLog.mfClear();
        return *(mCompiled = gEffectorSystem.mfForName("Test", lightmap, type, 0));
    }

    /// The first layer of an effector that shows "wall" with these further keywords.
    SEfLayer& mfCompileLayer(const std::string& keywords) {
        return mfCompile("Layer { Map 'wall' " + keywords + " }").mLayers(0);
    }

    void mfUploadLightmaps(int count) {
        for (gNumLightmaps = 0; gNumLightmaps < count; ++gNumLightmaps)
            gLightmapTextures[gNumLightmaps] = mfTexture("$lightmap" + std::to_string(gNumLightmaps));
    }

    STexPic* mfTexture(const std::string& name) { return &mRenderer.mfTexture(name); }

    /// Blocks that mfCompile puts into the script ahead of "Test".
    std::string mOtherEffectors;

private:
    SEffector* mCompiled = nullptr;
};
