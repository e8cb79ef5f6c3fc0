// Procedural textures on a drawn layer. Each is 64 x 64, and shown at twice that size.

#include "content/TexturePackWriter.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/ossel/FakeGLTest.h"

namespace {

// Writes a small texture pack and a script of procedures, draws an effector on a fixed panel and
// checks that its picture moves with time. The table rows compare thirty or fewer frames with
// probes and with one further frame. The later tests freeze and restart the procedures, and count
// the texture uploads of a single frame on a fake GL. In all of them the time has to be advanced
// between frames, as the pictures depend on it.
constexpr int kSide = 64;
// Two pixels to a texel, so a probe at x = 104 shows texel (104 - 96) / 2 = 4, in the first
// stripe, and one at x = 120 shows texel 12, in the second.
constexpr SRect kPanel = {96, 56, 2 * kSide, 2 * kSide};

constexpr const char* kScript = R"(.StartScript
.Effector 'Procedures' {
    TexProcedure 'Water::Still' { USize = 64 VSize = 64 Drop 'PhaseSpot' { X = 32 Y = 32 Speed = 24 } }
    TexProcedure 'Water::Ripples' { USize = 64 VSize = 64 WaveAmplitude = 90 Drop 'PhaseSpot' { X = 32 Y = 32 Speed = 24 } }
    TexProcedure 'WaterPhong::Gleam' {
        USize = 64 VSize = 64 WaveAmplitude = 255 BumpMapLight = 20 PhongRange = 255
        Drop 'PhaseSpot' { X = 32 Y = 32 Speed = 24 }
    }
    TexProcedure 'WaterPhong::Swell' { USize = 64 VSize = 64 WaveAmplitude = 255 BumpOnly Drop 'PhaseSpot' { X = 32 Y = 32 Speed = 24 } }
    TexProcedure 'Sparks::Fire' {
        USize = 64 VSize = 64 Heat = 225 Rising LimitSparks = 200
        Spark 'Blaze' { X = 24 Y = 52 Heat = 255 } Spark 'Blaze' { X = 32 Y = 52 Heat = 255 } Spark 'Blaze' { X = 40 Y = 52 Heat = 255 }
    }
    TexProcedure 'Sparks::Lightning' { USize = 64 VSize = 64 Heat = 150 Spark 'SphereLightning' { X = 32 Y = 32 Heat = 255 C = 56 } }
    TexProcedure 'Glass::Pane' { USize = 64 VSize = 64 GlassTexture 'Proc/ribs' MoveGlass = 1 }
}
.Effector 'Still' { Layer { Procedure 'Still' Map 'Proc/stripes' } }
.Effector 'Ripples' { Layer { Procedure 'Ripples' Map 'Proc/stripes' } }
.Effector 'Bumpy' { Layer { Procedure 'Ripples' Map 'Proc/stripes' } Layer { Map '$AutoProc' TexType = Bump } Layer { Map 'Proc/ribs' TexType = Env } }
.Effector 'Gleam' { Layer { Procedure 'Gleam' Map 'Proc/stripes' } }
.Effector 'Fire' { Layer { Procedure 'Fire' Map 'Proc/embers' } }
.Effector 'Lightning' { Layer { Procedure 'Lightning' Map 'Proc/embers' } }
.Effector 'Wet' {
    Layer { Procedure 'Swell' Map 'Proc/stripes' }
    Layer { Map '$AutoProc' TexType = Bump }
    Layer { Map 'Proc/stripes' TexType = Env }
}
.Effector 'Pane' { Layer { Procedure 'Pane' Map 'Proc/stripes' } }
)";

content::SIndexedImage sIndexed(int (*indexAt)(int x, int y), uint32_t (*colorOf)(uint32_t index)) {
    content::SIndexedImage image = {kSide, kSide};
    // Row by row: i = 65 is x = 1, y = 1.
    for (int i = 0; i < kSide * kSide; ++i) image.indices.push_back(uint8_t(indexAt(i % kSide, i / kSide)));
    for (uint32_t i = 0; i < 256; ++i) image.palette.push_back(colorOf(i));
    return image;
}

/// Stripes 8 texels wide, first orange, then blue; a dark picture with a palette from black over red to
/// yellow.
void sWriteProcedures(CRig&) {
    const auto stripeColor = [](uint32_t index) {
        return index ? PackPixel(20, 60, 160) : PackPixel(160, 80, 0);
    };
    const auto fireColor = [](uint32_t index) {
        // Red saturates first: index 50 gives (200, 100, 0), index 64 gives (255, 128, 0), and
        // from index 128 on the colour is full yellow.
        return PackPixel(std::min(255u, 4 * index), std::min(255u, 2 * index), 0);
    };
    content::CTexturePackWriter pack;
    // Texels 0 to 7 have index 0 and 8 to 15 have index 1, and so on. Shifting the look-up
    // sideways by a few texels therefore changes the colour near each edge.
    pack.Add("stripes", sIndexed([](int x, int) { return x / 8 % 2; }, stripeColor));
    // Black all over, so any light in the fire and lightning pictures comes from the sparks.
    pack.Add("embers", sIndexed([](int, int) { return 0; }, fireColor));
    // Slanting ridges: the index falls from 8 at x = 0 to 0 at x = 8 and climbs again to 7 at x =
    // 15, and each row down moves the pattern two texels to the left.
    pack.Add("ribs", sIndexed([](int x, int y) { return std::abs((x + 2 * y) % 16 - 8); }, fireColor));
    host::SaveFile("Textures/Proc.ltx", pack.Build());
    host::SaveFile("Effectors/Procedures.les", kScript);
}

