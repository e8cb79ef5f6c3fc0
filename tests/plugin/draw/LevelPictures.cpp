// A level's surfaces under light and fog.

#include "host/DataFolder.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"

using namespace content;

namespace {

// Builds small levels in code, loads them through the renderer and checks how light, detail and
// fog colour their surfaces. In the picture table, prepare writes the level and its scripts, load
// opens the level and adds lights or fog to the view, and probes or a check then judge the pixels.
// The tests after the table draw one crowded room under many settings and compare whole pictures
// with each other instead of with fixed colours. There, settings go in before the renderer opens,
// except where a test changes them on a running one.
constexpr SRgb kHalfTan{100, 50, 20};

/// A tan room in half light.
CLevelBuilder sDimRoom(const char* skin = "Sw/tan") {
    CLevelBuilder level;
    level.AddRoom(kRoom, skin);
    level.light = EvenLight({0.5f, 0.5f, 0.5f});
    return level;
}

// Takes a rig it does not use so that it can serve directly as a case's prepare step.
void sWriteDimRoom(CRig&) {
    WriteProps();
    WriteStage(sDimRoom());
}

SDynLight sLight(const Vec3& origin, const Vec3& color, float radius) {
    return {.mOrigin = origin, .mColor = color, .mRadius = radius};
}

// Serves both light style cases: one frame catches the dark letter, and frames = 2 reaches the
// normal one.
void sWriteStyledWall(CRig& rig) {
    CLevelBuilder level = sDimRoom();
    // Style 5 adds 0.5 of red to the even half light. When it is on, red goes from 100 to 200
    // while green and blue stay at 50 and 20.
    level.AddQuad("Sw/tan", QuadOver({40, 80, 80, 80}, 150)).styles = {{5, EvenLight({0.5f, 0, 0})}};
    WriteProps();
    WriteStage(level);
    rig.mEngine.mLightStyles.mPatterns[5] = "am";  // dark at 1.05 s, normal a frame later
    rig.mTime = 1.05f;
}

/// The room, with blue fog that thickens over `distance` filling it up to `top`.
void sWriteFoggedRoom(float top, int distance) {
    CLevelBuilder level = sDimRoom();
    level.AddFog("mist", {kRoom.mins - Vec3(1, 1, 1), {201, 201, top}});
    // One unit in front of the wall, covering rows 130 to 150. A probe at row 120 therefore sees
    // the fogged wall alone, and one at row 132 sees the glow on top of it.
    level.AddQuad("glow", QuadOver({120, 130, 80, 20}, 199));
    // `distance` is an int, so to_string writes plain digits such as 400 into the script.
    WriteProps({{"glow", "Params ( Sort = Additive ) Layer ( Map = Sw/green Blend ( ONE ONE ) )"},
                {"mist", "Params ( FogOnly FogParms ( Color ( 0 0 1 ) Axis = 1 Density = " +
                             std::to_string(distance) + " ) )"}});
    WriteStage(level);
}

/// The dim room's wall behind blue fog of this opacity.
SRgb sFogged(float opacity) {
    // Mixes the wall with pure blue: at an opacity of 0.25 it gives (75, 37, 78), and at 0.5 it
    // gives (50, 25, 137).
    const float clear = 1 - opacity;
    return {int(kHalfTan.r * clear), int(kHalfTan.g * clear), int(kHalfTan.b * clear + 255 * opacity)};
}

// Only r_TwoPartFog differs between the two cases made here, so both ways of drawing the fog must
// meet the same probes. With the wall 200 away, the formula below gives 0.25.
SPictureCase sVertexFog(const char* name, const char* twoPart) {
    // Eye and wall both lie 100 below the surface: the amount is 2 / 400^2 x 100 x the distance.
    return {.name = name,
            .prepare =
                [=](CRig& rig) {
                    rig.mVariables.mfSet("r_FogNoTess", "0");
                    rig.mVariables.mfSet("r_TwoPartFog", twoPart);
                    sWriteFoggedRoom(100.5f, 400);
                },
            .load = LoadStage,
            .probes = {{160, 120, sFogged(0.25f)},
                       {160, 132, {74, 37 + 186, 83}, "a glow fades, and adds no fog"}},
            .tolerance = 6};
}

// Callers pass the opacity expected on the wall 200 away. The two exponential cases fit an
// exponent of 25 / 10000 x 200 = 0.5: 1 - exp(-0.5) is 0.393, and with the exponent squared 1 -
// exp(-0.25) is 0.221.
SPictureCase sDistanceFog(const char* name, const char* mode, float density, float opacity) {
    return {.name = name,
            .prepare = sWriteDimRoom,
            .load =
                [=](CRig& rig) {
                    LoadStage(rig);
                    const SFogParams fog = {mode, {0, 0, 1}, density};
                    rig.mfRenderer().mfSetFogMode(&fog);
                },
            .probes = {{160, 120, sFogged(opacity)}},
            .tolerance = 3};
}

/// Left and right, a white wall 50 ahead, each in a fog volume of its own made by one effector.
Bytes sTwoMists(int volumes = 2) {
    CLevelBuilder level;
    level.AddQuad("T00/white", QuadOver({20, 80, 100, 80}, 50));
    level.AddQuad("T00/white", QuadOver({200, 80, 100, 80}, 50));
    level.AddFog("mist", {{0, 1, -100}, {100, 100, 100}});
    if (volumes == 2) level.AddFog("mist", {{0, -100, -100}, {100, -1, 100}});
    return level.Build();
}

void sWriteMists(CRig&) {
    WriteProps({{"mist", "Params ( FogParms ( Color ( 0.2 0.8 0.4 ) Density = 100 ) )"}});
    host::SaveFile("Levels/mists.llv", sTwoMists());
    host::SaveFile("Levels/one_mist.llv", sTwoMists(1));
    // The same bytes as the first level under another name. Loading one_mist between the two
    // changes how many volumes the shared effector serves.
    host::SaveFile("Levels/mists_again.llv", sTwoMists());
}

// At 50 of the 200 where the doubled distance of 100 turns opaque, the fog takes the square root of a
// quarter: half of the white gives way to its colour.
constexpr SRgb kMistOnWhite{153, 229, 178};
// White mixed half and half with (51, 204, 102) gives (153, 229, 178). Both walls must show it, so
// each volume needs its own bounds although the effector is shared. This vector is filled at
// start-up and has to stay above kPictures, which copies it.
const std::vector<SProbe> kMistProbes = {{70, 120, kMistOnWhite, "the left volume's wall"},
                                         {250, 120, kMistOnWhite, "the right volume's wall"}};

// For the fog by texture, a wall 200 away with a distance of 400 gives the square root of 200 /
// 800, an opacity of 0.5. With a distance of 10 the ratio is 10, so the lookup has to stop at full
// fog and the wall turns plain blue.
const CPictureTable kPictures(
    "Level",
    {
        {.name = "LightmapTimesBase",
         .prepare =
             [](CRig&) {
                 CLevelBuilder level = sDimRoom();
                 level.AddQuad("Sw/fields", QuadOver({110, 70, 100, 100}, 150));
                 // The light changes at y = 0, which runs down the middle of the quad. Its left
                 // fields keep their colours, while on the right green falls to 0.25 x 255 = 64
                 // and yellow becomes (128, 64, 0).
                 level.light = [](const Vec3& point, const Vec3&) {
                     return point.y > 0 ? Vec3(1, 1, 1) : Vec3(0.5f, 0.25f, 1);
                 };
                 WriteProps();
                 WriteStage(level);
             },
         .load = LoadStage,
         .probes = {{50, 120, kTan, "wall in white light"},
                    {270, 120, {100, 25, 40}, "wall in tinted light"},
                    {100, 230, kTan, "floor"},
                    {120, 80, kRed},
                    {200, 80, {0, 64, 0}},
                    {120, 160, kBlue},
                    {200, 160, {128, 64, 0}}},
         .tolerance = 4,
         .agreement = EAgreement::HalfAPixelApart},

        {.name = "LightStyleDark",
         .prepare = sWriteStyledWall,
         .load = LoadStage,
         .probes = {{80, 120, kHalfTan}}},
        {.name = "LightStyleTurnsOn",
         .prepare = sWriteStyledWall,
         .load = LoadStage,
         .probes = {{80, 120, {200, 50, 20}, "styled surface"}, {240, 120, kHalfTan, "its neighbour"}},
         .tolerance = 4,
         .frames = 2},

        {.name = "DynamicLight",
         .prepare = sWriteDimRoom,
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // The first light hangs 20 above the floor, inside half its radius, and adds 0.5
                 // x (1, 0.5, 0) to the half light: tan becomes (200, 75, 20). The second hangs 45
                 // above, at three quarters of its radius, where half the strength is left: it
                 // adds 0.25, giving (150, 75, 30).
                 rig.mView.mLights = {sLight({150, 0, -80}, {1, 0.5f, 0}, 60),
                                      sLight({150, 80, -55}, {1, 1, 1}, 60)};
             },
         .probes = {{160, 226, {200, 75, 20}, "floor within half the radius"},
                    {75, 226, {150, 75, 30}, "floor at three quarters of the radius"},
                    {240, 226, kHalfTan, "outside both spots"},
                    {160, 60, kHalfTan, "far above"}},
         .tolerance = 4},

        {.name = "DynamicLightFollowsAMovedModel",
         .prepare =
             [](CRig&) {
                 CLevelBuilder level = sDimRoom();
                 // Built around the model's own origin; the entity's position and turn put it into
                 // the room later.
                 level.AddSubModel().AddQuad("Sw/tan", QuadFacing({0, 0, 0}, {0, 0, 1}, 80, 80));
                 WriteProps();
                 WriteStage(level);
             },
         .load =
             [](CRig& rig) {
                 LoadStageWithEntity(rig, {{100, -50, -40}, {0, 90, 0}});
                 // Given in world space, 10 above the placed quad. Measured against the quad where
                 // it was built, the light would be more than its radius of 50 away and the probe
                 // would stay at half tan.
                 rig.mView.mLights = {sLight({100, -50, -30}, {1, 1, 1}, 50)};
             },
         .probes = {{240, 184, kTan}},
         .tolerance = 4},

        {.name = "Detail",
         .prepare =
             [](CRig& rig) {
                 WriteProps({{"rough", "Params ( Detail = Sw/dark ) Layer ( Map = Sw/tan )"}});
                 WriteStage(sDimRoom("rough"));
                 rig.mVariables.mfSet("r_DetailTextures", "1");
                 rig.mVariables.mfSet("r_DetailDistance", "300");
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // Looks straight down from 40 above the floor. The middle pixel is then 40 away
                 // and the corner that the check reads about 63, so the two differ in how much
                 // detail they get.
                 rig.mView.mfLookFrom({{0, 0, -60}, {90, 0, 0}});
             },
         .probes = {{160, 120, {50, 25, 10}, "halved by each of two passes"}},
         .check = [](CRig&,
                     const CPicture& picture) { EXPECT_GT(picture.mfAt(2, 2).r, 95) << "one pass there"; },
         .backEnds = {EBackEnd::Ossel},
         .tolerance = 3},

        // Dravik's front end adds no detail light, but a host may.
        {.name = "DetailUnderAHostsLight",
         .prepare =
             [](CRig& rig) {
                 WriteProps({{"rough", "Params ( Detail = Sw/dark ) Layer ( Map = Sw/tan )"}});
                 WriteStage(sDimRoom("rough"));
                 rig.mVariables.mfSet("r_DetailNums", "1");
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // Detail is about 0.25, the spot 1 and the grey 0.5, so twice their product is
                 // 0.25 and tan falls from (200, 100, 40) to (50, 25, 10).
                 rig.mView.mLights = {{.mOrigin = {150, 0, -80}, .mRadius = 60, .mFlags = DLF_DETAIL}};
             },
         .probes = {{160, 226, {50, 25, 10}, "tan, by twice the product of detail, spot and middle grey"}},
         .backEnds = {EBackEnd::Dravik}},

        // The lookup is the square root of distance / (2 x 400).
        {.name = "FogByTexture",
         .prepare = [](CRig&) { sWriteFoggedRoom(101, 400); },
         .load = LoadStage,
         .probes = {{160, 120, sFogged(0.5f)}},
         .tolerance = 8},
        {.name = "FogByTextureSaturates",
         .prepare = [](CRig&) { sWriteFoggedRoom(101, 10); },
         .load = LoadStage,
         .probes = {{160, 120, kBlue}},
         .tolerance = 4},
        {.name = "FogVolumesOfOneEffectorAlike",
         .prepare = sWriteMists,
         .load = [](CRig& rig) { rig.mfLoadLevel("mists.llv"); },
         .probes = kMistProbes,
         .tolerance = 4},
        // The effector outlives the levels that use it.
        {.name = "FogAlikeWhenALevelIsLoadedAgain",
         .prepare = sWriteMists,
         .load =
             [](CRig& rig) {
                 // Only the last level is on show when the probes are read; the first two are
                 // there to leave their traces on the shared effector.
                 for (const char* name : {"mists.llv", "one_mist.llv", "mists_again.llv"})
                     rig.mfLoadLevel(name);
             },
         .probes = kMistProbes,
         .tolerance = 4},
        sVertexFog("FogByVertex", "0"),
        sVertexFog("FogInTwoParts", "1"),
        sDistanceFog("LinearFog", "Linear", 0.08f, 0.249f),
        sDistanceFog("ExpFog", "Exp", 25, 0.393f),
        sDistanceFog("Exp2Fog", "Exp2", 25, 0.221f),

        {.name = "DecalWinsOverItsWall",
         .prepare =
             [](CRig&) {
                 CLevelBuilder level = sDimRoom();
                 // Lies exactly in the floor's plane, so without PolygonOffset the depth test
                 // would have to choose between equal surfaces.
                 level.AddQuad("decal", QuadFacing({170, 0, -100}, {0, 0, 1}, 100, 40));
                 WriteProps({{"decal", "Params ( PolygonOffset ) Layer ( Map = Sw/green )"}});
                 WriteStage(level);
             },
         .load = LoadStage,
         .check =
             [](CRig&, const CPicture& picture) {
                 // The rectangle stays a few pixels inside the decal's outline on the screen, so
                 // edge pixels do not count. ASSERT stops at the first wrong pixel instead of
                 // reporting up to 17 x 76 of them.
                 for (int y = 207; y < 224; y++)
                     for (int x = 122; x < 198; x++) ASSERT_EQ(picture.mfAt(x, y), kGreen) << x << ", " << y;
             }},
    });

