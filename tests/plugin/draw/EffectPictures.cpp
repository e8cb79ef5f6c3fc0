// Client effects: blended polygons, particle sprays, trees and the coronas of lamps.

#include <cstdio>

#include "content/ImageWriter.h"
#include "foundation/images/Pixel.h"
#include "host/DataFolder.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/draw/Stage.h"

using namespace content;

namespace {

/// At this distance a unit is a pixel.
constexpr float kDepth = 160;

/// An empty black room. With a mirror 40 ahead, what is 80 behind the eye shows at kDepth.
void sWriteRoom(std::vector<SScript> scripts, CLevelBuilder level = {}) {
    // The level comes by value, so callers can fill it with their own quads and effects first. The
    // pane's script is always written, whether or not the level has a mirror.
    level.AddRoom(kRoom);
    scripts.push_back(kPane);
    WriteProps(scripts);
    WriteStage(level);
}

CCObject& sAddEffect(CRig& rig, const char* effector, const Vec3& origin) {
    CCObject& object = rig.mView.mfAddObject({origin});
    // The script must already be loaded, so this comes after LoadStage. Life starts at the rig's
    // current time, and the old origin lies 100 to the left (+y), which is where beams start.
    object.mEffector = rig.mfRenderer().mfEfForName(effector, LIGHTMAP_NONE, EET_ClientEffect, 0);
    object.mSpawnTime = rig.mTime;
    object.mOldOrigin = origin + Vec3{0, 100, 0};
    return object;
}

/// Two rows for an effect in the middle of the window: seen directly, and in a mirror. With `reversed`,
/// left and right change places there.
void sAddRows(std::vector<SPictureCase>& rows, std::array<const char*, 2> names, const std::string& body,
              SPictureCase row, bool reversed = false) {
    // Both lambdas copy what they use, because they run long after this function has returned.
    // `row` itself is reused: each turn overwrites its name, prepare and load, then stores a copy.
    for (const bool mirrored : {false, true}) {
        row.name = names[mirrored];
        row.prepare = [=](CRig&) {
            CLevelBuilder level;
            if (mirrored) level.AddQuad("pane", QuadOver({0, 0, kRigWidth, kRigHeight}, 40));
            sWriteRoom({{"effect", body}}, level);
        };
        row.load = [=](CRig& rig) {
            LoadStage(rig);
            // Behind the eye by 80, with the mirror 40 ahead, the light travels 40 + 120 = 160
            // units. That is kDepth, so one set of probes fits both rows.
            sAddEffect(rig, "effect", {mirrored ? -80 : kDepth, 0, 0});
        };
        // The mirrored row comes last, so flipping the probes in place does not touch the direct
        // row, which is already stored. With the middle at 160, a probe at 140 moves to 180.
        if (mirrored && reversed)
            for (SProbe& probe : row.probes) probe.x = kRigWidth - probe.x;
        rows.push_back(row);
    }
}

/// One particle a frame, each of which moves 10 to the left in every later one.
std::string sSpray(const std::string& shape) {
    // Every variation is 0, which makes the picture repeatable. A life of 50 and room for 20
    // particles outlast the few frames drawn, so none disappears. Yaw 90 points to the left.
    return "ClientEffect 'ParticleSpray' { TotalParticles = 20 Emits = 1 VarEmits = 0 Particle { " + shape +
           " Yaw = 90 VarYaw = 0 Pitch = 0 VarPitch = 0 Speed = 10 VarSpeed = 0 Life = 50 VarLife = 0 Force "
           "(0 0 0)"
           "StartColor (1 0.5 0 1) EndColor (1 0.5 0 1) VarStartColor (0 0 0 0) VarEndColor (0 0 0 0) } }"
           "Layer { Map '$Whiteimage' rgbGen = FromClient }";
}

constexpr SRgb kOrange{255, 127, 0};

/// For points and lines, whose exact pixels are the driver's choice: so many are orange, all to the left.
SPictureCase sThin(int least, int most, int frames) {
    // After five frames the particles stand at 160, 150, 140, 130 and 120, all inside this box.
    // Points should give exactly 5 pixels and lines about the 40 between the ends, with 2 to spare
    // either way.
    const auto check = [=](CRig&, const CPicture& picture) {
        int along = 0;
        for (int y = 116; y < 124; y++)
            for (int x = 115; x < 164; x++) along += picture.mfAt(x, y).r > 250;
        EXPECT_THAT(along, testing::AllOf(testing::Ge(least), testing::Le(most)));
        // The same count over the whole picture shows that nothing orange lies outside the box,
        // and that the red found in it belongs to orange pixels.
        EXPECT_EQ(picture.mfCount(kOrange), along);
    };
    return {.check = check, .frames = frames};
}

std::vector<SPictureCase> sEffectRows() {
    std::vector<SPictureCase> rows;
    // The blend spans 120 to 200 by 100 to 140, and the last probe sits just above it. It turns to
    // face the viewer, so its texture appears reversed in the mirror.
    sAddRows(rows, {"Blend", "BlendInAMirror"},
             "ClientEffect 'PolyBlend' { Orients (0) ScalX = 40 ScalY = 20 } Layer { Map 'Sw/fields' }",
             {.probes = {{140, 110, kRed}, {180, 110, kGreen}, {140, 130, kBlue}, {160, 95, kBlackRgb}}},
             true);
    // Each picture lasts 1 second and a frame step is 1.5, so the second frame falls within the
    // second picture.
    sAddRows(rows, {"AnimatedBlend", "AnimatedBlendInAMirror"},
             "ClientEffect 'AnimPolyBlend' { Orients (0) Scale = 20 }"
             "Layer { Sequence { Maps 'Sw/frame#0-1' Time = 1 } }",
             {.probes = {{160, 120, kGreen}}, .frames = 2, .frameTime = 1.5f});

    // Frames counted with two digits, and every picture of a folder in the order of their names.
    rows.push_back(
        {.name = "NumberedAndFolderSequences",
         .prepare =
             [](CRig&) {
                 // Only the marked picture is blue. A blue probe therefore proves that the third
                 // one is showing, which is due 2 seconds in, at the third frame.
                 const auto save = [](const std::string& name, bool marked) {
                     const uint32_t color = marked ? PackPixel(0, 0, 255) : PackPixel(255, 0, 0);
                     host::SaveFile("Textures/" + name + ".tga", EncodeTga(SolidImage(8, 8, color)));
                 };
                 for (int i = 1; i <= 12; i++) {
                     char name[16];
                     std::snprintf(name, sizeof name, "Count/f%02d", i);
                     save(name, i == 3);
                 }
                 // Saved out of order, so that a sequence in order of creation would show the
                 // wrong picture.
                 for (const char* name : {"3", "1", "2"}) save(std::string("Folder/") + name, *name == '3');
                 const std::string blend = "ClientEffect 'AnimPolyBlend' { Orients (0) Scale = 20 } ";
                 sWriteRoom(
                     {{"count", blend + "Layer { Sequence { Maps 'Count/f##1-12' Time = 1 } }"},
                      {"folder", blend + "Layer { Sequence { Maps 'Textures/Folder/*.*' Time = 1 } }"}});
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // 40 to the left and right of the middle gives centres at 120 and 200. Each blend
                 // reaches 20 pixels out, so the probe at 160 stays black between them.
                 sAddEffect(rig, "count", {kDepth, 40, 0});
                 sAddEffect(rig, "folder", {kDepth, -40, 0});
             },
         .probes = {{120, 120, kBlue}, {200, 120, kBlue}, {160, 120, kBlackRgb}},
         .frames = 3,
         .frameTime = 1});

    // None of the sprays is reversed: in a mirror straight ahead, what moves to the left in the
    // world still moves to the left on the screen.
    sAddRows(rows, {"SprayOfPoints", "SprayOfPointsInAMirror"}, sSpray("Points Size = 1"), sThin(5, 5, 5));
    sAddRows(rows, {"SprayOfLines", "SprayOfLinesInAMirror"}, sSpray("Lines Size = 1"), sThin(38, 42, 5));
    // The probe at 155 lies in the gap between the polygons at 160 and 150. The one at 120 is the
    // fifth and oldest, and 110 is where a sixth would be.
    sAddRows(
        rows, {"SprayOfPolygons", "SprayOfPolygonsInAMirror"}, sSpray("Polygons Size = 6"),
        {.probes = {{160, 120, kOrange}, {155, 120, kBlackRgb}, {120, 121, kOrange}, {110, 120, kBlackRgb}},
         .frames = 5});
    // Trails join the places a particle has passed, so 155, a gap for separate polygons, is filled
    // here.
    sAddRows(rows, {"SprayOfTrails", "SprayOfTrailsInAMirror"},
             sSpray("PolySegs Size = 6 StackSize = 2 SegmOffs = 0.5 SegmsMax = 20"),
             {.probes = {{155, 120, kOrange}, {125, 121, kOrange}, {110, 120, kBlackRgb}}, .frames = 5});
    // The beam runs from the entity's old origin to its present one, which is from 60 to 160 on
    // the screen, so 62 is inside and 170 is past its end.
    sAddRows(rows, {"SprayBeam", "SprayBeamInAMirror"}, sSpray("Beam Size = 6 SegmOffs = 0.5 SegmsMax = 100"),
             {.probes = {{62, 120, kOrange}, {155, 121, kOrange}, {170, 120, kBlackRgb}}, .frames = 2});

    // From the entity's last place, 100 to the left; it lies flat, and is seen from above.
    rows.push_back({.name = "BlendBeam",
                    .prepare =
                        [](CRig&) {
                            sWriteRoom({{"beam",
                                         "ClientEffect 'PolyBlend' { Orients (0) Type = Beam Scale = 30 }"
                                         "Params { Cull = None } Layer { Map 'Sw/red' }"}});
                        },
                    .load =
                        [](CRig& rig) {
                            LoadStage(rig);
                            // 40 below the eye at a depth where a unit is a pixel, hence the
                            // probes at y = 120 + 40 = 160.
                            sAddEffect(rig, "beam", {kDepth, 0, -40});
                        },
                    .probes = {{70, 160, kRed}, {150, 160, kRed}, {170, 160, kBlackRgb}}});
    return rows;
}

const CPictureTable kEffectPictures("Effect", sEffectRows());

// The material 'Matt' is always declared but only takes effect when `barkParams` names it. The
// foot is 90 below the eye, at y = 210, so the probes at 195 look at the trunk 15 units above it.
void sWriteTreeWith(const std::string& barkParams, const std::vector<Vec3>& places = {{kDepth, 0, -90}}) {
    CLevelBuilder level;
    for (const Vec3& place : places) level.AddEffect("oak", place);
    sWriteRoom(
        {{"oak",
          "ClientEffect 'Tree' { EfBark 'bark' EfLeaves 'leaves' Character = 3 Depth = 0.4 Scale = 45 }"},
         {"LightMaterials", "DeclareLightMaterial 'Matt' { Both { Ambient = White } }"},
         {"bark", "Params { Cull = Back " + barkParams + " } Layer { Map 'Sw/tan' }"},
         {"leaves", "Params { Cull = None } Layer { Map 'Sw/fields' }"}},
        level);
}

// Has the signature of a picture's prepare step, and the tests below call it directly as well.
void sWriteTree(CRig&) {
    sWriteTreeWith("");
}

const CPictureTable kTreePictures(
    "Tree",
    {{.name = "BarkAndLeaves",
      .prepare = sWriteTree,
      .load = LoadStage,
      .probes = {{160, 195, kTan, "the trunk"}, {140, 195, kBlackRgb}},
      .check = [](CRig&, const CPicture& picture) { EXPECT_GT(picture.mfCount(kGreen, 30), 200); },
      .agreement = EAgreement::HalfAPixelApart},
     {.name = "OneTreeInTwoPlaces",
      .prepare =
          [](CRig&) {
              sWriteTreeWith("", {{kDepth, 0, -90}, {kDepth, 60, -90}});
          },
      .load = LoadStage,
      // The second stands 60 to the left at the same depth: 60 pixels further left on the screen.
      .probes = {{160, 195, kTan, "the first trunk"},
                 {100, 195, kTan, "the second trunk"},
                 {130, 195, kBlackRgb},
                 {140, 195, kBlackRgb}},
      .check = [](CRig&, const CPicture& picture) { EXPECT_GT(picture.mfCount(kGreen, 30), 300); },
      .agreement = EAgreement::HalfAPixelApart},
     {.name = "BarkUnderHardwareLights",
      .prepare = [](CRig&) { sWriteTreeWith("LightMaterial 'Matt'"); },
      .load =
          [](CRig& rig) {
              LoadStage(rig);
              // About 230 units from the probed spot with a radius of 10, the light adds nothing
              // visible. It leaves the material's ambient part, while the leaves, which have no
              // material, stay at full colour.
              rig.mView.mLights = {{.mOrigin = {0, 0, 90}, .mColor = {1, 1, 1}, .mRadius = 10}};
          },
      .probes = {{160, 195, {80, 40, 16}, "the light is too far for more than its ambient share"}},
      .check = [](CRig&,
                  const CPicture& picture) { EXPECT_GT(picture.mfCount(kGreen, 30), 200) << "unlit leaves"; },
      .backEnds = {EBackEnd::Ossel}}});

using DravikTreeLight = CDravikTest;

TEST_F(DravikTreeLight, FallsOnTheSideThatFacesALightOrLiesAwayFromTheSun) {
    CLevelBuilder level;
    level.AddEffect("oak", {kDepth, 0, -90});
    sWriteRoom(
        {{"LightMaterials", "DeclareLightMaterial 'matte' { Both { Diffuse (1 1 1) } }"},
         {"SunFlares", "SunFlares 'Sun' { }"},
         {"sunny", "CurFlare = Sun Layer { Map 'Sw/tan' }"},
         {"oak",
          "ClientEffect 'Tree' { EfBark 'bark' EfLeaves 'bark' Character = 3 Depth = 0.4 Scale = 45 }"},
         {"bark", "Params { Cull = Back LightMaterial 'matte' } Layer { Map 'Sw/tan' }"}},
        level);
    mfOpen();
    LoadStage(*this);
    // Reads the red of the trunk's near side at a height of -75, the same height as the light
    // below.
    const auto trunk = [&] { return mfDrawAndSave([&] { mfRenderView(); }).mfAt(160, 195).r; };

    // The light stands between the eye and the trunk, on the side that the picture shows. What
    // counts is its direction: with a radius of 1 it still lights bark some 60 units away.
    mView.mLights = {{.mOrigin = {kDepth - 60, 0, -75}, .mColor = {1, 1, 1}, .mRadius = 1}};
    EXPECT_GT(trunk(), 150);
    // Now it is behind the trunk. The material has a diffuse part only, so the near side gets
    // almost nothing.
    mView.mLights[0].mOrigin.x = kDepth + 60;
    EXPECT_LT(trunk(), 10);

    mView.mLights.clear();
    // Loading this effector brings in the script that names the flare 'Sun'. The dynamic lights
    // are cleared first, so the sun alone decides the result.
    mfRenderer().mfEfForName("sunny", LIGHTMAP_NONE, EET_General, 0);
    CCObject& sun = mView.mfAddObject({{20000, 0, 0}});
    sun.mFlags |= OF_SKY;
    EXPECT_GT(trunk(), 150);
    // The sun works the other way round from a dynamic light: far ahead, beyond the tree, it
    // brightens the near side, and behind the eye it leaves that side dark.
    sun.mOrigin.x = -20000;
    EXPECT_LT(trunk(), 10);
}

BOTH_BACK_ENDS(Trees);

TEST_P(Trees, LookTheSameFromArraysAndAfterARestart) {
    sWriteTree(*this);
    mfOpen();
    LoadStage(*this);
    const auto draw = [&] { return mfDraw([&] { mfRenderView(); }); };
    const CPicture prebuilt = draw();
    // Without this, two pictures that both lack the tree would agree perfectly.
    ASSERT_GT(prebuilt.mfCount(kTan), 200);

    mfRestart();
    EXPECT_EQ(draw().mfAgreement(prebuilt, 0), 1);
    // Takes effect on the next frame without a restart. Drawing from arrays may differ in up to
    // one pixel in a thousand, whereas the restart above had to match exactly.
    mVariables.mfSet(mBackEnd == EBackEnd::Ossel ? "gl_PreBuildGeometry" : "d3d_PrebuildGeometry", "0");
    EXPECT_GT(draw().mfAgreement(prebuilt), 0.999);
}

using DravikTrees = CFakeDDrawTest;

TEST_F(DravikTrees, GetNewBuffersWithANewDeviceAndDoWithoutThem) {
    sWriteTree(*this);
    mfOpen();
    // Has to come before LoadStage, where the tree's buffers are filled. Given no count, the
    // failure lasts until the handlers are cleared.
    mDD.mfFail("VertexBuffer.Lock");
    LoadStage(*this);
    const auto draw = [&] {
        mDD.mCalls.clear();
        return mfDraw([&] { mfRenderView(); });
    };
    const CPicture fromArrays = draw();
    EXPECT_EQ(mDD.mfCount("Device.DrawIndexedPrimitiveVB"), 0);

    // Cleared before the restart, so that the new device can fill its buffers.
    mDD.mHandlers.clear();
    mfRestart();
    EXPECT_EQ(draw().mfAgreement(fromArrays), 1);
    // One draw for the bark and one for the leaves. No lock happens during the frame, because the
    // buffers were filled by the restart.
    EXPECT_EQ(mDD.mfCount("Device.DrawIndexedPrimitiveVB"), 2);
    EXPECT_EQ(mDD.mfCount("VertexBuffer.Lock"), 0);
}

/// An orange lamp in the middle of the window. Its corona is 80 pixels wide and shows through everything.
class Coronas : public CBothTest {
protected:
    void mfOpenRoom(CLevelBuilder level = {}) {
        // Full red in the lamp's colour lets the red channel show the fade directly, from 0 to
        // 255.
        level.AddEffect("lamp", {kDepth, 0, 0}, {1, 0.5f, 0});
        sWriteRoom({{"lamp", "Flare { Flare 'corona' RgbStyle = Poly EmitType = Point }"},
                    {"corona",
                     "Params { Sort = Nearest } ClientEffect 'PolyBlend' { Orients (0) Scale = 40 }"
                     "Layer { Map '$Whiteimage' Blend 'ONE ONE' NoDepthTest rgbGen = FromClient }"},
                    {"wall", "Layer { Map 'Sw/blue' }"}},
                   level);
        mfOpen();
        LoadStage(*this);
    }

