// What every other test relies on: a fresh DLL each time, and read-backs that agree on rows and channels.

#include <windows.h>

#include "lumra/Effector.h"
#include "tests/plugin/harness/PictureTable.h"
#include "tests/plugin/harness/PluginTest.h"

// Opens a freshly loaded plug-in on each back end and checks that closing, unloading and a
// throwing host leave nothing behind, then compares one simple picture with known colours. Handles
// and references are taken while the renderer is open and examined after it has gone or closed.
BOTH_BACK_ENDS(Loading);

TEST_P(Loading, UnloadsWholeAfterAFrame) {
    mfOpen();
    mfFrame([&] { mfRenderView(); });
    // Kept in a local, so that the window can still be asked about once the plug-in is unloaded.
    const auto window = static_cast<HWND>(mEngine.mShared.mWindow);
    EXPECT_TRUE(IsWindow(window));

    mfUnload();
    EXPECT_FALSE(IsWindow(window));
    // A null handle means that no reference to the module is left in the process.
    EXPECT_EQ(GetModuleHandleA(NameOf(mBackEnd)), nullptr);
    EXPECT_THAT(mVariables.mfRegistered(), testing::IsEmpty());
}

TEST_P(Loading, LeavesNoFontWithAFreedEffector) {
    CRender3D& renderer = mfOpen();
    renderer.mfFreeResources(FREE_ALL);
    const SFont& font = *renderer.mfGetFontInfo();
    if (font.mEffector) {
        EXPECT_STRCASEEQ(font.mEffector->mName, font.mName);
    }
    renderer.mfClose(0);
    EXPECT_EQ(font.mEffector, nullptr);
}

TEST_P(Loading, LetsTheHostsExceptionThrough) {
    CRender3D& renderer = mfOpen();
    mLog.mThrowOnError = true;
    EXPECT_THROW(renderer.mfLoadModel("missing.llv", 0), char*);
    EXPECT_THAT(mfTakeErrors(), testing::SizeIs(1));
    EXPECT_THAT(mLog.mfUnwinds(), testing::IsEmpty());
}

namespace {

const CPictureTable kPictures("FirstLight",
                              {{.name = "PictureOnAClearedScreen",
                                .draw =
                                    [](CRig& rig) {
                                        // The clear colour (1, 0.5, 0) reads back as (255, 128,
                                        // 0), so swapped channels would show. The probe at y = 224
                                        // lies far below the 64-pixel picture and catches
                                        // upside-down rows.
                                        rig.mfRenderer().mfClearBuffer(1, 0.5f, 0, 1, CLEAR_COLOR);
                                        rig.mfRenderer().mfDrawPicForName("T00/notex", 0, 0, 64, 64, 0);
                                    },
                                .probes = {{16, 16, {255, 0, 255}, "first field"},
                                           {48, 16, {64, 64, 64}, "second field"},
                                           {16, 224, {255, 128, 0}, "background"}}}});

}  // namespace
