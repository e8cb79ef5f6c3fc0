/*
 * Checks how models are registered by name, loaded on request and kept when loading fails.
 * mfFindName only finds or adds an entry in gModels, while mfForName and ModelIndexForName also
 * try to load it. Entry 0 is a placeholder, so real models count from 1 and index 0 can stand for
 * failure.
 */
#include "content/MeshFile.h"
#include "foundation/resources/ResFile.h"
#include "models/ModelRegistry.h"
#include "models/mesh/MeshModel.h"
#include "tests/support/RendererTest.h"

using namespace testing;

namespace {

using Registry = CRendererTest;

TEST_F(Registry, ChoosesTheClassByTheNameInAnyCase) {
    const std::pair<const char*, int> cases[] = {
        {"a.LLV", EMT_Bsp},    {"a.lmd", EMT_Motion}, {"A.Lmm", EMT_Mesh},
        {"*1.llv", EMT_Brush}, {"a.txt", EMT_None},   {"a", EMT_None},
    };
    // Indices follow the order of the first requests, starting after the placeholder.
    for (int index = 1; const auto& [name, type] : cases) {
        const CModel* model = CModel::mfFindName(name);
        EXPECT_EQ(model->mType, type) << name;
        EXPECT_EQ(model->mIndex, index++);
    }
    EXPECT_STREQ(gModels[0]->mName, "NULL model");
    // Finds the entry made for "A.Lmm" and adds none.
    EXPECT_EQ(CModel::mfFindName("a.lMM"), gModels[3]);
    EXPECT_TRUE(CModel::mfForName("a.txt", 1)->mLoaded);

    CModel::mfClearAll();
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Registry, RefusesWhatItCannotHold) {
    EXPECT_NE(CModel::mfFindName(""), nullptr);
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("CModel::mfFindName: NULL name\n"));
    EXPECT_EQ(CModel::mfFindName(std::string(256, 'x').c_str()), nullptr);
    mMemory.mfFailAfter(0);
    EXPECT_EQ(CModel::mfForName("a.lmm", 1), nullptr);
    mMemory.mfStopFailing();
    // The overlong name and the request refused for lack of memory leave no entry behind.
    EXPECT_EQ(gModels.Num(), 2);
}

TEST_F(Registry, TriesAMissingFileOnlyOnce) {
    EXPECT_EQ(ModelIndexForName("gone.lmm"), 0);
    // The entry from the first attempt is found and its index returned without another try, which
    // is why just one mesh warning is expected below.
    EXPECT_EQ(ModelIndexForName("gone.lmm"), 1);
    EXPECT_THAT(mLog.mfErrors(), IsEmpty());

    const CModel* level = CModel::mfForName("gone.llv", 1);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->mLoaded);
    EXPECT_THAT(mLog.mfErrors(),
                ElementsAre(MatchesRegex("CModel::mfLoadModel: <.*Levels/gone.llv> not found")));
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre(StartsWith("Can't load Mesh model '"), StartsWith("Can't load BSP model '")));
}

TEST_F(Registry, ChainsLevelsOfDetailUpToTheFirstThatFails) {
    mfOpen();
    content::Members box = content::BoxMesh({{0, 0, 0}, {1, 1, 1}}, "skin").ToMembers();
    for (const std::string name : {"m", "m_1", "m_2", "m_4"})
        host::SaveFile("Models/dir/" + name + ".lmm", content::PackMembers(box));
    // Without this member m_3 cannot load, so the chain must stop there although m_4 is intact.
    box.erase("LMMFrames");
    host::SaveFile("Models/dir/m_3.lmm", content::PackMembers(box));
    // Loaded on its own first, so the chain has to link the existing model. Loading it again would
    // add a second skin.
    CModel::mfForName("dir/m_2.lmm", 1);

    std::vector<std::string> chain;
    for (auto* lod = static_cast<CRModelMesh*>(CModel::mfForName("dir/m.lmm", 1)); lod; lod = lod->mNextLod) {
        chain.push_back(lod->mName);
        EXPECT_EQ(lod->mSkins.Num(), 1) << "loaded once";
    }
    EXPECT_THAT(chain, ElementsAre("dir/m.lmm", "dir/m_1.lmm", "dir/m_2.lmm"));
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("Can't load LOD level 3 for Mesh model 'dir/m.lmm' (skipping)\n"));
    // The placeholder, m, m_1, m_2 and the failed m_3; m_4 is never asked for.
    EXPECT_EQ(gModels.Num(), 5);
}

}  // namespace