    /// The corona's red, `seconds` after the last frame, with a wall over those pixels.
    int mfBrightnessAfter(float seconds, const SRect& wall = {}, float wallDepth = 100) {
        mTime += seconds;
        const CPicture picture = mfDrawAndSave([&] {
            // A wall without width means none. It is handed over before the view is rendered, so
            // that it belongs to the same frame.
            if (wall.width) AddPoly(*this, "wall", wall, wallDepth);
            mfRenderView();
        });
        // This pixel is 30 right of and 20 above the middle: inside the corona, which reaches 40,
        // but outside kOverTheLamp. It thus shows the corona's strength even while the lamp is
        // hidden.
        return picture.mfAt(190, 100).r;
    }

    static constexpr SRect kOverTheLamp = {140, 110, 40, 20};
};
ON_BOTH_BACK_ENDS(Coronas);

TEST_P(Coronas, FadeInAndGoOutBehindAWall) {
    mfOpenRoom();
    EXPECT_LT(mfBrightnessAfter(0), 4);
    // Half of the fade takes 0.0615 seconds, so all of it takes about 0.123. The next step brings
    // the total to 0.1315, past the end, and the value stays at 255.
    EXPECT_NEAR(mfBrightnessAfter(0.0615f), 127, 2);
    EXPECT_EQ(mfBrightnessAfter(0.07f), 255);
    // The wall is 22 units in front of the lamp and does not count as covering it; at 26, below,
    // it does.
    EXPECT_EQ(mfBrightnessAfter(1, kOverTheLamp, kDepth - 22), 255) << "the lamp's own glass";

    // Direct3D also weighs the fade by what is uncovered, which is nothing.
    const bool fadesOut = mBackEnd == EBackEnd::Ossel;
    // In OpenGL the fade starts with the frame that first finds the lamp covered, so the second
    // that went by before it hardly counts. Half the fade time later it is at 127, and then at 0.
    EXPECT_NEAR(mfBrightnessAfter(1, kOverTheLamp, kDepth - 26), fadesOut ? 253 : 0, 1);
    EXPECT_NEAR(mfBrightnessAfter(0.0615f, kOverTheLamp), fadesOut ? 127 : 0, 2);
    EXPECT_EQ(mfBrightnessAfter(0.07f, kOverTheLamp), 0);
}

TEST_P(Coronas, ShowAgainstTheFarPlaneWhileAMirrorSharesTheDepthBuffer) {
    CLevelBuilder level;
    level.AddQuad("pane", QuadOver({20, 100, 40, 40}, 100));
    mfOpenRoom(level);
    // The first frame only starts the fade, so a further frame is needed before the brightness can
    // be judged. The covered pair below works the same way.
    mfBrightnessAfter(0);
    EXPECT_EQ(mfBrightnessAfter(1), 255);
    mfBrightnessAfter(1, kOverTheLamp);
    EXPECT_EQ(mfBrightnessAfter(1, kOverTheLamp), 0);
}

TEST_P(Coronas, DimWhenPartlyCoveredOnlyInDirect3D) {
    mfOpenRoom();
    // Of the nine samples, this leaves the right column: 4 of the 9 that give full brightness.
    constexpr SRect kUpToTheLamp = {120, 105, 43, 30};
    mfBrightnessAfter(0, kUpToTheLamp);
    // After a second the fade is over and only the weight is left: 255 * 4 / 9 = 113. In OpenGL
    // the hidden middle alone makes the lamp count as covered.
    EXPECT_NEAR(mfBrightnessAfter(1, kUpToTheLamp), mBackEnd == EBackEnd::Dravik ? 113 : 0, 1);
}

// Runs on Direct3D alone, with the fake driver in place before the test body opens the renderer.
// The tests of Coronas are not repeated here, since they belong to that suite's name.
class DravikCoronas : public Coronas {
protected:
    SFakeDDraw& mDD = UseFakeDDraw(*this);
};
INSTANTIATE_TEST_SUITE_P(, DravikCoronas, testing::Values(EBackEnd::Dravik));

TEST_P(DravikCoronas, ReadASixteenBitDepthBufferWithOneLockAndSurviveItsFailure) {
    // Leaves the device a 16-bit depth buffer as its only choice, so it has to be set before the
    // room is opened.
    mDD.mZFormats = {{ZFormat(16)}};
    mfOpenRoom();
    mfBrightnessAfter(0);
    EXPECT_EQ(mfBrightnessAfter(1), 255);
    EXPECT_EQ(mfBrightnessAfter(1, kOverTheLamp), 0);

    for (const HRESULT result : {DDERR_SURFACELOST, DDERR_SURFACEBUSY}) {
        mDD.mCalls.clear();
        mDD.mfFail("Surface.Lock", result);
        mfFrame([&] { mfRenderView(); });
        // All nine samples share a single lock, and a failed one is not tried again within the
        // frame.
        EXPECT_EQ(mDD.mfCount("Surface.Lock"), 1);
    }
    // A lost surface passes without a word, so of the two failures only the busy one leaves a
    // warning.
    EXPECT_THAT(mLog.mfWarnings(),
                testing::ElementsAre("D3D Driver: Lock on Zbuffer failed (DDERR_SURFACEBUSY)\n"));
}

}  // namespace
