#include <set>

#include "content/MeshFile.h"
#include "effectors/EffectorStore.h"
#include "effectors/World.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/resources/ResCache.h"
#include "frontend/elements/Curve.h"
#include "lumra/Render3D.h"
#include "models/ModelRegistry.h"
#include "models/animation/Animation.h"
#include "models/mesh/MeshModel.h"
#include "models/skeletal/MotionModel.h"
#include "tests/support/JointedPole.h"
#include "tests/support/MixedLevel.h"
#include "tests/support/RefusalSweep.h"
#include "tests/support/RendererTest.h"

using namespace content;
using namespace testing;

namespace {

// Every request of every load is refused in turn, with no sampling: the loads make from about 80 to about
// 780 requests (a level compiles the effectors that it names), and the whole table, some 3700 attempts each
// with an open and a close, takes about fifteen seconds under ASan. A fixture that makes the sweep much
// longer should set a limit here, which makes the sweep try the first few requests and then every n-th.
constexpr size_t kMostAttempts = 0;

constexpr int kLightmapBytes = kLightmapSize * kLightmapSize * 3;

/// MixedLevel, with its surfaces spread over three lightmap pages.
SLevelFile sLevelWithThreeLightmaps() {
    SLevelFile file = MixedLevel();
    const Bytes page(file.lighting.begin(), file.lighting.begin() + kLightmapBytes);
    file.lighting.clear();
    for (int copy = 0; copy < 3; copy++) file.lighting.insert(file.lighting.end(), page.begin(), page.end());
    for (int lit = 0; SLevelFile::SSurface & surface : file.surfaces)
        if (surface.lightmap >= 0) surface.lightmap = lit++ % 3;
    return file;
}

/// MixedLevel without lightmaps.
Bytes sUnlitLevel() {
    SLevelFile file = MixedLevel();
    file.lighting.clear();
    for (SLevelFile::SSurface& surface : file.surfaces) surface.lightmap = -1;
    return file.Build();
}

/// Loaded as the world, with every surface of MixedLevel and the patch that the host collides with.
bool sIsMixedLevelRead(const CModel* model) {
    if (!model || !model->mLoaded || gWorld != model) return false;
    const auto& level = *static_cast<const CModelBsp*>(model);
    if (level.mNumSurfaces <= kMixedMist) return false;
    const CRendElement* arch = level.mSurfaces[kMixedArch].mElement;
    return arch->mType == ERE_Curve && static_cast<const CRECurve*>(arch)->mCollide;
}

/// As above, and with both effects of MixedLevel.
bool sIsWholeMixedLevel(const CModel* model) {
    if (!sIsMixedLevelRead(model)) return false;
    const auto& level = *static_cast<const CModelBsp*>(model);
    return level.mSurfaces[kMixedLamp].mObject && level.mSurfaces[kMixedOak].mObject;
}

/// The mesh of box.lmm, of its level of detail and of other.lmm.
Members sBox() {
    return BoxMesh({{-8, -8, -8}, {8, 8, 8}}, "skin").ToMembers();
}

/// Refuses the directory of the container of `members`: the first request for as many entries as it stores.
std::function<bool(const host::CMemoryService::SRequest&)> sDirectoryRefused(const Members& members) {
    const auto stored =
        std::ranges::count_if(members, [](const auto& member) { return !member.second.empty(); });
    return [size = size_t(stored) * sizeof(SResDirEntry), refused = false](const auto& request) mutable {
        if (refused || request.mTag != "TArray" || request.mSize != size) return false;
        return refused = true;
    };
}

constexpr char kAliasScript[] = R"(.StartScript
Version = 1.0
.Action 'shrug' { Bone 'top' { KeyFrame '1' { RotX = 10 } KeyFrame '3' { TransZ = 2 } } }
Aliases { Alias 'Neck' = top  Group { Alias = head Bone = tip TakeDamage = 2 Type = Head } })";

