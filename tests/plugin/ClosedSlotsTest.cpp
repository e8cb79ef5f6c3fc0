// What the host may call while the renderer is closed: before the first open, and between a restart's close
// and the next open, where a loading picture may still be shown. Whatever needs the device does nothing.

#include <algorithm>

#include "lumra/LightMaterial.h"
#include "lumra/ParticleSpray.h"
#include "lumra/RenderState.h"
#include "lumra/Texture.h"
#include "tests/plugin/RedPicture.h"

namespace {

constexpr SColorF kWhite = {1, 1, 1, 1};
/// What the read-back must leave in the caller's buffer.
constexpr uint32_t kUntouched = 0x5a5a5a5a;

/// The GL name of the first texture slot; any name will do in Direct3D.
constexpr int kFirstBind = 256;

// Before the first open there has been no device yet. After a restart's close there has been one,
// and the renderer may still hold textures that the restart keeps.
enum class EClosed { BeforeFirstOpen, AfterRestartClose };

// One row of the table: a name for the trace, and a call that is given the renderer and the
// engine's interface. The interface is there for slots that take a texture pointer; those rows
// pass entry 0 of the texture table as it stands in the closed state.
struct SClosedCall {
    const char* mName;
    std::function<void(CRender3D&, SEngineInterface&)> mCall;
};

/// Every slot that reaches the device, with arguments that would draw or upload while open.
const std::vector<SClosedCall>& sCallsThatNeedADevice() {
    // The arguments are static because the lambdas capture nothing: they name these objects
    // directly and run after this function has returned.
    static const Vec3 points[] = {{1, 1, 0}, {50, 50, 0}, {90, 10, 0}};
    // Large enough for the uploads of 16 by 16 below.
    static uint32_t texels[16 * 16];
    static SViewParams view;
    static SFogParams fog = {"Linear", {1, 0, 0}, 0.5f};
    static SLightMaterial material;
    static SParticleSprayInfo noLines;
    // A source of -1 by -1 asks for the whole picture. The calls take its address and may write
    // the real size into it, so it is not const.
    static SRect dst = {0, 0, 64, 64}, src = {0, 0, -1, -1};
    // The rows run in this order on one renderer, so a later call also meets whatever an earlier
    // one left behind.
    static const std::vector<SClosedCall> calls = {
        {"mfUnLock", [](CRender3D& r, auto&) { r.mfUnLock(); }},
        {"mfSetFogMode", [](CRender3D& r, auto&) { r.mfSetFogMode(&fog); }},
        {"mfRB_Alloc", [](CRender3D& r, auto&) { r.mfRB_Alloc(); }},
        {"mfRenderFrame", [](CRender3D& r, auto&) { r.mfRenderFrame(&view); }},
        {"mfClearBuffer",
         [](CRender3D& r, auto&) { r.mfClearBuffer(1, 0, 0, 1, CLEAR_COLOR | CLEAR_DEPTH); }},
        {"mfDrawPoints", [](CRender3D& r, auto&) { r.mfDrawPoints(points, 3, &kWhite, 0); }},
        {"mfDrawLineStrip", [](CRender3D& r, auto&) { r.mfDrawLineStrip(points, 3, &kWhite, 0); }},
        {"mfLoadPic", [](CRender3D& r, auto&) { r.mfLoadPic(kRedPicture, 0); }},
        {"mfDrawPicForName", [](CRender3D& r, auto&) { r.mfDrawPicForName(kRedPicture, 0, 0, 64, 64, 0); }},
        {"mfDrawPicForNum", [](CRender3D& r, auto&) { r.mfDrawPicForNum(0, 0, 0, 64, 64, 0); }},
        {"mfDrawPicForTex",
         [](CRender3D& r, auto& e) { r.mfDrawPicForTex(e.mTextures[0], 0, 0, 64, 64, 0); }},
        {"mfDrawPic", [](CRender3D& r, auto&) { r.mfDrawPic(0, 0, 64, 64, 0); }},
        {"mfDrawPartialPicForTex",
         [](CRender3D& r, auto& e) { r.mfDrawPartialPicForTex(e.mTextures[0], &dst, &src, &kWhite, 2); }},
        {"mfDrawPartialPicForNum",
         [](CRender3D& r, auto&) { r.mfDrawPartialPicForNum(0, &dst, &src, &kWhite, 0); }},
        {"mfDrawEfForName",
         [](CRender3D& r, auto&) { r.mfDrawEfForName("anything", 0, 0, 64, 64, &kWhite); }},
        {"mfDrawPartialEfForNum",
         [](CRender3D& r, auto&) { r.mfDrawPartialEfForNum(0, &dst, &src, &kWhite); }},
        {"mfWriteText", [](CRender3D& r, auto&) { r.mfWriteText("Loading", 0, 0, 1); }},
        {"mfDrawChar", [](CRender3D& r, auto&) { r.mfDrawChar('L', 0, 0, &kWhite, 1, 1); }},
        {"mfFlushRenderList", [](CRender3D& r, auto&) { r.mfFlushRenderList(1); }},
        {"mfRB_End", [](CRender3D& r, auto&) { r.mfRB_End(); }},
        {"mfGetPicForNum",
         [](CRender3D& r, auto&) {
             // A copy that a back end keeps in system memory may still be handed out.
             void* pixels = nullptr;
             int width = 0, height = 0, bind = 0;
             // Either result is accepted. Pixels that are handed out belong to the caller and go
             // back to the engine's heap here.
             if (r.mfGetPicForNum(0, &pixels, &width, &height, &bind) && pixels)
                 host::Engine().mMemory.mfFree(pixels);
         }},
        {"mfReadPixels",
         [](CRender3D& r, auto&) {
             // One 32-bit value for each pixel of the window. Counting the mark after the call
             // finds even a single pixel that was written.
             std::vector<uint32_t> pixels(kRigWidth * kRigHeight, kUntouched);
             r.mfReadPixels(pixels.data());
             EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kUntouched), ptrdiff_t(pixels.size()));
         }},
        {"mfLoadTexture", [](CRender3D& r, auto&) { r.mfLoadTexture(kRedPicture, 0, ETT_Base); }},
        {"mfLoadProcTexture", [](CRender3D& r, auto&) { r.mfLoadProcTexture(kRedPicture, 0, 0, ETT_Base); }},
        {"mfUpdateTexRect", [](CRender3D& r, auto&) { r.mfUpdateTexRect(kFirstBind, texels, 16, 16, 0, 0); }},
        {"mfUpdateTexImage",
         [](CRender3D& r, auto& e) { r.mfUpdateTexImage(e.mTextures[0], texels, 16, 16, 0, ETT_Base, 0); }},
        {"mfSetTexture", [](CRender3D& r, auto&) { r.mfSetTexture(kFirstBind, ETT_Base); }},
        {"mfBuildLightImage",
         [](CRender3D& r, auto&) { r.mfBuildLightImage("$lightmap_closed", 16, 16, 0, texels, ETT_Base); }},
        {"mfCreateVideoSurface",
         [](CRender3D& r, auto&) {
             int width = -1, height = -1;
             // 0 is the answer for no surface. The width and height are not checked, so a back end
             // may leave anything in them.
             EXPECT_EQ(r.mfCreateVideoSurface(64, 64, 32, &width, &height), 0);
         }},
        {"mfUpdateVideoSurface", [](CRender3D& r, auto&) { r.mfUpdateVideoSurface(0, 32, texels); }},
        {"mfDeleteVideoSurface", [](CRender3D& r, auto&) { r.mfDeleteVideoSurface(0); }},
        {"mfInvalidateTextures", [](CRender3D& r, auto&) { r.mfInvalidateTextures(); }},
        {"mfBuildDefault", [](CRender3D& r, auto&) { r.mfBuildDefault(); }},
        {"mfSetupView", [](CRender3D& r, auto&) { r.mfSetupView(1); }},
        {"mfDrawLineList", [](CRender3D& r, auto&) { r.mfDrawLineList(&noLines, 0); }},
        {"mfSetMaterial", [](CRender3D& r, auto&) { r.mfSetMaterial(&material, 1); }},
        {"mfSetLights", [](CRender3D& r, auto&) { r.mfSetLights(1); }},
        {"mfPrintTexStats", [](CRender3D& r, auto&) { r.mfPrintTexStats(); }},
        {"mfPrintRenderStatus", [](CRender3D& r, auto&) { r.mfPrintRenderStatus(); }},
    };
    return calls;
}