/// Every kind of pass at once: two textures, several layers, a curve, a dynamic light and fog.
void sOpenBusyRoom(CRig& rig) {
    CLevelBuilder level = sDimRoom("Sw/fields");
    // Drops the even light of the dim room, leaving the point light added next.
    level.light = {};
    level.lights.points.push_back({{120, 60, 0}, {1, 0.9f, 0.8f}, 400});
    level.AddFog("mist", {kRoom.mins - Vec3(1, 1, 1), {201, 201, -40}});
    level.AddBlock("Sw/tan", {{120, -120, -100}, {160, -60, 0}});
    level.AddQuad("glass", QuadOver({20, 40, 80, 80}, 100));
    std::vector<Vec3> dome;
    // Fills a 5 by 5 grid of control points row by row. Odd rows and odd columns each pull a point
    // 30 towards the eye, so x is 190, 160 or 130 and the surface bulges.
    for (int row = 0; row < 5; row++)
        for (int column = 0; column < 5; column++)
            dome.push_back(
                {190 - 30.0f * (row % 2) - 30.0f * (column % 2), 50 - 25.0f * column, 20.0f * row});
    level.AddPatch("Sw/tan", 5, dome);
    WriteProps(
        {{"mist", "Params ( FogOnly FogParms ( Color ( 0 0 1 ) Axis = 1 Density = 400 ) )"},
         {"glass",
          "Layer ( Map = Sw/alphas Blend ( SRC_ALPHA ONE_MINUS_SRC_ALPHA ) tcMod ( Rotate ( Angle = 30 ) ) )"
          "Layer ( Map = Sw/dark Blend ( ONE ONE ) )"}});
    WriteStage(level);

    rig.mfOpen();
    LoadStage(rig);
    rig.mView.mLights = {sLight({150, 40, -80}, {1, 1, 0}, 120)};
}