class RefusedMemory : public CRendererTest {
public:
    RefusedMemory() {
        mfOpen(kMixedLevelEffectors);
        host::SaveFile("Levels/mixed.llv", sLevelWithThreeLightmaps().Build());
        host::SaveFile("Levels/unlit.llv", sUnlitLevel());
        CLevelBuilder other;
        other.AddRoom({{0, 0, 0}, {256, 256, 128}}, "wall");
        host::SaveFile("Levels/other.llv", other.Build());

        for (const char* name : {"Models/box.lmm", "Models/box_1.lmm", "Models/other.lmm"})
            host::SaveFile(name, PackMembers(sBox()));

        SaveFigure("compiled", JointedPole());
        host::SaveFile("Models/scripted.lmd", JointedPole().Build());
        host::SaveFile("Models/scripted.lms", kAliasScript);
        host::SaveFile("Models/scripted.txt", "FileAnim = scripted\nFileAlias = compiled");
        SaveFigure("other", JointedPole());
    }

    /// With memory again: checks that the registry holds nothing half-built.
    static void mfCheckRegistry() {
        for (int index = 0; index < gModels.Num(); index++) {
            const CModel* model = gModels[index];
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->mIndex, index);
            if (model->mLoaded) continue;
            if (model->mType == EMT_Bsp || model->mType == EMT_Mesh || model->mType == EMT_Motion)
                EXPECT_TRUE(model->mNeedsLoad) << model->mName << " would not be read again";
            if (model->mType == EMT_Mesh) {
                EXPECT_EQ(static_cast<const CRModelMesh*>(model)->mElement, nullptr);
                EXPECT_EQ(static_cast<const CRModelMesh*>(model)->mNextLod, nullptr);
            }
            if (model->mType == EMT_Motion)
                EXPECT_EQ(static_cast<const CRModelMotion*>(model)->mAnim, nullptr);
            if (model->mType == EMT_Bsp) EXPECT_NE(gWorld, model);
        }
        if (gWorld) EXPECT_TRUE(gWorld->mLoaded);
    }

    /// Draws the model, a level from inside and any other in front of the camera.
    void mfDrawModel(const CModel& model) {
        mView.mfClear();
        if (model.mType == EMT_Bsp) {
            mView.mParams.mFlags = 0;
            mView.mfLookFrom({{16, 128, 64}});
        } else {
            mView.mParams.mFlags = VF_NO_WORLD;
            mView.mfLookFrom({});
            mView.mfAddObject({{100, 0, 0}}, model.mIndex);
        }
        EXPECT_FALSE(mfDraw().empty()) << model.mName;
    }

    /// Opens the renderer again, loads a model that the sweep never touched, draws it, and closes.
    void mfDrawAnother(const char* name) {
        mRenderer.mfOpen();
        mLog.mfClear();
        CModel* model = mRenderer.mfLoadModel(name, 0);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->mLoaded);
        mfDrawModel(*model);
        EXPECT_EQ(mLog.mfProblems(), "");
        mRenderer.mfClose(0);
    }

    /// What the load logged since line `first` blames nothing else on memory: not the script of a world
    /// effect whose effector or element was refused, nor a member that the container could not read for
    /// want of memory. One refusal is told once.
    void mfExpectOneReportOfEach(size_t first, size_t refusals) const {
        std::set<std::string> told;
        for (size_t line = first; line < mLog.mLines.size(); line++) {
            const std::string& text = mLog.mLines[line].mText;
            EXPECT_THAT(text, Not(AnyOf(HasSubstr("hasn't ClientEffect stage"), HasSubstr("Can't read '"))));
            const bool ofMemory = text.find("Out of memory") != std::string::npos ||
                                  text.find("Can't allocate") != std::string::npos;
            if (ofMemory && refusals == 1)
                EXPECT_TRUE(told.insert(text).second) << "reported twice: " << text;
            // A member that memory did not allow fails the load, and leaves no faults in what refers to it.
            if (refusals == 1) {
                EXPECT_THAT(text, Not(AnyOf(HasSubstr("Error texinfo"), HasSubstr("Bad brush"),
                                            HasSubstr("mismatch"), HasSubstr("bad node"))));
            }
        }
    }

    /// Each attempt opens the renderer, and closes it in the tear-down, so that what the load adds to the
    /// store of effectors and textures, the effectors of a level and their variants for each lightmap
    /// among them, is made, or refused, in each.
    SRefusalCase mfCase(std::string name, std::function<bool()> run, const char* another) {
        return {.mName = std::move(name),
                .mSetUp = [this] { mRenderer.mfOpen(); },
                .mRun =
                    [this, run = std::move(run)] {
                        const size_t first = mLog.mLines.size(), refusedBefore = CountOfRefusals().mCount;
                        const bool whole = run();
                        mfExpectOneReportOfEach(first, CountOfRefusals().mCount - refusedBefore);
                        return whole;
                    },
                .mTearDown =
                    [this] {
                        mfCheckRegistry();
                        // A level that the attempt left unloaded is read at its next request. An effect
                        // may still be missing there: an effector compiled without memory for its effect
                        // stays so until the store is cleared.
                        for (int index = 0; index < gModels.Num(); index++) {
                            const CModel& model = *gModels[index];
                            if (model.mType == EMT_Bsp && !model.mLoaded)
                                EXPECT_TRUE(sIsMixedLevelRead(mfLoad(model.mName))) << model.mName;
                        }
                        mRenderer.mfClose(0);
                    },
                .mAfter = [this, another] { mfDrawAnother(another); },
                .mMostAttempts = kMostAttempts};
    }

    static CModel* mfLoad(const char* name) { return gRenderer->mfLoadModel(name, 0); }
};

