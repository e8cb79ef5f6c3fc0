#pragma once

#include "effectors/EffectorStore.h"
#include "effectors/World.h"
#include "foundation/resources/ResFile.h"
#include "tests/support/MixedLevel.h"
#include "tests/support/RendererTest.h"

/// An open renderer that knows MixedLevel's effectors, with the eye where that level wants it.
class CLevelTest : public CRendererTest {
public:
    explicit CLevelTest(const std::string& moreEffectors = "") {
        mfOpen(kMixedLevelEffectors + moreEffectors);
        mView.mfLookFrom({{16, 128, 64}});
    }

    /// Each call is a level of its own, and starts with an empty log.
    CModelBsp& mfLoad(const content::Members& members) {
        const std::string name = std::to_string(mNumLevels++) + ".llv";
        host::SaveFile("Levels/" + name, content::PackMembers(members));
        mLog.mfClear();
        return *static_cast<CModelBsp*>(mRenderer.mfLoadModel(name.c_str(), 0));
    }
    CModelBsp& mfLoad(const content::SLevelFile& file) { return mfLoad(file.ToMembers()); }
    CModelBsp& mfLoad(const content::CLevelBuilder& level) { return mfLoad(level.Compile()); }

    /// The names of the effectors in a frame.
    std::set<std::string> mfDrawnNames() {
        std::set<std::string> names;
        for (const SRecordedBatch& batch : mfDraw()) names.insert(batch.mName);
        return names;
    }

private:
    int mNumLevels = 0;
};

/// Sets a service global for the length of a test.
class CScopedFlag {
public:
    explicit CScopedFlag(int& flag) : mFlag(flag) { mFlag = 1; }
    ~CScopedFlag() { mFlag = 0; }

private:
    int& mFlag;
};