struct SVariant {
    EBackEnd backEnd;
    // Applied in order before the renderer opens. A variant under comparison needs at least one
    // entry, as a failure message reads the first; the usual picture passes none and is never
    // named that way.
    std::vector<std::pair<const char*, const char*>> settings;
};

CPicture sDrawBusyRoom(const SVariant& variant) {
    // A new rig for each picture, so no setting or cached state carries over from one variant to
    // the next.
    CRig rig(variant.backEnd);
    for (const auto& [name, value] : variant.settings) rig.mVariables.mfSet(name, value);
    sOpenBusyRoom(rig);
    const CPicture picture = rig.mfDraw([&] { rig.mfRenderView(); });
    // An error in the log fails the test even if the picture is right. It has to be EXPECT,
    // because ASSERT returns without a value and this function returns a picture.
    EXPECT_THAT(rig.mLog.mfErrors(), testing::IsEmpty());
    return picture;
}

void sExpectTheSamePicture(EBackEnd backEnd, const std::vector<decltype(SVariant::settings)>& variants) {
    const CPicture usual = sDrawBusyRoom({backEnd, {}});
    usual.mfSave(std::string("Submission.") + NameOf(backEnd));
    // Guards the comparison itself: two black pictures would agree perfectly. A reference with
    // 1000 or more black pixels ends the test before any variant is drawn.
    ASSERT_LT(usual.mfCount(kBlackRgb), 1000);
    for (const auto& settings : variants)
        EXPECT_GT(sDrawBusyRoom({backEnd, settings}).mfAgreement(usual, 3), 0.999)
            << settings[0].first << " " << settings[0].second;
}

