// Finding a driver that opens, and leaving nothing behind of those that do not.

#include <filesystem>

#include "tests/plugin/ossel/FakeGLTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class OsselDrivers : public CFakeGLTest {
protected:
    /// Puts a library that is no driver in the place of the system's. The fake is then found by its name.
    void mfHideSystemDriver() { mfHook("LoadLibraryA", sLoadAllButTheSystemDriver); }

    std::vector<std::string> mfDriversTried() const {
        std::vector<std::string> names;
        for (const auto& line : mLog.mLines) {
            if (line.mText.find("Opening OpenGL library") == std::string::npos) continue;
            const size_t start = line.mText.find('\'') + 1;
            names.push_back(line.mText.substr(start, line.mText.rfind('\'') - start));
        }
        return names;
    }

    void mfExpectNothingOpen() {
        EXPECT_FALSE(mfRenderer().mfIsOpen());
        EXPECT_FALSE(mfRenderer().mfLock(0, 0, 0, 0));
        EXPECT_FALSE(IsWindow(static_cast<HWND>(mEngine.mShared.mWindow)));
        EXPECT_EQ(mGL.mLiveContexts, 0);
        WNDCLASSA windowClass;
        EXPECT_FALSE(GetClassInfoA(static_cast<HINSTANCE>(mEngine.mShared.mInstance), "Lumra", &windowClass));
    }

private:
    static HMODULE WINAPI sLoadAllButTheSystemDriver(const char* name) {
        return LoadLibraryA(_stricmp(name, "opengl32.dll") == 0 ? "version.dll" : name);
    }
};

TEST_F(OsselDrivers, AMissingLibraryGivesWayToTheSystemDriver) {
    mEngine.mfSetDriverName("Ossel.Absent");
    mfOpen();
    EXPECT_THAT(mfDriversTried(), ElementsAre("Ossel.Absent", "Ossel.Opengl32"));
    EXPECT_TRUE(mLog.mfContains("Couldn't load library <Absent.dll>"));
    EXPECT_STREQ(mfRenderer().mfGetDriverName(), "Ossel.Opengl32");
    EXPECT_EQ(mVariables.mfGet("gl_Driver"), "Opengl32");
}

TEST_F(OsselDrivers, OnlyAutomaticNamesSearchTheDirectory) {
    mfHideSystemDriver();
    std::filesystem::copy_file(host::ProgramFolder() / "fakes/FakeGL.dll", "Local.dll");
    host::SaveFile(std::string(100, 'a') + ".dll", "too long for a driver's name");
    host::SaveFile("Folder.dll/file", "");

    for (const char* name : {"Ossel", "Ossel."}) {
        mLog.mfClear();
        mEngine.mfSetDriverName(name);
        EXPECT_FALSE(mfTryOpen());
        EXPECT_THAT(mfDriversTried(), ElementsAre("Ossel.Opengl32", "Ossel.3dfxOGL", "Ossel.3dfxVGL"));
        EXPECT_EQ(mLog.mfCount("Missing function 'glAccum' for '_GL' support"), 1);
        EXPECT_TRUE(mLog.mfContains("Library <Opengl32.dll> isn't OpenGL library"));
        mfExpectNothingOpen();
    }
    for (const char* name : {"Ossel.AUTOmatic", "Ossel.default"}) {
        mLog.mfClear();
        mEngine.mfSetDriverName(name);
        mfOpen().mfClose(0);
        EXPECT_THAT(mfDriversTried(),
                    ElementsAre("Ossel.Opengl32", "Ossel.3dfxOGL", "Ossel.3dfxVGL", "Ossel.Local"));
        EXPECT_EQ(GetModuleHandleA("Local.dll"), nullptr);
    }
}

TEST_F(OsselDrivers, ADriverThatRefusesAContextLeavesNothingOpen) {
    mfHideSystemDriver();
    for (const std::string call :
         {"wglChoosePixelFormat", "wglSetPixelFormat", "wglCreateContext", "wglMakeCurrent"}) {
        SCOPED_TRACE(call);
        mLog.mfClear();
        mEngine.mfSetDriverName("Ossel.FakeGL");
        mVariables.mfSet("vid_alphadepth", "8");
        mGL.mFailing = {call};
        EXPECT_FALSE(mfTryOpen());
        // As asked, then without alpha, then in the safe mode.
        EXPECT_EQ(mLog.mfCount("mfInitGLContext - " + call + " failed"), 3);
        EXPECT_TRUE(mLog.mfContains("could not revert to safe mode"));
        EXPECT_STREQ(mfRenderer().mfGetDriverName(), "Ossel.3dfxVGL");
        mfExpectNothingOpen();
    }
}