void sDrawPanel(CRig& rig, const char* effector) {
    // White leaves the colours of the layers as they are.
    const SColorF white = {1, 1, 1, 1};
    rig.mfRenderer().mfDrawEfForName(effector, kPanel.x, kPanel.y, kPanel.width, kPanel.height, &white);
}

/// Thirty frames of the effector, of which the next must differ from the last.
SPictureCase sAnimated(const char* name, std::vector<SProbe> probes = {}) {
    // The lambdas keep the pointer and not the text, so `name` must outlive the table; the callers
    // pass literals.
    return {.name = name,
            .prepare = sWriteProcedures,
            .draw = [name](CRig& rig) { sDrawPanel(rig, name); },
            .probes = std::move(probes),
            .check =
                [name](CRig& rig, const CPicture& picture) {
                    // Without this step the extra frame would be drawn at the time of the last
                    // one, and a working procedure could look frozen.
                    rig.mTime += 0.1f;
                    EXPECT_LT(rig.mfDraw([&] { sDrawPanel(rig, name); }).mfAgreement(picture), 0.999);
                },
            .agreement = EAgreement::HalfAPixelApart,
            .frames = 30};
}

/// The waves are drawn nowhere; they only shift the look-up in the stripes.
SPictureCase sWavesAsBumpMap() {
    SPictureCase row = sAnimated("Wet");
    // This replaces the preparation that sAnimated set, so it has to write the files itself before
    // it turns bump mapping on.
    row.prepare = [](CRig& rig) {
        sWriteProcedures(rig);
        rig.mVariables.mfSet("r_UseBumpmap", "1");
    };
    row.backEnds = {EBackEnd::Dravik};
    return row;
}

const CPictureTable kPictures(
    "Procedures",
    {
        {.name = "WaterWithoutAmplitudeShowsItsMap",
         .prepare = sWriteProcedures,
         .draw = [](CRig& rig) { sDrawPanel(rig, "Still"); },
         .probes = {{104, 120, {160, 80, 0}, "first stripe"}, {120, 120, {20, 60, 160}, "second stripe"}},
         .agreement = EAgreement::HalfAPixelApart,
         .frames = 5},
        sAnimated("Ripples"),
        // Where no wave has come yet, the light adds 129 sin(20 x 180 / 255 degrees) = 31.
        sAnimated("Gleam", {{100, 60, {191, 111, 31}, "calm corner"}}),
        sAnimated("Fire", {{100, 60, kBlackRgb, "cold corner"}}),
        sAnimated("Lightning"),
        sAnimated("Pane"),
        sWavesAsBumpMap(),
    });

BOTH_BACK_ENDS(ProcedureLife);

TEST_P(ProcedureLife, FreezesOnRequestAndGoesOnAfterARestart) {
    sWriteProcedures(*this);
    mfOpen();
    const auto drawSome = [&](const char* effector) {
        // Ten frames cover one second, and the picture returned is an eleventh frame at the time
        // reached.
        for (int frame = 0; frame < 10; ++frame, mTime += 0.1f) mfFrame([&] { sDrawPanel(*this, effector); });
        return mfDraw([&] { sDrawPanel(*this, effector); });
    };
    for (const char* effector : {"Ripples", "Gleam", "Fire", "Lightning", "Pane"}) {
        SCOPED_TRACE(effector);
        const CPicture before = drawSome(effector);
        mVariables.mfSet("r_TexProcedures", "0");
        // Time runs on for another second while the procedures are off, yet the picture must be
        // exactly the same.
        EXPECT_EQ(drawSome(effector).mfAgreement(before), 1);
        // Turned on again before the restart, or the last comparison would judge a frozen
        // procedure.
        mVariables.mfSet("r_TexProcedures", "1");

        mfRestart();
        const CPicture after = drawSome(effector);
        // The two pictures are taken ten frames apart after the restart, so they differ only if
        // the procedure is running again.
        EXPECT_LT(drawSome(effector).mfAgreement(after), 0.999);
    }
}

using OsselProcedures = CFakeGLTest;

TEST_F(OsselProcedures, RenewTheirMipMapsAndTheirNormalMapWithoutAllocating) {
    // The mip levels of a 64 x 64 texture: 64, 32, 16, 8, 4, 2 and 1.
    constexpr int kLevels = 7;
    content::CLevelBuilder level;
    level.AddRoom(kRoom);
    WriteStage(level);
    sWriteProcedures(*this);
    mVariables.mfSet("r_UseBumpmap", "1");
    mVariables.mfSet("gl_MipProcedures", "1");
    mfOpen();
    LoadStage(*this);

    size_t requests = 0;
    for (int frame = 0; frame < 3; ++frame, mTime += 0.1f) {
        // Both counts start afresh in every frame, so the checks after the loop see the third
        // frame alone. The first two may still create textures and buffers.
        requests = mMemory.mfRequests();
        mGL.mCalls.clear();
        mfFrame([&] { sDrawPanel(*this, "Bumpy"); });
    }
    // Seven levels for the procedure's picture and seven for the normal map made from it, 14
    // uploads in all.
    EXPECT_EQ(mGL.mfCount("glTexSubImage2D"), 2 * kLevels);
    EXPECT_EQ(mMemory.mfRequests(), requests);
}

}  // namespace
