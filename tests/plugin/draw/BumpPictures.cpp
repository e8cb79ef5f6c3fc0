// Bump mapping: pictures from Direct3D, and the calls to OpenGL, whose combiners only the fake driver has.

#include "content/TexturePackWriter.h"
#include "foundation/ScalarMath.h"
#include "host/DataFolder.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/ossel/FakeGLTest.h"

using namespace content;
using testing::ElementsAre;

namespace {

/// Seen from above, a tile covers the pixels 80 to 240 by 40 to 200. Its upper half is a roof, whose two
/// sides slope by 0.5 to the left and to the right, and its lower half is flat. A strip is drawn after it.
/// On an entity, the tile is sub-model 1, built around the origin.
void sWriteTile(CRig& rig, const std::string& base, const std::string& params = "", bool onEntity = false) {
    const SImage roof = MakeImage(16, 16, [](int x, int y) {
        const int height = y < 8 ? 32 * std::min(x, 15 - x) : 0;
        return PackPixel(height, height, height);
    });
    host::SaveFile("Textures/Bump.ltx", CTexturePackWriter().Add("roof", roof).Build());
    WriteProps({{"tile", "Params { NoDetail " + params + " } Layer { Map '" + base +
                             "' } Layer { Map 'Bump/roof' TexType = Bump BumpDetect = Green }"
                             "Layer { Map 'Sw/fields' TexType = Env }"},
                {"after",
                 "Params { Sort = Decal } Layer { Map 'Sw/tan' }"
                 "Layer { Map 'Sw/fields' Blend 'DST_COLOR ZERO' }"}});
    CLevelBuilder level;
    if (onEntity) {
        level.AddQuad("after", QuadFacing({0, 60, -80}, {0, 0, 1}, 20, 80));
        level.AddSubModel().AddQuad("tile", QuadFacing({0, 0, 0}, {0, 0, 1}, 80, 80));
    } else {
        level.AddQuad("tile", QuadFacing({0, 0, -80}, {0, 0, 1}, 80, 80));
        level.AddQuad("after", QuadFacing({0, 60, -80}, {0, 0, 1}, 20, 80));
    }
    WriteStage(level);
    rig.mVariables.mfSet("r_UseBumpmap", "1");
}

void sLoadTile(CRig& rig) {
    LoadStage(rig);
    rig.mView.mfLookFrom({{}, {90, 0, 0}});
}

SDynLight sLight(const Vec3& origin, const Vec3& color = {1, 1, 1}) {
    SDynLight light = {};
    light.mOrigin = origin;
    light.mColor = color;
    light.mRadius = 300;
    return light;
}

std::vector<SProbe> sProbes(const SRgb& leftSide, const SRgb& rightSide, const SRgb& flat) {
    return {{120, 80, leftSide, "left side"},
            {200, 80, rightSide, "right side"},
            {120, 160, flat, "flat"},
            {30, 80, {200, 0, 0}, "the next batch"},
            {50, 160, {200, 100, 0}, "the next batch"}};
}

/// The sun is ahead and to the left: N . L is 0.84 on the left side, 0.38 on the right and 0.69 on the flat.
SPictureCase sDot3(const char* name, const char* mode, std::vector<SProbe> probes,
                   std::vector<SDynLight> lights = {}) {
    return {.name = name,
            .prepare =
                [mode](CRig& rig) {
                    sWriteTile(rig, "Sw/tan");
                    rig.mVariables.mfSet("d3d_BumpType", "1");
                    rig.mVariables.mfSet("d3d_BumpMode", mode);
                },
            .load =
                [lights](CRig& rig) {
                    sLoadTile(rig);
                    rig.mView.mLights = lights;
                },
            .probes = std::move(probes),
            .backEnds = {EBackEnd::Dravik},
            .tolerance = 4,
            .frames = 2};
}

/// The roof's slopes shift the look-up by half the texture, which the bump matrix then turns.
SPictureCase sEnvBump(const char* name, const std::string& params, const SRgb& leftSide,
                      const SRgb& rightSide) {
    return {.name = name,
            .prepare = [params](CRig& rig) { sWriteTile(rig, "Sw/alphas", params); },
            .load = sLoadTile,
            .probes = sProbes(leftSide, rightSide, kBlue),
            .backEnds = {EBackEnd::Dravik},
            .frames = 2};
}

const CPictureTable kPictures(
    "Bump",
    {
        sDot3("Dot3SunAndAmbient", "0", sProbes({236, 118, 47}, {144, 72, 29}, {205, 102, 41})),
        sDot3("Dot3ThroughTheCubeMap", "1", sProbes({169, 84, 34}, {76, 38, 15}, {137, 69, 27})),
        sDot3("Dot3BlueSun", "2", sProbes({45, 34, 20}, {20, 15, 9}, {37, 27, 16})),
        // The light is low on the right, behind the left side. What it reaches, its spot brightens too.
        [] {
            SPictureCase row = sDot3("Dot3RedLight", "2", {{120, 80, {45, 34, 20}, "the sun alone"}},
                                     {sLight({20, -200, -40}, {1, 0, 0})});
            row.check = [](CRig&, const CPicture& picture) {
                const SRgb facing = picture.mfAt(200, 80);
                EXPECT_GT(facing.r, 130);
                EXPECT_NEAR(facing.g, 15, 3);
            };
            return row;
        }(),

        // A brush turned half a turn about the eye's axis shows its roof below. Each slope is lit by the side
        // that it faces in the world, not by the side it had in the model.
        [] {
            SPictureCase row = sDot3("Dot3OnATurnedEntity", "0",
                                     {{120, 160, {236, 118, 47}, "the slope facing left"},
                                      {200, 160, {144, 72, 29}, "the slope facing right"},
                                      {120, 80, {205, 102, 41}, "flat"}});
            row.prepare = [](CRig& rig) {
                sWriteTile(rig, "Sw/tan", "", true);
                rig.mVariables.mfSet("d3d_BumpType", "1");
                rig.mVariables.mfSet("d3d_BumpMode", "0");
            };
            row.load = [](CRig& rig) {
                LoadStageWithEntity(rig, {{0, 0, -80}, {0, 180, 0}});
                rig.mView.mfLookFrom({{}, {90, 0, 0}});
            };
            return row;
        }(),

        sEnvBump("Environment", "", kGreen, kRed),
        sEnvBump("EnvironmentByTheEye", "BumpEval = Eye", kBlue, kYellow),
        sEnvBump("EnvironmentByTheLight", "BumpEval = Lumra", kYellow, kBlue),
        sEnvBump("EnvironmentByAWave", "BumpEval 'Wave' { Type = Sin Amp = 1 Phase = 0.25 }", kYellow, kBlue),
    });

class OsselBump : public CFakeGLTest {
protected:
    struct SPass {
        std::pair<GLenum, GLenum> blend;
        int combiners;
        Vec3 vector;  ///< of the first vertex
    };

