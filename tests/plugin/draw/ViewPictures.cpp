// Views as a whole: their place in the window, mirrors and portals, the near range, and overlays.

#include "host/DataFolder.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"

using namespace content;

namespace {

/// A tan room whose wall behind the eye is blue.
CLevelBuilder sRoom() {
    CLevelBuilder level;
    level.AddRoom(kRoom, "Sw/tan").skins[kMinX] = "Sw/blue";
    return level;
}

void sWriteRoom(CRig&) {
    WriteProps();
    WriteStage(sRoom());
}

void sWriteMirrorRoom(CRig&) {
    CLevelBuilder level = sRoom();
    level.AddQuad("pane", QuadOver({80, 60, 160, 120}, 100));
    // Its image is 300 away, between the columns 112 and 160 and the rows 96 and 144.
    level.AddQuad("Sw/fields", QuadFacing({-100, 45, 0}, {1, 0, 0}, 90, 90));
    level.AddQuad("Sw/green", QuadOver({200, 140, 80, 20}, 50));
    level.AddQuad("twoSided", QuadOver({170, 70, 100, 30}, 150));
    WriteProps({kPane, {"twoSided", "Params ( Cull = None ) Layer ( Map = Sw/red )"}});
    WriteStage(level);
}

/// A portal entity and a mirror, side by side. The portal's camera is in a green room far above.
void sWritePortalRoom(CRig&) {
    CLevelBuilder level;
    level.AddRoom(kRoom, "Sw/tan").skins[kMinY] = "Sw/blue";
    level.AddRoom({{-200, -200, 900}, {200, 200, 1100}}, "Sw/green");
    level.AddQuad("Sw/fields", QuadFacing({100, 0, 1000}, {-1, 0, 0}, 100, 100));
    level.AddQuad("pane", QuadOver({250, 90, 60, 60}, 120));
    level.AddSubModel().AddQuad("pane", QuadFacing({0, 0, 0}, {-1, 0, 0}, 80, 80));
    WriteProps({kPane});
    WriteStage(level);
}

void sLoadPortalRoom(CRig& rig) {
    CCObject& portal = LoadStageWithEntity(rig, {{100, 0, 0}});
    portal.mFlags |= OF_PORTAL;
    portal.mOldOrigin = {0, 0, 1000};
    portal.mPortalAngles = {0, 180,
                            180};  // the far side faces -x; the frame of a face that does is upside down
}

/// A model beyond the far wall, with an opaque face and a blended effect of its own.
SPictureCase sBeyondTheWall(const char* name, uint32_t flags, std::vector<SProbe> probes) {
    return {.name = name,
            .prepare =
                [](CRig&) {
                    CLevelBuilder level = sRoom();
                    level.AddSubModel().AddQuad("Sw/green", QuadFacing({0, 100, 0}, {-1, 0, 0}, 60, 60));
                    WriteProps({{"glow",
                                 "Params ( Cull = None ) ClientEffect 'PolyBlend' ( Scale = 30 Orients = 0 )"
                                 "Layer ( Map = Sw/blue Blend ( ONE ONE ) )"}});
                    WriteStage(level);
                },
            .load =
                [=](CRig& rig) {
                    CCObject& object = LoadStageWithEntity(rig, {{250, 0, 0}});
                    object.mFlags |= flags;
                    object.mEffector =
                        rig.mfRenderer().mfEfForName("glow", LIGHTMAP_NONE, EET_ClientEffect, 0);
                },
            .probes = std::move(probes)};
}

const CPictureTable kPictures(
    "Views",
    {
        {.name = "OffsetViewHasABorder",
         .prepare =
             [](CRig& rig) {
                 CLevelBuilder level = sRoom();
                 level.AddQuad("Sw/fields", QuadFacing({100, 0, 0}, {-1, 0, 0}, 100, 100));
                 WriteProps();
                 WriteStage(level);
                 rig.mVariables.mfSet("r_BorderTexture", "Sw/dark");
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 rig.mView.mParams.mRect = {40, 20, 160, 120};
             },
         .probes = {{100, 60, kRed},
                    {140, 100, kYellow},
                    {42, 22, kTan, "top left corner of the view"},
                    {197, 137, kTan, "bottom right corner"},
                    {37, 80, {63, 63, 63}},
                    {203, 80, {63, 63, 63}},
                    {120, 17, {63, 63, 63}},
                    {120, 143, {63, 63, 63}}}},

        {.name = "ModelViewIsNotHiddenByTheWorld",
         .prepare = sWriteRoom,
         .load = LoadStage,
         .draw =
             [](CRig& rig) {
                 rig.mfRenderView();
                 rig.mView.mParams.mFlags |= VF_NO_WORLD;
                 AddPoly(rig, "Sw/green", {140, 100, 40, 40}, 1000);
                 rig.mfRenderView();
             },
         .probes = {{160, 120, kGreen}, {100, 120, kTan, "the colours were not cleared again"}}},

        {.name = "NoSkyClearsToTheSkyColour",
         .prepare =
             [](CRig& rig) {
                 CLevelBuilder level;
                 level.AddRoom(kRoom, "", "Sw/tan", "");
                 WriteProps();
                 WriteStage(level);
                 rig.mVariables.mfSet("r_SkyColor", "1 0.5 0");
             },
         .load = LoadStage,
         .probes = {{160, 100, {255, 127, 0}}, {160, 230, kTan}}},

        {.name = "Mirror",
         .prepare = sWriteMirrorRoom,
         .load = LoadStage,
         .probes = {{124, 108, kGreen, "the picture, reversed"},
                    {148, 108, kRed},
                    {124, 132, kYellow},
                    {190, 120, kBlue, "the wall behind the eye"},
                    {200, 85, kBlue, "what is behind the mirror is clipped away"},
                    {255, 85, kRed, "and shows beside it"},
                    {220, 150, kGreen, "what is in front hides it"},
                    {40, 120, kTan}}},

        {.name = "MirrorShowsOneSidedSprites",
         .prepare = sWriteMirrorRoom,
         // Behind the eye; their images are 250 away.
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 const auto id =
                     int16_t(rig.mfRenderer().mfEfForName("Sw/fields", LIGHTMAP_NONE, EET_General, 0)->mId);
                 rig.mView.mSprites = {
                     {.mSize = 20, .mOrigin = {-50, -50, 0}, .mEffector = id},
                     {.mRotation = 180, .mSize = 20, .mOrigin = {-50, -100, 0}, .mEffector = id}};
             },
         .probes = {{186, 114, kGreen, "reversed"}, {198, 114, kRed}, {218, 126, kRed, "and upside down"}}},

        {.name = "MirrorSwitchedOff",
         .prepare =
             [](CRig& rig) {
                 sWriteMirrorRoom(rig);
                 rig.mVariables.mfSet("r_NoPortals", "1");
             },
         .load = LoadStage,
         .probes = {{124, 108, {64, 64, 64}}}},

        {.name = "MirrorClipsATurnedModel",
         .prepare =
             [](CRig&) {
                 CLevelBuilder level = sRoom();
                 level.AddQuad("pane", QuadOver({80, 60, 160, 120}, 100));
                 level.AddSubModel().AddQuad("Sw/red", QuadFacing({0, 0, 0}, {0, 0, -1}, 200, 20));
                 WriteProps({kPane});
                 WriteStage(level);
             },
         // A plank overhead, from x = 80 through the mirror to x = 280.
         .load =
             [](CRig& rig) {
                 LoadStageWithEntity(rig, {{180, 0, 20}, {0, 90, 0}});
             },
         .probes = {{160, 84, kRed, "the plank"},
                    {160, 91, kRed, "the image of its near part"},
                    {160, 70, kTan, "where the image of its far part would loom"}}},

        {.name = "MirrorInAMirror",
         .prepare =
             [](CRig& rig) {
                 CLevelBuilder level = sRoom();
                 level.AddQuad("pane", QuadOver({80, 60, 160, 120}, 100));
                 level.AddQuad("pane", QuadFacing({-100, 0, 0}, {1, 0, 0}, 190, 100));
                 // Out of direct sight; twice reflected, it is 440 away.
                 level.AddQuad("Sw/fields", QuadFacing({40, 88, 0}, {-1, 0, 0}, 66, 66));
                 WriteProps({kPane});
                 WriteStage(level);
                 rig.mVariables.mfSet("r_PortalsRecursive", "1");
             },
         .load = LoadStage,
         .probes = {{122, 114, kRed, "the right way round again"},
                    {134, 126, kYellow},
                    {95, 120, kBlue, "reflected once"},
                    {40, 120, kTan}}},

        {.name = "PortalBesideAMirror",
         .prepare = sWritePortalRoom,
         .load = sLoadPortalRoom,
         .probes = {{140, 100, kRed, "the other room's picture, the right way round"},
                    {180, 140, kYellow},
                    {105, 120, kGreen, "its wall"},
                    {80, 120, kTan, "this room"},
                    {280, 120, kBlue, "the side wall, in the mirror"}}},

        sBeyondTheWall("FarModelIsHidden", 0, {{96, 120, kTan}, {160, 120, kTan}}),
        sBeyondTheWall("ViewModelIsInFront", OF_VIEW_MODEL, {{96, 120, kGreen}, {160, 120, {200, 100, 255}}}),

        {.name = "LiquidTint",
         .prepare =
             [](CRig& rig) {
                 sWriteRoom(rig);
                 rig.mVariables.mfSet("r_ZNear", "16");  // beyond where the tint usually is
             },
         .load =
             [](CRig& rig) {
                 static SWorldTexInfo surface;
                 LoadStage(rig);
                 surface.mEffector = rig.mfRenderer().mfEfForName("Sw/blue", LIGHTMAP_NONE, EET_General, 0);
                 rig.mEngine.mCollision.mBoxes = {{kRoom.mins, kRoom.maxs, host::CONTENTS_WATER, &surface}};
                 rig.mView.mParams.mContents = host::CONTENTS_WATER;
             },
         .probes = {{160, 120, {120, 60, 126}}, {1, 1, {120, 60, 126}}}},

        {.name = "LightBlob",
         .prepare =
             [](CRig& rig) {
                 sWriteRoom(rig);
                 rig.mVariables.mfSet("r_SmoothDlights", "1");
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 rig.mView.mLights = {{.mOrigin = {100, 0, 0}, .mColor = {0, 0, 0.8f}, .mRadius = 80}};
             },
         .probes = {{160, 70, kTan, "beyond its rim of 28 units"}},
         .check =
             [](CRig& rig, const CPicture& picture) {
                 const int added = rig.mBackEnd == EBackEnd::Ossel ? 41 : 204;
                 EXPECT_TRUE(picture.mfShows({{160, 120, {200, 100, 40 + added}}}, 5));
             },
         .agreement = EAgreement::None},
    });