// Beside the ordinary choices, the counts run from -1 to 2000000000, which still fits a signed 32
// bit integer though its double does not. Such values must neither log an error nor change the
// picture.
TEST(Submission, DoesNotChangeOsselsPicture) {
    sExpectTheSamePicture(EBackEnd::Ossel, {{{"gl_Primitives", "1"}},
                                            {{"gl_Primitives", "2"}},
                                            {{"gl_Primitives", "3"}},
                                            {{"r_UseMultitexture", "0"}, {"gl_Primitives", "3"}},
                                            {{"gl_UseExtensions", "0"}},
                                            {{"gl_RB_Verts", "-1"}},
                                            {{"gl_RB_Tris", "40"}},
                                            {{"gl_RB_Verts", "2000000000"}, {"gl_RB_Tris", "2000000000"}}});
}

TEST(Submission, DoesNotChangeDraviksPicture) {
    sExpectTheSamePicture(EBackEnd::Dravik,
                          {{{"r_UseMultitexture", "0"}},
                           {{"d3d_DeviceIID", "RGB"}},
                           {{"d3d_DeviceIID", "TnLHAL"}},
                           {{"d3d_RB_Verts", "-1"}},
                           {{"d3d_RB_Tris", "40"}},
                           {{"d3d_RB_Verts", "2000000000"}, {"d3d_RB_Tris", "2000000000"}}});
}