// Runs once for each pair of back end and closed state. GetParam may be used while the base is
// being constructed, because googletest sets the parameter before it creates the test object.
class ClosedSlots : public testing::WithParamInterface<std::tuple<EBackEnd, EClosed>>, public CRigTest {
protected:
    ClosedSlots() : CRigTest(std::get<0>(GetParam())) { WriteRedPicture(); }

    /// Brings the renderer to the closed state of the parameter.
    void mfClose() {
        // Both states start from a renderer that is constructed but not open; only the restart
        // state then goes through an open and a close.
        mfConstruct();
        if (std::get<1>(GetParam()) == EClosed::AfterRestartClose) OpenAndCloseForARestart(*this);
    }
};

// Makes the calls of the table one after another on the same closed renderer, then opens it and
// draws. The picture at the end catches damage that a call did without any sign while the renderer
// was closed.
TEST_P(ClosedSlots, DoNothingThatNeedsTheDeviceAndLeaveTheNextOpenAsUsual) {
    mfClose();
    SEngineInterface& record = mEngine.mInterface;
    for (const SClosedCall& call : sCallsThatNeedADevice()) {
        SCOPED_TRACE(call.mName);
        call.mCall(mfRenderer(), record);
        // An assertion that ends the test, because after a call that opened the renderer the
        // remaining rows would no longer be tried in the closed state.
        ASSERT_FALSE(mfRenderer().mfIsOpen());
    }
    mfTakeErrors();
    mfOpen();
    EXPECT_TRUE(DrawsTheRedPicture(*this));
}