TEST_F(OsselDrivers, SoDoesASystemThatRefusesItsVersionOrADeviceContext) {
    struct SRefusals {
        static HDC WINAPI mfGetDC(HWND window) {
            return window == GetDesktopWindow() ? GetDC(window) : nullptr;
        }
        static BOOL WINAPI mfGetVersion(OSVERSIONINFOA*) { return FALSE; }
    };
    mfHook("GetDC", SRefusals::mfGetDC);
    EXPECT_FALSE(mfTryOpen());
    EXPECT_TRUE(mLog.mfContains("mfInitGLContext - GetDC failed"));
    mfExpectNothingOpen();

    mfHook("GetVersionExA", SRefusals::mfGetVersion);
    mEngine.mfSetDriverName("Ossel.FakeGL");
    EXPECT_FALSE(mfTryOpen());
    EXPECT_TRUE(mLog.mfContains("mfOpen() - mfSetOSInfo failed"));
    mfExpectNothingOpen();
}

TEST_F(OsselDrivers, TheSoftwareRendererMustBeAllowed) {
    mfUseFake("FakeGL", "Opengl32.dll");
    mEngine.mfSetDriverName("Ossel");
    mGL.mRenderer = "GDI Generic";
    mVariables.mfSet("gl_Finish", "0");
    EXPECT_FALSE(mfTryOpen());
    EXPECT_TRUE(mLog.mfContains("No hardware acceleration enabled"));
    mfExpectNothingOpen();

    mEngine.mfSetDriverName("Ossel");
    mVariables.mfSet("gl_AllowSoftware", "1");
    EXPECT_TRUE(mfTryOpen());
    EXPECT_EQ(mVariables.mfGet("gl_Finish"), "1");
}

TEST_F(OsselDrivers, AfterFailingForWantOfFontsTheNextOpenUploadsItsTexturesAgain) {
    mfHideSystemDriver();
    mVariables.mfSet("vid_gamma", "2");
    std::filesystem::rename("System", "Hidden");
    EXPECT_FALSE(mfTryOpen());
    EXPECT_TRUE(mLog.mfContains("...Error loading fonts!"));
    mfTakeErrors();
    mfExpectNothingOpen();
    EXPECT_EQ(mGL.mGammaRamp[0][64], 64 << 8);

    std::filesystem::rename("Hidden", "System");
    mEngine.mfSetDriverName("Ossel.FakeGL");
    mGL.mCalls.clear();
    mfOpen();
    constexpr double kNoTextureId = 256;
    EXPECT_THAT(mGL.mfArguments("glBindTexture"),
                testing::Contains(ElementsAre(GL_TEXTURE_2D, kNoTextureId)));
}

TEST_F(OsselDrivers, WithoutRenderingNoDriverIsTouched) {
    mEngine.mInterface.mNoRender = 1;
    EXPECT_TRUE(mfTryOpen());
    EXPECT_NE(mfRenderer().mfEfForName("T00/white", -1, 0, 0), nullptr);
    mfRenderer().mfFreeResources(FREE_ALL | FREE_REBUILD);
    mfRenderer().mfClose(0);
    EXPECT_THAT(mGL.mCalls, IsEmpty());
    EXPECT_EQ(mEngine.mShared.mWindow, nullptr);
}

TEST_F(OsselDrivers, TheExportRegistersTheVariablesAndSurvivesHavingNoMemory) {
    mMemory.mfFailTag("new CRender3DOpenGL");
    EXPECT_EQ(mPlugin->mfConstruct(), nullptr);
    EXPECT_THAT(mVariables.mfRegistered(), IsEmpty());
    EXPECT_NE(mEngine.mInterface.mTextures, nullptr);
    mMemory.mfStopFailing();

    for (int renderer = 0; renderer < 2; ++renderer) {
        EXPECT_EQ(mfConstruct().mfGetType(), ERT_OpenGL);
        ASSERT_EQ(mVariables.mfRegistered().size(), 122u);
        EXPECT_STREQ(mVariables.mfRegistered()[80]->mName, "gl_Ignore_Errors");
        EXPECT_STREQ(mVariables.mfRegistered().back()->mName, "gl_BumpShadowing");
        mPlugin->mfDestroy();
        EXPECT_THAT(mVariables.mfRegistered(), IsEmpty());
    }
    EXPECT_STREQ(std::getenv("FX_GLIDE_NO_SPLASH"), "0");
}

}  // namespace
