// A long session: one renderer is opened, restarted and closed again and again.

#include "content/MeshFile.h"
#include "content/TexturePackWriter.h"
#include "content/sample/Mannequin.h"
#include "lumra/Effector.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/MixedLevel.h"

using namespace content;

namespace {

/// Opening a device is slow, above all under emulation. CTest asks for 100 cycles in the 64-bit build.
int sNumCycles() {
    // Three is the least that can show growth: cycles 1 and 2 set the level of memory, and cycle 3
    // is the first to be measured against it.
    constexpr int kEnoughToShowGrowth = 3;
    const char* asked = std::getenv("LUMRA_CYCLES");
    return asked ? std::atoi(asked) : kEnoughToShowGrowth;
}

// The map Pool/floor is the texture floor in the pack Textures/Pool.ltx, which sWriteData writes.
// Later pool is drawn on the screen and spray is put on an object of the view.
constexpr char kMoreEffectors[] = R"(
.Effector 'Orients' { Orient '0' { } }
.Effector 'Procedures' { TexProcedure 'Water::Waves' { USize = 16 VSize = 16 } }
.Effector 'pool' { Layer { Map 'Pool/floor' Procedure 'Waves' } }
.Effector 'spray' { ClientEffect 'ParticleSpray' { TotalParticles = 4 Particle { Polygons } } Layer { Map = glow } }
)";

void sWriteData() {
    host::SaveFile("Effectors/Cycles.les", std::string(".StartScript\nVersion = 1.0\n") +
                                               kMixedLevelEffectors + kMoreEffectors + ".EndScript\n");
    host::SaveFile("Levels/mixed.llv", MixedLevel().Build());
    host::SaveFile("Models/crate.lmm", BoxMesh({{-8, -8, -8}, {8, 8, 8}}, "rock").Build());
    sample::WriteMannequin();

    // Red grows by 12 with each picture, from 12 to 19 * 12 = 228, so no two pictures have the
    // same colour and the channel does not overflow.
    int red = 0;
    for (const char* name : {"wall", "floor", "arch", "rock", "door", "cloth", "glow", "bark", "leaves",
                             "bolt", "Sky/day_rt", "Sky/day_lf", "Sky/day_bk", "Sky/day_ft", "Sky/day_up",
                             "Sky/day_dn", "Sample/Wood", "Sample/Ebony", "Sample/Lacquer"})
        host::SaveFile(std::string("Textures/") + name + ".tga",
                       EncodeTga(SolidImage(16, 16, PackPixel(red += 12, 200, 100))));
    // The indices are all 0 and the palette has one entry, so the picture is plain blue.
    const SIndexedImage pool{16, 16, std::vector<uint8_t>(16 * 16), {PackPixel(0, 0, 255)}};
    host::SaveFile("Textures/Pool.ltx", CTexturePackWriter().Add("floor", pool).Build());
}

class Cycles : public CBothTest {
protected:
    // Called after an open but not after a restart. The model indices and the effector pointer
    // stored in the view here must therefore still be good when the restarted renderer draws the
    // same view.
    void mfLoad() {
        mfLoadLevel("mixed.llv");
        mView.mfClear();
        mView.mfLookFrom({{16, 128, 64}});
        mView.mfAddObject({{80, 100, 50}}, mfModelIndex("crate.lmm"));
        mView.mfAddObject({{120, 170, 0}}, mfModelIndex(sample::kMannequinName));
        mView.mfAddObject({{80, 150, 50}}).mEffector =
            mfRenderer().mfEfForName("spray", LIGHTMAP_NONE, EET_General, 0);
    }

    CPicture mfDrawAll() {
        static constexpr SColorF kWhite{1, 1, 1, 1};
        return mfDraw([&] {
            mfRenderView();
            mfRenderer().mfDrawEfForName("pool", 0, 20, 24, 24, &kWhite);
            // The text position is shared state that outlives a frame. It is set back so that the
            // text lands in the same place in each picture.
            mEngine.mShared.mTextX = mEngine.mShared.mTextY = 0;
            mfRenderer().mfWriteText("Again", 0, 0, 0);
        });
    }
};
ON_BOTH_BACK_ENDS(Cycles);

// A cycle opens, loads, draws, restarts, draws again and closes. Both of its pictures are compared
// with the first one of cycle 1, and memory is measured after the close, when only what outlives a
// session is left.
TEST_P(Cycles, DrawTheSameAndStopTakingMemory) {
    sWriteData();
    mVariables.mfSet("vid_width", "128");
    mVariables.mfSet("vid_height", "96");

    CPicture first;
    size_t settledBytes = 0;
    for (int cycle = 1; cycle <= sNumCycles(); cycle++) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        mfOpen();
        mfLoad();
        const CPicture loaded = mfDrawAll();
        mfRestart();
        const CPicture restarted = mfDrawAll();
        mfRenderer().mfClose(0);

        // The first picture becomes the reference, so in cycle 1 only the restarted picture is
        // really put to the test.
        if (cycle == 1) (first = loaded).mfSave(std::string("Cycles.") + NameOf(mBackEnd));
        // The first two cycles may still fill what is kept for good. If they end with 100 and 110
        // live bytes, the limit stays at 110 from then on, and a third cycle that ends with 111
        // fails.
        if (cycle <= 2) settledBytes = mMemory.mfLiveBytes();
        ASSERT_EQ(mLog.mfProblems(), "");
        ASSERT_GT(loaded.mfAgreement(first), 0.99);
        ASSERT_GT(restarted.mfAgreement(first), 0.99);
        ASSERT_LE(mMemory.mfLiveBytes(), settledBytes);
        mLog.mfClear();
    }
}

}  // namespace