BOTH_BACK_ENDS(ViewLog);

TEST_P(ViewLog, TellsOfViewsPortalsAndBatchesInOrder) {
    const bool openGL = mBackEnd == EBackEnd::Ossel;
    sWriteMirrorRoom(*this);
    mVariables.mfSet(openGL ? "gl_Log" : "d3d_Log", "1");
    mfOpen();
    LoadStage(*this);
    mfFrame([&] { mfRenderView(); });
    mfUnload();

    const auto bytes = host::LoadFile(openGL ? "OpenGL.log" : "Direct3D.log");
    const std::string log(bytes.begin(), bytes.end());
    size_t position = 0;
    for (const char* line :
         {"--Start Render frame", "Start Render Portal",
          " Time 'RenderSky': ", " RendEffector 'Sw/blue', ID: ", "End Render Portal", " RendEffector 'pane'",
          openGL ? "Fog: 0 (4 verts, 6 inds)" : "FB: 0 (4 verts, 6 inds)",
          "  Time 'RenderEffectors': ", "TotalTime 'RenderWorld': ", "--End Render frame"}) {
        position = log.find(line, position);
        ASSERT_NE(position, std::string::npos) << line;
    }
}

BOTH_BACK_ENDS(LineList);

TEST_P(LineList, DrawsTheTrailOfAParticle) {
    WriteProps({{"rain",
                 "ClientEffect 'ParticleSpray' ( TotalParticles = 1 Emits = 1 Particle ( Lines Speed = 20 "
                 "Life = 50 VarLife = 0 "
                 "VarYaw = 0 VarPitch = 0 VarSpeed = 0 StartColor ( 1 0 0 1 ) EndColor ( 1 0 0 1 ) "
                 "VarStartColor ( 0 0 0 0 ) VarEndColor ( 0 0 0 0 ) Size = 1 ) ) "
                 "Layer ( Map = $Whiteimage )"}});
    mView.mfAddObject({{100, 0, 0}}).mEffector =
        mfOpen().mfEfForName("rain", LIGHTMAP_NONE, EET_ClientEffect, 0);
    for (int frame = 0; frame < 2; frame++) mfFrame([&] { mfRenderView(); });
    EXPECT_GT(mfDrawAndSave([&] { mfRenderView(); }).mfCount(kRed), 10);
}

using OsselOverdraw = COsselTest;

TEST_F(OsselOverdraw, CountsEveryWriteInAWindowOfOddWidth) {
    WriteProps();
    mVariables.mfSet("r_MeasureOverdraw", "1");
    WriteStage(sRoom());
    mVariables.mfSet("vid_width", "321");
    CRender3D& renderer = mfOpen();
    LoadStage(*this);
    mfFrame([&] { mfRenderView(); });
    EXPECT_EQ(renderer.mNumOverdrawPixels, 321 * 240);
}

}  // namespace
