// Every request of each operation on scripts refused in turn: the operation fails or gives less, says so,
// leaves nothing half built, and the next one with memory works.

#include <filesystem>
#include <functional>

#include "engine_link/Refusal.h"
#include "lumra/RendElement.h"
#include "tests/support/RefusalSweep.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

class RefusedMemory : public CEffectorTest {
protected:
    // The renderer is open before each test starts, which is why the case about an open has to
    // close it first.
    RefusedMemory() { mRenderer.mfOpen(); }

    /// Compiling "Test" from `body`; it did all when `complete` holds for the effector and it is no default.
    SRefusalCase mfCompileCase(std::string name, std::string body,
                               std::function<bool(const SEffector&)> complete) {
        SRefusalCase compile = {
            .mName = std::move(name),
            .mSetUp =
                [body] {
                    // The scan goes first because it reads the disk, while Test.les is handed over
                    // from memory.
                    gEffectorSystem.mfLoadScripts();
                    gEffectorSystem.mfAddScript("Test.les", ".StartScript\n" + Block("Test", body));
                },
            .mRun =
                [this, complete] {
                    // Kept in the member, not a local, so that mTearDown can release whatever this
                    // run produced, complete or not.
                    mCompiled = gEffectorSystem.mfForName("Test", LIGHTMAP_NONE, EET_General, 0);
                    // The order of the checks matters: `complete` dereferences the effector, so
                    // null and the default are ruled out before it is called.
                    return mCompiled && !(mCompiled->mFlags & EF_DEFAULT) && complete(*mCompiled);
                },
            .mTearDown =
                [this] {
                    // The exchange empties the member before the delete, so no round can see or
                    // release the effector of an earlier one.
                    gEffectorSystem.mfDelete(std::exchange(mCompiled, nullptr));
                    gEffectorSystem.mfLoadScripts();
                },
        };
        // The case is captured by value, since the local is gone once the function returns. The
        // copy is made before mAfter is assigned, so the copy's own mAfter is empty and the two
        // don't contain each other.
        compile.mAfter = [compile] {
            compile.mSetUp();
            EXPECT_TRUE(compile.mRun()) << "a compile with memory";
            compile.mTearDown();
        };
        return compile;
    }

    // The effector of the current round, passed from mRun to mTearDown; null between rounds.
    SEffector* mCompiled = nullptr;
};

/// Whether the index knows each of `names`; a copy of a body that the host refused counts as unknown.
bool sIndexed(std::initializer_list<const char*> names) {
    return CatchRefusal("looking up scripts", false, [&] {
        for (const char* name : names) {
            // The caller owns the returned copy. The unique_ptr frees it at the end of each turn,
            // also when a later name makes the function return early.
            const std::unique_ptr<char[]> body(gEffectorSystem.mfGetScript(name));
            if (!body) return false;
        }
        return true;
    });
}

int sFileCount() {
    int count = 0;
    // The list ends with a null entry. The list pointer itself is read at once, so it has to be
    // valid even after a scan that failed.
    for (char** name = gEffectorSystem.mfGetFileNames(); *name; ++name) ++count;
    return count;
}