    /// The draws of a frame that use the cube map.
    std::vector<SPass> mfDrawPasses() {
        std::vector<SPass> passes;
        SPass next = {};
        bool enabled = false;
        const auto on = [&](const char* name, std::function<void(const SGLCall&)> note) {
            mGL.mHandlers[name] = [note](const SGLCall& call) { return note(call), true; };
        };
        on("glEnable", [&](auto& call) { enabled |= call.arguments[0] == GL_REGISTER_COMBINERS_NV; });
        on("glDisable", [&](auto& call) { enabled &= call.arguments[0] != GL_REGISTER_COMBINERS_NV; });
        on("glBlendFunc", [&](auto& call) { next.blend = {call.arguments[0], call.arguments[1]}; });
        on("glCombinerParameteriNV", [&](auto& call) { next.combiners = int(call.arguments[1]); });
        on("glTexCoordPointer", [&](const SGLCall& call) {
            if (call.arguments[0] == 3) next.vector = *call.mfPointer<Vec3>(3);
        });
        on("glDrawElements", [&](auto&) {
            if (enabled) passes.push_back(next);
        });
        mfFrame([&] { mfRenderView(); });
        mGL.mHandlers.clear();
        EXPECT_FALSE(enabled);
        return passes;
    }

    void SetUp() override {
        sWriteTile(*this, "Sw/tan");
        mfOpen();
        sLoadTile(*this);
    }
};

MATCHER_P3(IsPass, source, destination, combiners, "") {
    return arg.blend == std::pair<GLenum, GLenum>(source, destination) && arg.combiners == combiners;
}

TEST_F(OsselBump, MultipliesByTheSunThenAddsAHighlightForItAndTheFirstThreeLights) {
    mView.mLights.assign(5, sLight({0, 0, -40}));
    const std::vector<SPass> passes = mfDrawPasses();
    const auto highlight = IsPass(GL_DST_ALPHA, GL_ONE, 2);
    ASSERT_THAT(passes,
                ElementsAre(IsPass(GL_DST_COLOR, GL_ZERO, 1), highlight, highlight, highlight, highlight));

    // The tangent is the texture's t, which is -x, and the binormal +y.
    EXPECT_LT(Length(passes[0].vector - Vec3{-0.514f, 0.514f, 0.686f}), 0.02f);
    // From a corner, the eye is 35 degrees off the normal and the lights 55.
    EXPECT_NEAR(passes[2].vector.z, std::cos(DegreesToRadians(45)), 0.01f);

    mVariables.mfSet("gl_BumpMode", "0");
    EXPECT_EQ(mfDrawPasses().size(), 1u);
}

TEST_F(OsselBump, SetsEveryInputOfTheFinalCombiner) {
    mVariables.mfSet("gl_BumpMode", "0");
    const auto finalRegisters = [&] {
        mGL.mCalls.clear();
        mfDrawPasses();
        std::vector<GLenum> registers;
        for (const auto& arguments : mGL.mfArguments("glFinalCombinerInputNV"))
            registers.push_back(arguments[1]);
        return registers;
    };
    const auto withB = [](GLenum b) {
        return ElementsAre(GL_SPARE0_NV, b, GL_ZERO, GL_CONSTANT_COLOR0_NV, GL_SPARE0_NV,
                           GL_CONSTANT_COLOR1_NV, GL_SPARE0_NV);
    };
    EXPECT_THAT(finalRegisters(), withB(GL_SPARE0_NV));
    mVariables.mfSet("gl_BumpShadowing", "1");
    EXPECT_THAT(finalRegisters(), withB(GL_E_TIMES_F_NV));
}

TEST_F(OsselBump, FallsBackToTheBaseOnADriverWithoutCombiners) {
    mGL.mExtensions.erase("GL_NV_register_combiners");
    mfRestart();
    mGL.mCalls.clear();
    EXPECT_THAT(mfDrawPasses(), testing::IsEmpty());
    EXPECT_EQ(mGL.mfCount("glDrawElements"), 2);
}

}  // namespace