BOTH_BACK_ENDS(BusyRoom);

// The fixture is itself the rig, so the room opens on *this. After the restart nothing is loaded
// again: the level, the view and its light must still be there for the second picture.
TEST_P(BusyRoom, SurvivesARestartWithoutMultitexture) {
    sOpenBusyRoom(*this);
    const CPicture before = mfDraw([&] { mfRenderView(); });
    mVariables.mfSet("r_UseMultitexture", "0");
    mfRestart();
    EXPECT_GT(mfDraw([&] { mfRenderView(); }).mfAgreement(before, 3), 0.999);
}

// The first frame may still allocate what is set up on first use. The count is taken after it, so
// only requests made by the second, identical frame fail the test.
TEST_P(BusyRoom, AllocatesNothingInASteadyFrame) {
    sOpenBusyRoom(*this);
    mfFrame([&] { mfRenderView(); });
    const auto requests = mMemory.mfRequests();
    mfFrame([&] { mfRenderView(); });
    EXPECT_EQ(mMemory.mfRequests(), requests);
}

TEST_P(BusyRoom, ShowsLinesAndNormalsOnRequestOnly) {
    sOpenBusyRoom(*this);
    const CPicture plain = mfDraw([&] { mfRenderView(); });
    // Each variable is switched off again before the next is tried, so each is seen alone. On, it
    // must change more than 0.2 % of the picture; off, every pixel must match exactly, with a
    // tolerance of 0.
    for (const char* variable : {"r_ShowLines", "r_ShowNormals"}) {
        mVariables.mfSet(variable, "1");
        EXPECT_LT(mfDrawAndSave([&] { mfRenderView(); }).mfAgreement(plain), 0.998) << variable;
        mVariables.mfSet(variable, "0");
        EXPECT_EQ(mfDraw([&] { mfRenderView(); }).mfAgreement(plain, 0), 1) << variable;
    }
}

}  // namespace
