// Stencil shadows, which only OpenGL draws.

#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"

using namespace content;

namespace {

// This is kTan times 0.6, one darkening. A second one would give about (72, 36, 14).
constexpr SRgb kShadedTan{120, 60, 24};

/// Without a light grid, light comes from (0.44, 0.57, 0.69). So a thing that is 69 above the floor has
/// its shadow 44 nearer and 57 to the right.
void sWriteCaster(CRig& rig, CLevelBuilder level = {}) {
    // The floor is at -60, so an entity placed at z = 9 has its middle 69 above it.
    level.AddRoom({{-300, -300, -60}, {300, 300, 100}}, "floor");
    // A square that faces right, and bulges so as to have edges enough to start the timing of the stencil
    // buffer.
    std::vector<Vec3> points;
    // The four corners stay at y = 0, and the other five control points move 16 to the right,
    // which bends the patch both ways.
    for (const float z : {-25, 0, 25})
        for (const float x : {-25, 0, 25}) points.push_back({x, x == 0 || z == 0 ? -16.0f : 0, z});
    // The patch comes after whatever surfaces the caller put in the level, since
    // LoadStageWithEntity makes an entity of the last one.
    level.AddSubModel().AddPatch("solid", 3, points);
    // With the blend ZERO ONE, pane and glass leave the colour behind them as it is. A probe on
    // the glass therefore still reads plain or shaded floor, and the red map must not show.
    WriteProps({kPane,
                {"floor", "Params { NoDetail } Layer { Map 'Sw/tan' }"},
                {"solid", "Layer { Map 'Sw/blue' }"},
                {"glass", "Params { Sort = Nearest } Layer { Map 'Sw/red' Blend 'ZERO ONE' }"}});
    WriteStage(level);
    rig.mVariables.mfSet("r_Shadows", "1");
}

/// The first two frames only time the stencil buffer.
constexpr int kFramesToSettle = 3;

const CPictureTable kPictures("Shadow", {
                                            {.name = "DarkensTheFloorEvenBehindGlass",
                                             .prepare = [](CRig& rig) { sWriteCaster(rig); },
                                             .load =
                                                 [](CRig& rig) {
                                                     // The shadow's middle falls at (120, 8, -60), which
                                                     // is column 149 and row 200. Both shaded probes are
                                                     // near it, while the one at column 60 is on open
                                                     // floor.
                                                     LoadStageWithEntity(rig, {{164, 65, 9}, {0, -30, 0}});
                                                 },
                                             .draw =
                                                 [](CRig& rig) {
                                                     // The glass starts at column 160, so of the two
                                                     // shaded probes only the one at 168 is behind it. It
                                                     // has to be added before mfRenderView to be part of
                                                     // that view.
                                                     AddPoly(rig, "glass", {160, 150, 100, 90}, 50);
                                                     rig.mfRenderView();
                                                 },
                                             .probes = {{152, 200, kShadedTan},
                                                        {168, 200, kShadedTan},
                                                        {60, 200, kTan},
                                                        {130, 150, kTan, "through the volume"}},
                                             .backEnds = {EBackEnd::Ossel},
                                             .frames = kFramesToSettle},

                                            // The shadow lies 120 behind the eye, and its image 320 ahead.
                                            {.name = "InAMirrorIsNoDarker",
                                             .prepare =
                                                 [](CRig& rig) {
                                                     CLevelBuilder level;
                                                     // The mirror stands at 100, so what is 120 behind
                                                     // the eye appears at 100 + 100 + 120 = 320. There a
                                                     // unit is half a pixel, and the shadow's middle
                                                     // comes to column 156, row 150.
                                                     level.AddQuad("pane", QuadOver({80, 60, 160, 120}, 100));
                                                     // This piece of floor is at 50, in front of the
                                                     // mirror. Its probe at 167 lies beside the shaded
                                                     // one at 155 and must stay tan, as the shadow
                                                     // belongs to the mirrored view alone.
                                                     level.AddQuad("floor", QuadOver({164, 130, 40, 40}, 50));
                                                     sWriteCaster(rig, level);
                                                 },
                                             .load =
                                                 [](CRig& rig) {
                                                     // The entity is behind the eye, so only the mirror
                                                     // can show its shadow.
                                                     LoadStageWithEntity(rig, {{-76, 65, 9}});
                                                 },
                                             .probes = {{155, 150, kShadedTan},
                                                        {167, 150, kTan, "in front of the mirror"}},
                                             .backEnds = {EBackEnd::Ossel},
                                             .frames = kFramesToSettle},

                                            {.name = "NoneInDirect3D",
                                             .prepare = [](CRig& rig) { sWriteCaster(rig); },
                                             .load =
                                                 [](CRig& rig) {
                                                     // The probe at (160, 200) is where OpenGL would draw
                                                     // the shadow. The blue one is on the caster itself,
                                                     // and shows that the floor isn't bare merely because
                                                     // the entity is absent.
                                                     LoadStageWithEntity(rig, {{164, 65, 9}});
                                                 },
                                             .probes = {{160, 200, kTan}, {101, 111, kBlue}},
                                             .backEnds = {EBackEnd::Dravik},
                                             .frames = kFramesToSettle},
                                        });

using OsselShadows = COsselTest;

TEST_F(OsselShadows, GoOffWhenTheirFirstFramesAreSlow) {
    // Ticks of a whole second make the timed frames count as slow. This is set before mfOpen so
    // that it holds from the first frame.
    mEngine.mInterface.mSecondsPerTick = 1;
    sWriteCaster(*this);
    mfOpen();
    LoadStageWithEntity(*this, {{164, 65, 9}});
    // These frames include the two that time the stencil buffer, so the verdict is in the log by
    // the time the loop ends.
    for (int frame = 0; frame < kFramesToSettle; frame++) mfFrame([&] { mfRenderView(); });
    EXPECT_TRUE(mLog.mfContains("Stencil buffer isn't hardware"));
    // r_Shadows is still 1 here. That no shaded pixel is left is therefore due to the timing and
    // not to the setting.
    EXPECT_EQ(mfDraw([&] { mfRenderView(); }).mfCount(kShadedTan), 0);
}

}  // namespace
