#include "tests/plugin/ossel/FakeGLTest.h"

using testing::ElementsAre;

namespace {

using OsselExtensions = CFakeGLTest;

constexpr unsigned kAllFeatures = 0x7FFF & ~(RFT_BUMP_ENV | RFT_STEREO);

void sWantEverything(host::CVariables& variables) {
    for (const char* name : {"GL_EXT_texture_filter_anisotropic", "GL_NV_fence", "GL_NV_texgen_emboss",
                             "r_UseBumpmap", "r_PalettedTextures"}) {
        variables.mfSet(name, "1");
    }
}

TEST_F(OsselExtensions, EachSwitchTakesAwayItsOwnFeaturesAndCalls) {
    const struct {
        const char* variable;
        const char* ignored;
        unsigned lostFeatures;
        const char* lostCall = nullptr;
    } kSwitches[] = {
        {"GL_ARB_texture_compression", "GL_ARB_texture_compression\n", RFT_COMPRESSED},
        {"GL_EXT_SwapControl", "WGL_EXT_swap_control\n", 0, "wglSwapIntervalEXT"},
        {"GL_3DFX_gamma_control", "WGL_3DFX_gamma_control\n", RFT_HW_GAMMA, "wglSetDeviceGammaRamp3DFX"},
        {"GL_ARB_multitexture", "GL_ARB_multitexture\n", RFT_MULTITEXTURE | RFT_DETAIL | RFT_BUMP_DOT3,
         "glActiveTextureARB"},
        {"r_UseMultitexture", "GL_ARB_multitexture\n", RFT_MULTITEXTURE | RFT_DETAIL | RFT_BUMP_DOT3},
        {"GL_NV_texgen_reflection", "GL_NV_texgen_reflection\n", RFT_TEXGEN_REFLECTION},
        {"GL_NV_texgen_emboss", "GL_NV_texgen_emboss\n", RFT_TEXGEN_EMBOSS},
        {"GL_EXT_separate_specular_color", "GL_EXT_separate_specular_color\n", 0, "glLightModeli"},
        {"GL_NV_texture_env_combine4", "GL_NV_texture_env_combine4\n", RFT_DETAIL},
        {"GL_NV_vertex_array_range", "GL_NV_vertex_array_range\n", 0, "glGenFencesNV"},
        {"GL_NV_fence", "GL_NV_fence\n", 0, "glGenFencesNV"},
        {"GL_EXT_Compiled_Vertex_Array", "GL_EXT_compiled_vertex_array.\n", 0},
        {"GL_EXT_texture_env_add", "GL_EXT_texture_env_add.\n", RFT_TEX_ENV_ADD},
        {"GL_EXT_texture_filter_anisotropic", "GL_EXT_texture_filter_anisotropic.\n", RFT_ANISOTROPIC},
        {"GL_EXT_bgra", "GL_EXT_bgra.\n", 0},
        {"GL_EXT_secondary_color", "GL_EXT_secondary_color.\n", RFT_SECONDARY_COLOR},
        {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture.\n", RFT_PALETTED},
        {"r_PalettedTextures", "GL_EXT_paletted_texture.\n", RFT_PALETTED},
        {"GL_NV_register_combiners", "GL_NV_register_combiners.\n", RFT_REG_COMBINERS | RFT_BUMP_DOT3},
        {"GL_EXT_texture_cube_map", "GL_EXT_texture_cube_map.\n", RFT_CUBE_MAP | RFT_BUMP_DOT3},
    };
    struct SNoRamp {
        static BOOL WINAPI mfGet(HDC, void*) { return FALSE; }
    };
    mfHook("GetDeviceGammaRamp", SNoRamp::mfGet);
    sWantEverything(mVariables);
    EXPECT_EQ(mfOpen().mFeatures, kAllFeatures);
    EXPECT_EQ(mLog.mfCount("  ...using "), 18);
    mfFrame([] {});
    const std::vector<std::string> callsWithEverything = mGL.mfNames();

    for (const auto& row : kSwitches) {
        SCOPED_TRACE(row.variable);
        mfRenderer().mfClose(1);
        mLog.mfClear();
        mGL.mCalls.clear();
        mVariables.mfSet(row.variable, "0");
        EXPECT_EQ(mfOpen().mFeatures, kAllFeatures & ~row.lostFeatures);
        mfFrame([] {});
        EXPECT_EQ(mLog.mfCount("  ...ignoring "), 1);
        EXPECT_TRUE(mLog.mfContains(std::string("  ...ignoring ") + row.ignored));
        if (row.lostCall) {
            EXPECT_THAT(callsWithEverything, testing::Contains(row.lostCall));
            EXPECT_EQ(mGL.mfCount(row.lostCall), 0);
        }
        mVariables.mfSet(row.variable, "1");
    }
}

TEST_F(OsselExtensions, ABareDriverAndTheMasterSwitchLeaveOnlyTheCore) {
    mVariables.mfSet("r_NoHWgamma", "1");
    mVariables.mfSet("gl_UseExtensions", "0");
    EXPECT_EQ(mfOpen().mFeatures, 0u);
    EXPECT_TRUE(mLog.mfContains("*** IGNORING OPENGL EXTENSIONS ***"));
    EXPECT_EQ(mGL.mfCount("wglGetProcAddress"), 0);

    mVariables.mfSet("gl_UseExtensions", "1");
    mGL.mExtensions.clear();
    mfRestart();
    EXPECT_EQ(mfRenderer().mFeatures, 0u);
    EXPECT_EQ(mLog.mfCount(" not found"), 17);
    EXPECT_TRUE(mLog.mfContains("  ...GL_ARB_multitexture not support\n"));
    mfFrame([&] { mfRenderer().mfWriteText("text", 0, 0, 1); });
}

TEST_F(OsselExtensions, AnExtensionWithAMissingEntryPointIsNotUsedAtAll) {
    mGL.mMissing = {"glUnlockArraysEXT", "glActiveTextureARB", "glClientActiveTextureARB"};
    EXPECT_FALSE(mfOpen().mFeatures & RFT_MULTITEXTURE);
    EXPECT_TRUE(
        mLog.mfContains("   Missing function 'glActiveTextureARB' for '_GL_ARB_multitexture' support\n"));
    EXPECT_EQ(mLog.mfCount("Missing function"), 2);
    EXPECT_TRUE(mLog.mfContains("Compiled vertex arrays: disabled\n"));
    EXPECT_TRUE(mLog.mfContains("Max Active Textures ARB: 0\n"));
}

TEST_F(OsselExtensions, Dot3GetsItsNormalizationCubeMap) {
    std::vector<std::vector<int>> centers;
    mGL.mHandlers["glTexImage2D"] = [&](const SGLCall& call) {
        if (call.arguments[0] == GL_TEXTURE_2D) return true;
        const uint8_t* texel = call.mfPointer<uint8_t>(8) + (15 * 32 + 15) * 3;
        centers.push_back({texel[0], texel[1], texel[2]});
        return true;
    };
    sWantEverything(mVariables);
    mfOpen();
    EXPECT_THAT(mGL.mfArguments("glBindTexture"),
                testing::Contains(ElementsAre(GL_TEXTURE_CUBE_MAP_ARB, 128)));
    EXPECT_THAT(centers,
                ElementsAre(ElementsAre(254, 131, 131), ElementsAre(1, 131, 124), ElementsAre(124, 254, 124),
                            ElementsAre(124, 1, 131), ElementsAre(124, 131, 254), ElementsAre(131, 131, 1)));
}

TEST_F(OsselExtensions, TheReportTellsWhatWasOpened) {
    mVariables.mfSet("gl_MaxTextureSize", "512");
    mVariables.mfSet("gl_Stereo", "1");
    mGL.mPixelFormat.cColorBits = 16;
    mGL.mPixelFormat.cStencilBits = 0;
    mfOpen();
    for (const char* line : {"   Flags:  PFD_DRAW_TO_WINDOW PFD_SUPPORT_OPENGL PFD_DOUBLEBUFFER\n",
                             "PIXELFORMAT: Color(16 bits) Alpha(8 bits) Z(24 bits) Stencil(0 bits)\n",
                             "...failed to select stereo pixel format\n", "Force to Max Texture Size: 2048\n",
                             "Max Texture size: 512\n", "Driver: FakeGL.dll\n", "  GL_NV_fence\n",
                             "Mode: 320 x 240 (Windowed)\n", "Far Z plane: 8192\n\n"}) {
        EXPECT_TRUE(mLog.mfContains(line)) << line;
    }
    EXPECT_EQ(mVariables.mfGet("gl_Stereo"), "0");
    EXPECT_EQ(mVariables.mfGet("vid_colordepth"), "16");
    EXPECT_EQ(mVariables.mfGet("vid_stencildepth"), "0");
    EXPECT_FALSE(mVariables.mfFind("vid_colordepth")->mFlags & CVF_MODIFIED);
}

}  // namespace