TEST_F(RefusedMemory, FailsTheLoadOfEachKindOfModelAndLeavesTheRegistryReadyForTheNext) {
    const auto skeletal = [](const char* name, auto&& complete) {
        return [name, complete] {
            auto* model = static_cast<CRModelMotion*>(mfLoad(name));
            return model && model->mLoaded && model->mEffector && model->mAnim && complete(*model);
        };
    };
    const SRefusalCase cases[] = {
        mfCase(
            "a level with three lightmaps", [] { return sIsWholeMixedLevel(mfLoad("mixed.llv")); },
            "other.llv"),
        mfCase(
            "an unlit level", [] { return sIsWholeMixedLevel(mfLoad("unlit.llv")); }, "other.llv"),
        mfCase(
            "a keyframe mesh with a level of detail",
            [] {
                auto* mesh = static_cast<CRModelMesh*>(mfLoad("box.lmm"));
                const auto drawable = [](const CRModelMesh* lod) {
                    return lod && lod->mLoaded && lod->mElement && lod->mEffector &&
                           lod->mEffector != gModelDefaultEffector;
                };
                return drawable(mesh) && drawable(mesh->mNextLod);
            },
            "other.lmm"),
        mfCase(
            "a skeletal model whose list names a compiled animation",
            skeletal("compiled.lmd", [](CRModelMotion& model) { return model.mAnim->mActions.Num() == 2; }),
            "other.lmd"),
        mfCase("a skeletal model whose list names a script, and a compiled file for its aliases",
               skeletal("scripted.lmd",
                        [](CRModelMotion& model) {
                            return model.mAnim->mActions.Num() == 1 &&
                                   model.mfGetAliasBone("neck") == kPoleTop &&
                                   model.mfGetAliasBone("knee") == kPoleTop &&
                                   model.mAliasGroups.Num() == 1 + 2;
                        }),
               "other.lmd"),
    };
    mRenderer.mfClose(0);
    for (const SRefusalCase& operation : cases) SweepRefusals(mEngine, operation);
}

