// The sky box, clouds, lightning and the sun's flares.

#include "content/TexturePackWriter.h"
#include "host/DataFolder.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"

using namespace content;

namespace {

constexpr SRgb kCyan{0, 255, 255};
constexpr SRgb kMagenta{255, 0, 255};
constexpr SRgb kGrey{100, 100, 100};

/// Each face of the box "Box/b" has a colour of its own, and a white top left quarter. Those of "Box/low" are
/// grey below the horizon and clear above it, and it has no "ft".
void sWriteBoxes() {
    constexpr int kSide = 64;
    const std::pair<std::string, SRgb> faces[] = {{"rt", kRed},    {"bk", kGreen}, {"lf", kBlue},
                                                  {"ft", kYellow}, {"up", kCyan},  {"dn", kMagenta}};
    CTexturePackWriter pack;
    for (const auto& [side, color] : faces) {
        // The white quarter shows which way up a face is and whether it is mirrored, which a plain
        // colour could not.
        pack.Add("b_" + side, MakeImage(kSide, kSide, [&](int x, int y) {
                     return x < 32 && y < 32 ? PackPixel(255, 255, 255)
                                             : PackPixel(color.r, color.g, color.b);
                 }));
        if (side != "ft")
            pack.Add("low_" + side, MakeImage(kSide, kSide, [](int, int y) {
                         // Row 48 is the horizon. The middle row, 32, is 256 above the eye, so a
                         // row is 16 high.
                         return PackPixel(100, 100, 100, y < 48 ? 0 : 255);
                     }));
    }
    pack.Add("white", SolidImage(kSide, kSide, PackPixel(255, 255, 255)));
    host::SaveFile("Textures/Box.ltx", pack.Build());
}

/// A room of sky, with `body` for the sky's effector.
void sWriteSky(const std::string& body, std::vector<SScript> scripts = {}, CLevelBuilder level = {}) {
    // The sky's script goes behind the caller's, and the room behind the caller's surfaces. Both
    // parameters are copies, so a case can pass its own level and keep it unchanged.
    sWriteBoxes();
    scripts.push_back({"sky", body});
    WriteProps(scripts);
    level.AddRoom(kRoom, Sky("sky"));
    WriteStage(level);
}

SPictureCase::FStep sLookFrom(const host::SPose& pose) {
    // The pose is captured by value because the step runs long after the table is built, when the
    // argument is gone.
    return [pose](CRig& rig) {
        LoadStage(rig);
        rig.mView.mfLookFrom(pose);
    };
}

SPictureCase sBoxFace(const char* name, const Vec3& angles, const SRgb& color) {
    // The middle of a side is 256 above the eye at 1024; top and bottom are centred on it.
    const int middle = angles.x == 0 ? 80 : 120;
    // The eye is off the room's centre by (90, -70, 30), yet the probes are placed around the
    // middle of the face. They fit only if the box moves along with the eye.
    return {.name = name,
            .prepare = [](CRig&) { sWriteSky("Params { SkyBox 'Box/b' SkyBorderColor (1 1 1) }"); },
            .load = sLookFrom({{90, -70, 30}, angles}),
            .probes = {{140, middle - 20, kWhiteRgb, "the picture's top left"},
                       {180, middle - 20, color},
                       {140, middle + 20, color}},
            .agreement = EAgreement::HalfAPixelApart};
}

const std::string kLowBox = "SkyBox 'Box/low' SkyBorderColor (1 1 1) ";
/// 512 above the eye and 2048 wide.
const std::string kCloudHeight = " CloudsDepth = 8192 ";

// The colours run from red in the centre to green at the first zone, blue at the second and black
// at the plane's edge. At 140 pixels from the centre, a quarter of the way from 80 to 320 is done,
// so blue is down to 0.75 * 255 = 191.
const std::string kSmoothClouds = "Params { " + kLowBox +
                                  "SkySmoothZone0 = 4096 SkySmoothZone1 = 8192 }"
                                  "Layer { Map 'Box/white'" +
                                  kCloudHeight +
                                  "SkyPointColor (1 0 0) SkySmoothCornerColor0 (0 1 0)"
                                  "SkySmoothCornerColor1 (0 0 1) SkyCornerColor (0 0 0) }";

void sWriteStorm(CRig&) {
    // Both ends of the delay are 1, so a strike comes exactly one second after it is scheduled.
    // The border colour turns the box's grey of 100 into (40, 80, 60), which leaves room to see it
    // brighten.
    sWriteSky(
        "Params { SkyBox 'Box/low' SkyBorderColor (0.4 0.8 0.6)"
        "Lightning { Map 'bolt' Delay (1 1) Distance (8192 8192) } }",
        {{"bolt", "Layer { Map 'Sw/fields' CloudsDepth = 100 }"}});
}

/// The sun stands 2000 above the eye, at the object's x and y.
void sWriteSun(CRig& rig) {
    // The first flare is at the sun and the second half way to the centre of the view. White times
    // its colour gives (204, 102, 51), which no other surface has.
    sWriteSky("Params { " + kLowBox + "} CurFlare = Sun",
              {{"SunFlares",
                "SunFlares 'Sun' { Flare { Name 'Sw/fields' Location = 1 Scale = 0.1 Color (1 1 1) }"
                "Flare { Name 'Box/white' Location = 0.5 Scale = 0.05 Color (0.8 0.4 0.2) } }"}});
    rig.mVariables.mfSet("r_SkyFlat", "1");
}

SPictureCase::FStep sLoadSun(const Vec3& place) {
    // OF_SKY is what makes this object mark the sun's place. It is added to the flags that the
    // object already has.
    return [place](CRig& rig) {
        LoadStage(rig);
        rig.mView.mfAddObject({place}).mFlags |= OF_SKY;
    };
}

/// At (40, 40), where its cosine is 0.743: just too little for glare.
constexpr Vec3 kSunAside = {4000, 3000, 0};

SPictureCase sBlockedSun(const char* name, int surfaceFlags, const SRgb& shown) {
    return {.name = name,
            .prepare = sWriteSun,
            .load =
                [surfaceFlags](CRig& rig) {
                    // The collision box keeps a pointer to this surface, so it must outlive the
                    // step. Both cases share the one static, and each sets its own flags before
                    // the trace can read them.
                    static SWorldTexInfo surface;
                    surface.mFlags = surfaceFlags;
                    // The line to the sun meets the box at (100, 75, 50). The box exists for
                    // collision alone and isn't drawn, so black can only mean that the flare was
                    // held back.
                    rig.mEngine.mCollision.mBoxes.push_back(
                        {.mMins = {100, -500, -500}, .mMaxs = {110, 500, 500}, .mSurface = &surface});
                    // The step that sLoadSun returns is run at once, so the level and the sun are
                    // set up as in the cases without a wall.
                    sLoadSun(kSunAside)(rig);
                },
            .probes = {{32, 32, shown}}};
}

const CPictureTable kPictures(
    "Sky",
    {
        sBoxFace("Ahead", {0, 0, 0}, kRed),
        sBoxFace("Left", {0, 90, 0}, kGreen),
        sBoxFace("Behind", {0, 180, 0}, kBlue),
        sBoxFace("Right", {0, 270, 0}, kYellow),
        sBoxFace("Up", {-90, 0, 0}, kCyan),
        sBoxFace("Down", {90, 0, 0}, kMagenta),

        {.name = "TintedAndBehindEverything",
         .prepare =
             [](CRig&) {
                 // This square stands at 190, just in front of the wall of sky at 200, and shows
                 // that the sky doesn't cover the level.
                 CLevelBuilder level;
                 level.AddQuad("solid", QuadOver({20, 100, 60, 40}, 190));
                 sWriteSky("Params { SkyBox 'Box/b' SkyBorderColor (0.8 0.4 0.2) }",
                           {{"solid", "Layer { Map 'Sw/green' }"}}, level);
             },
         .load = LoadStage,
         .draw =
             [](CRig& rig) {
                 // The box's sides are 1024 away and this polygon is at 1500. It must still show,
                 // so the sky may not hide things by its own distance.
                 AddPoly(rig, "solid", {220, 100, 60, 40}, 1500);
                 rig.mfRenderView();
             },
         .probes = {{100, 40, {204, 102, 51}}, {50, 120, kGreen}, {250, 120, kGreen, "farther than the box"}},
         .agreement = EAgreement::HalfAPixelApart},

        {.name = "InAMirror",
         .prepare =
             [](CRig&) {
                 // In the mirror the eye sees the face behind it, which is blue. Its white quarter
                 // is at the top left when seen directly, and so at the top right here.
                 CLevelBuilder level;
                 level.AddQuad("pane", QuadOver({80, 40, 160, 120}, 100));
                 // Its image is 300 away, between the columns 213 and 267, and so partly beside the mirror.
                 level.AddQuad("solid", QuadFacing({-100, -150, 0}, {1, 0, 0}, 100, 40));
                 sWriteSky("Params { SkyBox 'Box/b' SkyBorderColor (1 1 1) }",
                           {kPane, {"solid", "Layer { Map 'Sw/green' }"}}, level);
             },
         .load = LoadStage,
         .probes = {{150, 60, kBlue},
                    {170, 60, kWhiteRgb, "reversed"},
                    {280, 60, kRed},
                    {225, 120, kGreen},
                    {255, 120, kRed, "the image ends with the mirror"}},
         .agreement = EAgreement::HalfAPixelApart},

        {.name = "MissingFaceIsLeftOut",
         .prepare = [](CRig&) { sWriteSky("Params { " + kLowBox + "}"); },
         .load = sLookFrom({{}, {0, -45, 0}}),
         .probes = {{100, 135, kGrey}, {220, 135, kBlackRgb}}},

        // After 5 seconds at speed 1, the texture has moved by a quarter along both axes.
        {.name = "FlatCloudsScroll",
         .prepare =
             [](CRig& rig) {
                 // A mask of 0 makes the layer a flat one, without zones of colour. The four
                 // fields then tell which part of the texture is over each probe.
                 sWriteSky("Params { SkyBox 'Box/b' SkySmoothLayersMask = 0 } Layer { Map 'Sw/fields'" +
                           kCloudHeight + "CloudsSize = 1 CloudsSpeed = 1 }");
                 // The clouds' movement follows from this time alone, so one frame is enough.
                 rig.mTime = 5;
             },
         .load = sLookFrom({{}, {-90, 0, 0}}),
         .probes = {{160, 120, kBlue, "(0.25, 0.75), where the box has no top"},
                    {160, 215, kYellow, "(0.55, 0.75)"},
                    {65, 120, kRed, "(0.25, 0.05)"}},
         .agreement = EAgreement::HalfAPixelApart},

        // The zones reach 40 and 80 pixels from the centre, and the plane 320.
        {.name = "SmoothCloudsFadeOutwards",
         .prepare = [](CRig&) { sWriteSky(kSmoothClouds); },
         .load = sLookFrom({{}, {-90, 0, 0}}),
         .probes = {{160, 120, kRed},
                    {180, 120, {128, 128, 0}},
                    {160, 80, kGreen},
                    {160, 180, {0, 128, 128}},
                    {100, 120, {0, 128, 128}},
                    {240, 120, kBlue},
                    {20, 120, {0, 0, 191}}},
         .tolerance = 7},

        {.name = "BoxCoversTheCloudsWhereItIsOpaque",
         .prepare =
             [](CRig&) {
                 // One layer is above the eye and one below. The box is drawn after them: its
                 // clear part lets the blue through, and its grey part covers the red. If the red
                 // were added on top, the lower probe would read (255, 100, 100).
                 sWriteSky("Params { " + kLowBox +
                           "SkySmoothLayersMask = 0 } Layer { Map 'Sw/blue' CloudsDepth = 512 }"
                           "Layer { Map 'Sw/red' Blend 'ONE ONE' CloudsDepth = -512 }");
             },
         .load = LoadStage,
         .probes = {{160, 60, kBlue}, {160, 140, kGrey, "hides the lower layer"}}},

        {.name = "CloudOutlines",
         .prepare =
             [](CRig& rig) {
                 sWriteSky(kSmoothClouds);
                 // The outlines are white, a colour that these clouds don't reach between their
                 // tinted points, so counting white pixels is enough.
                 rig.mVariables.mfSet("r_ShowLines", "1");
             },
         .load = sLookFrom({{}, {-90, 0, 0}}),
         .check = [](CRig&, const CPicture& picture) { EXPECT_GT(picture.mfCount(kWhiteRgb, 4), 1500); },
         .agreement = EAgreement::HalfAPixelApart},

        {.name = "SunFlares",
         .prepare = sWriteSun,
         .load = sLoadSun(kSunAside),
         .probes = {{32, 32, kRed},
                    {48, 32, kGreen},
                    {32, 48, kBlue},
                    {20, 40, kBlackRgb},
                    {100, 80, {204, 102, 51}, "half way to the centre"}}},

        // The cosine is 0.894, which lays 0.289 of the glare's colour over the view.
        {.name = "SunGlare",
         .prepare = sWriteSun,
         .load = sLoadSun({4000, 0, 0}),
         .probes = {{20, 200, {62, 62, 55}}, {152, 32, {244, 62, 55}}}},

        sBlockedSun("SunBehindAWall", 0, kBlackRgb),
        sBlockedSun("SunBehindTheSky", TEXINFO_SKY, kRed),
    });

BOTH_BACK_ENDS(Lightning);

TEST_P(Lightning, StrikesAfterItsDelayAndShowsWhileTheHostSaysSo) {
    sWriteStorm(*this);
    mfOpen();
    LoadStage(*this);
    // Moves the clock, draws one frame and tells whether that frame reported a strike. The calls
    // depend on each other, since each frame may schedule the next strike or use up the last.
    const auto strikesAt = [&](float time) {
        mTime = time;
        mfFrame([&] { mfRenderView(); });
        return bool(mView.mPrepared.mFlags & VF_FLASH_FIRED);
    };
    // The first frame has nothing scheduled yet and sets the strike for 11. So 10.9 is too early,
    // and 11 fires.
    EXPECT_FALSE(strikesAt(10));
    EXPECT_FALSE(strikesAt(10.9f));
    EXPECT_TRUE(strikesAt(11));
    EXPECT_FALSE(strikesAt(15)) << "this frame only schedules the next";

    // From here on the host asks for the flash to be shown, which is separate from the report that
    // one has fired.
    mView.mParams.mFlags |= VF_FLASH_SHOWN;
    // The strike scheduled at 15 for 16 is overdue by now, but none is reported while a flash is
    // being shown.
    EXPECT_FALSE(strikesAt(20));
    // Wherever the bolt is, one of the four views has it.
    int boltPixels = 0, litPixels = 0;
    // A view is 90 degrees wide, so four turns of 90 cover the whole horizon.
    for (const float yaw : {0, 90, 180, 270}) {
        mView.mfLookFrom({{}, {0, yaw, 0}});
        const CPicture picture = mfDrawAndSave([&] { mfRenderView(); });
        boltPixels += picture.mfCount(kRed);
        // Half as bright again, (40, 80, 60) would be (60, 120, 90). The tint can't exceed 1, so
        // green stops at the texture's own 100.
        litPixels += picture.mfCount({60, 100, 90});
    }
    EXPECT_GT(boltPixels, 100);
    EXPECT_GT(litPixels, 10000) << "the box is half as bright again, as far as that goes";
}

}  // namespace