// Needs just the back end as its parameter, since its test starts from a restart's close in any
// case.
BOTH_BACK_ENDS(ClosedForARestart);

// The effector is first looked up while there is no device to upload its texture to. After the
// open the same name must draw the red picture, so the lookup made in the closed state must not
// leave the effector without its map for good.
TEST_P(ClosedForARestart, LetAnEffectorAskedForMeanwhileShowTheTexturesThatTheRestartKept) {
    WriteRedPicture();
    // The script is on disk before the renderer first opens, and the draw after the close is the
    // first call to name the effector.
    host::SaveFile(
        "Effectors/Loading.les",
        ".StartScript\nVersion = 1.0\n.Effector 'loading'\n{\nLayer { Map 'Hud/red' }\n}\n.EndScript\n");
    OpenAndCloseForARestart(*this);
    // A host shows its loading picture through an effector that it never asked for before.
    mfRenderer().mfDrawEfForName("loading", 10, 10, 32, 32, &kWhite);
    mfOpen();
    const CPicture picture =
        mfDraw([&] { mfRenderer().mfDrawEfForName("loading", 10, 10, 32, 32, &kWhite); });
    // The square covers 10 to 41 on both axes, so 26, 26 is at its centre and must be red, while
    // 60, 60 lies outside it and stays black.
    EXPECT_TRUE(picture.mfShows({{26, 26, {255, 0, 0}}, {60, 60, kBlackRgb}}));
}

// Two back ends times two states give four tests.
INSTANTIATE_TEST_SUITE_P(, ClosedSlots,
                         testing::Combine(testing::Values(EBackEnd::Ossel, EBackEnd::Dravik),
                                          testing::Values(EClosed::BeforeFirstOpen,
                                                          EClosed::AfterRestartClose)),
                         [](const auto& test) {
                             // Joins the back end's name and the state without a separator.
                             // Googletest needs the names to be unique within the suite and takes
                             // only letters, digits and underscores.
                             return std::string(NameOf(std::get<0>(test.param))) +
                                    (std::get<1>(test.param) == EClosed::BeforeFirstOpen
                                         ? "BeforeFirstOpen"
                                         : "AfterRestartClose");
                         });

}  // namespace