TEST_F(RefusedMemory, AreReportedOnceAndTheModelIsLoadedAfreshWhenAskedForAgain) {
    const auto wholeMesh = [](const CModel* model) {
        const auto* mesh = static_cast<const CRModelMesh*>(model);
        return mesh->mLoaded && mesh->mElement && mesh->mNextLod && mesh->mNextLod->mLoaded;
    };
    const auto wholeFigure = [](const CModel* model) {
        const auto* figure = static_cast<const CRModelMotion*>(model);
        return figure->mLoaded && figure->mAnim && figure->mAnim->mActions.Num() == 2;
    };
    const struct {
        const char* mModel;
        std::function<bool(const host::CMemoryService::SRequest&)> mRefuse;
        const char* mReport;
        std::function<bool(const CModel*)> mWhole;
    } cases[] = {
        // The element, which the mesh makes last.
        {"box.lmm", [](const auto& request) { return request.mTag == "new"; },
         "Out of memory while loading model 'box.lmm': [0-9]+ bytes for new refused\n", wholeMesh},
        {"box.lmm", sDirectoryRefused(sBox()),
         "CResFile::Open - Can't allocate memory for directory in resource file <.*Models/box.lmm>\n",
         wholeMesh},
        {"mixed.llv", sDirectoryRefused(sLevelWithThreeLightmaps().ToMembers()),
         "CResFile::Open - Can't allocate memory for directory in resource file <.*Levels/mixed.llv>\n",
         sIsWholeMixedLevel},
        {"compiled.lmd", sDirectoryRefused(PoleMoves().ToMembers()),
         "CResFile::Open - Can't allocate memory for directory in resource file <.*Models/compiled.lma>\n",
         wholeFigure},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.mReport);
        CModel* model = CModel::mfFindName(refused.mModel);
        mMemory.mRefuse = refused.mRefuse;
        EXPECT_EQ(mfLoad(refused.mModel), model);
        mMemory.mfStopFailing();
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(MatchesRegex(refused.mReport)));
        EXPECT_THAT(mLog.mfErrors(), Each(Not(HasSubstr("not found"))));
        mfCheckRegistry();
        EXPECT_FALSE(model->mLoaded);
        EXPECT_EQ(gModels.Num(), 2);

        mLog.mfClear();
        EXPECT_EQ(mfLoad(refused.mModel), model);
        EXPECT_TRUE(refused.mWhole(model));
        EXPECT_EQ(mLog.mfProblems(), "");
        mfDrawModel(*model);
        mRenderer.mfClose(0);
        mRenderer.mfOpen();
        mLog.mfClear();
    }
}

TEST_F(RefusedMemory, AreToldFromDamageThatLeavesTheLevelFailedAtItsNextRequest) {
    SLevelFile file = MixedLevel();
    file.nodes[1].plane = 999;
    host::SaveFile("Levels/damaged.llv", file.Build());
    const struct {
        const char* mName;
        std::function<bool(const host::CMemoryService::SRequest&)> mRefuse;
        Matcher<std::vector<std::string>> mWarnings;
    } cases[] = {
        {"with all memory granted", nullptr, IsEmpty()},
        // The level goes on without the effect, and then fails for its tree.
        {"with the element of a world effect refused on the way",
         [](const auto& request) { return request.mTag == "new CREPolyBlend"; },
         ElementsAre(HasSubstr("Out of memory while making a polygon blend"))},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.mName);
        const size_t refusedBefore = CountOfRefusals().mCount;
        mMemory.mRefuse = refused.mRefuse;
        CModel* level = mfLoad("damaged.llv");
        mMemory.mfStopFailing();
        EXPECT_EQ(CountOfRefusals().mCount - refusedBefore, refused.mRefuse ? 1u : 0u);
        EXPECT_FALSE(level->mLoaded);
        EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("bad node 1")));
        EXPECT_THAT(mLog.mfWarnings(), refused.mWarnings);

        mLog.mfClear();
        EXPECT_EQ(mfLoad("damaged.llv"), level);
        EXPECT_FALSE(level->mLoaded);
        EXPECT_THAT(mLog.mfLastLines(99), IsEmpty()) << "the file was read again";
        mRenderer.mfClose(0);
        mRenderer.mfOpen();
        mLog.mfClear();
    }
}

}  // namespace