TEST_F(RefusedMemory, FailsEachScriptOperationCleanly) {
    // Two files with three and two effectors. The checks in the cases below count on these numbers
    // and names, so change them together.
    const auto writeScripts = [] {
        host::SaveFile("Effectors/a.les", ".StartScript\n" + Block("Wall", "Layer { Map 'wall' }") +
                                              Block("Floor", "") + Block("Sky", ""));
        host::SaveFile("Effectors/sub/b.les", ".StartScript\n" + Block("Door", "") + Block("Lamp", ""));
    };
    const auto writeSystemScripts = [] {
        host::SaveFile("Effectors/System.les",
                       ".StartScript\n" + Block("LightStyles", "LightStyle '1' { ValueString 'am' }") +
                           Block("Materials", "DeclareMaterial 'Rock' { Type = Stone }") +
                           Block("Procedures", "") + Block("Models/<Default>", "Layer { Map 'skin' }"));
    };
    const SRefusalCase cases[] = {
        {
            .mName = "the scan of the script directory and its index",
            .mSetUp = writeScripts,
            .mRun =
                [] {
                    gEffectorSystem.mfLoadScripts();
                    // Both halves are needed: a file may be listed while some of its scripts
                    // didn't make it into the index, and such a scan doesn't count as complete.
                    return sFileCount() == 2 && sIndexed({"Wall", "Floor", "Sky", "Door", "Lamp"});
                },
            .mTearDown =
                [] {
                    // The files go before the rescan, so that it finds nothing and the next round
                    // begins without them.
                    std::filesystem::remove_all("Effectors");
                    gEffectorSystem.mfLoadScripts();
                },
            .mAfter =
                [&] {
                    // The tear-down has removed the files, so they are written anew for the scan
                    // that must succeed, and removed again for the cases that follow.
                    writeScripts();
                    gEffectorSystem.mfLoadScripts();
                    EXPECT_TRUE(sIndexed({"Wall", "Lamp"})) << "a scan with memory";
                    std::filesystem::remove_all("Effectors");
                    gEffectorSystem.mfLoadScripts();
                },
        },
        {
            .mName = "listing the effectors of a file",
            .mSetUp =
                [&] {
                    writeScripts();
                    // Scanning belongs to the set-up, so that mRun consists of the listing alone.
                    gEffectorSystem.mfLoadScripts();
                },
            .mRun =
                [] {
                    char** names = gEffectorSystem.mfListInFile("a.les");
                    // a.les holds three effectors, so entry 3 must be the null that ends the list.
                    // The tests stop at the first null, so a list cut short is never read past its
                    // end.
                    return names && names[0] && names[1] && names[2] && !names[3];
                },
            .mTearDown =
                [] {
                    std::filesystem::remove_all("Effectors");
                    gEffectorSystem.mfLoadScripts();
                },
        },
        mfCompileCase("a layer with one tcMod", "Layer { Map 'wall' tcMod { Scroll { UScroll = 1 } } }",
                      [](const SEffector& ef) {
                          // The count is tested first, so that layer 0 is read just when it
                          // exists.
                          return ef.mLayers.Num() == 1 &&
                                 ef.mLayers(0).mStages[0].mTexMods[0].eModType == ETM_Scroll;
                      }),
        mfCompileCase("two layers and a deform",
                      "Params { DeformVertexes 'Wave' { Div = 4 DeformGen { Type = Sin Amp = 1 } } }"
                      "Layer { Map 'wall' } Layer { Map 'glow' Blend 'ONE ONE' }",
                      [](const SEffector& ef) { return ef.mLayers.Num() == 2 && ef.mDeforms.Num() == 1; }),
        mfCompileCase("a layer with a sequence", "Layer { Sequence { Maps 'a#1-3' Time = 1 } }",
                      [](const SEffector& ef) {
                          // 'a#1-3' stands for the frames 1, 2 and 3, so a complete sequence has
                          // three; fewer means that a frame was lost.
                          return ef.mLayers.Num() == 1 && ef.mLayers(0).mStages[0].mSeqFrames == 3;
                      }),
        mfCompileCase("a system effector",
                      "LightStyle '0x11' { ValueString 'az' } DeclareMaterial 'Mud' { Type = Mud }"
                      "DeclareLightMaterial 'Tin' { Front { Shininess = 2 } }"
                      "SunFlares 'Sun' { Flare { Scale = 2 } Flare { Location = -1 } } Orient '3' {}",
                      [](const SEffector& ef) { return (ef.mFlags & EF_SUNFLARES) && ef.mLightMaterial; }),
        mfCompileCase("a client effect", "ClientEffect 'PolyBlend' { Scale = 4 } Layer { Map 'spark' }",
                      [](const SEffector& ef) { return ef.mClientEffect && ef.mLayers.Num() == 1; }),
        mfCompileCase("a particle spray",
                      "ClientEffect 'ParticleSpray' { TotalParticles = 20 Particle { Life = 2 } }",
                      [](const SEffector& ef) { return ef.mClientEffect != nullptr; }),
        mfCompileCase("a tree", "ClientEffect 'Tree' { EfBark 'bark' EfLeaves 'leaves' TreeDepth (3 3) }",
                      [](const SEffector& ef) { return ef.mClientEffect != nullptr; }),
        {
            .mName = "the built-ins and system effectors of an open",
            .mSetUp =
                [&] {
                    // The constructor has already opened the renderer; it is closed so that mfInit
                    // has everything to build again.
                    mRenderer.mfClose(0);
                    writeSystemScripts();
                },
            .mRun =
                [] {
                    gEffectorSystem.mfInit();
                    return gDefaultEffector && gStencilShadowEffector && gModelDefaultEffector &&
                           !(gModelDefaultEffector->mFlags & EF_DEFAULT);
                },
            .mTearDown =
                [] {
                    std::filesystem::remove_all("Effectors");
                    gEffectorSystem.mfClearAll();
                    gEffectorSystem.mfLoadScripts();
                },
            .mAfter =
                [&] {
                    writeSystemScripts();
                    // Goes through the renderer, not mfInit, which leaves it open again as the
                    // constructor did.
                    mRenderer.mfOpen();
                    EXPECT_NE(gDefaultEffector, nullptr) << "an open with memory";
                    EXPECT_FALSE(gModelDefaultEffector->mFlags & EF_DEFAULT);
                },
        },
    };
    for (const SRefusalCase& operation : cases) SweepRefusals(mEngine, operation);
}

TEST_F(RefusedMemory, OfALayerLeavesTheEffectorWithTheLayersBefore) {
    gEffectorSystem.mfAddScript(
        "Test.les", ".StartScript\n" + Block("Test", "Layer { Map 'wall' } Layer { Map 'glow' }"));
    // Refuses an array request as soon as it is big enough for two layers. Room for one layer is
    // still granted, so the first layer gets its place and the second can't be added.
    mMemory.mRefuse = [](const auto& request) {
        return request.mTag == "TArray" && request.mSize >= 2 * sizeof(SEfLayer);
    };
    const SEffector* ef = gEffectorSystem.mfForName("Test", LIGHTMAP_NONE, EET_General, 0);
    // Memory comes back before the checks, so that they don't run into the refusal themselves.
    mMemory.mfStopFailing();
    EXPECT_FALSE(ef->mFlags & EF_DEFAULT);
    ASSERT_EQ(ef->mLayers.Num(), 1);
    EXPECT_EQ(ef->mLayers(0).mStages[0].mTexture, mfTexture("wall"));
    // Layers count from zero in the message, so "layer 1" is the second one, 'glow'.
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(HasSubstr("compiling layer 1 of Effector 'Test'")));
}

}  // namespace
