#pragma once

#include "lumra/Render3D.h"
#include "ossel/device/GLEntries.h"
#include "pipeline/VideoSurface.h"

/// What the driver's name says about the library.
enum EMiniDriver : int {
    DRIVER_SYSTEM,  ///< pixel formats and swaps go through GDI
    DRIVER_OTHER,   ///< ... through the library's own WGL entries
    DRIVER_3DFX,    ///< likewise, and it brings its own full-screen mode
};

/// The card, as far as GL_RENDERER gives it away.
enum EDriverQuirk : unsigned {
    QUIRK_3DFX = 0x1,
    QUIRK_3DFX_RUSH = 0x4,
    QUIRK_PCX2 = 0x20,
    QUIRK_PERMEDIA = 0x100,
    QUIRK_GLINT = 0x200,
    QUIRK_GLZICD = 0x1000,
    QUIRK_GDI = 0x1000000,
    QUIRK_OTHER = 0x80000000,
};

/// These cards do not survive a change between window and full screen.
inline constexpr unsigned kFixedModeQuirks = QUIRK_PERMEDIA | QUIRK_GLINT;

/// The GL name of the cube map that normalises vectors for DOT3 bump mapping.
inline constexpr GLuint kNormalizationMapId = 128;

enum class EWindowResult { Created, NoFullScreen, InvalidMode };

/// The renderer of Ossel. CRender3D describes the slots; each group below names the file that has it.
class CRender3DOpenGL final : public CRender3D {
public:
    // Render3DOpenGL.cpp

    /// Registers the console variables. The two words come from the export and mean nothing.
    CRender3DOpenGL(int, int);
    /// Unregisters the variables. Does not close the device.
    ~CRender3DOpenGL();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    // device/GLOpen.cpp

    /// Tries the driver that the host's driver name gives, then the usual ones, and for "auto" or "Default"
    /// every library in the current directory. The driver name is left at the last one tried.
    int mfOpen(const char* title) override;
    /// In full screen, losing the focus gives the display mode back and regaining it reopens the device.
    int mfActivate(int active) override;
    void mfClose(int restart) override;
    void mfFreeResources(int flags) override;
    void mfBuildDefault() override;

    // device/GLFrame.cpp

    /// Refuses the frame only when no device is open.
    int mfLock(int unused, float stereoEye, float animTime, float eventTime) override;
    void mfUnLock() override;

    // device/GLGamma.cpp

    uint8_t* mfGetGammaTable() override { return mGammaTable; }
    uint8_t* mfGetIdentityTable() override { return mIdentityTable; }

    // draw/GLDraw2D.cpp. While the renderer is closed these draw nothing and load nothing, and the
    // read-back leaves the caller's buffer as it was: a picture loaded then would never get its image.

    void mfClearBuffer(float r, float g, float b, float a, int buffers) override;
    void mfDrawPoints(const Vec3* points, int count, const SColorF* color, uint32_t state) override;
    void mfDrawLineStrip(const Vec3* points, int count, const SColorF* color, uint32_t state) override;
    int mfLoadPic(const char* name, int type) override;
    int mfDrawPicForName(const char* name, int x, int y, int w, int h, uint32_t state) override;
    /// The picture calls draw nothing and return 0 for a texture that is not loaded.
    int mfDrawPicForTex(STexPic* texture, int x, int y, int w, int h, uint32_t state) override;
    int mfDrawPic(int x, int y, int w, int h, uint32_t state) override;
    int mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect* src, const SColorF* color,
                               uint32_t flags) override;
    int mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color, float scaleS,
                        float scaleT) override;

    // draw/GLReadBack.cpp

    int mfGetPicForNum(int texture, void** pixels, int* width, int* height, int* bind) override;
    void mfReadPixels(void* pixels) override;

    // draw/GLVideoSurface.cpp

    /// There is one surface: this replaces the last, and freeing the textures deletes it.
    int mfCreateVideoSurface(int width, int height, int bits, int* texWidth, int* texHeight) override;
    /// These two ignore any number but that of the surface.
    void mfDeleteVideoSurface(int texture) override;
    void mfUpdateVideoSurface(int texture, int bits, const void* pixels) override;

    // textures/. While closed, unless the host asked for no rendering, the two loaders load nothing.

    STexPic* mfLoadTexture(const char* name, uint32_t flags, int type) override;
    STexPic* mfLoadProcTexture(const char* name, uint32_t flags, int bind, int type) override;
    void mfUpdateTexRect(int bind, void* pixels, int width, int height, int arg5, int arg6) override;
    void mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int arg5, int type,
                          int paletted) override;
    void mfSetTexture(int bind, int type) override;
    STexPic* mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void* pixels,
                               int type) override;
    int mfInvalidateTextures() override;
    void mfSetMaterial(SLightMaterial* material, int enable) override;
    void mfSetLights(int enable) override;
    void mfPrintTexStats() override;

    // draw/GLBatch.cpp

    void mfRB_Alloc() override;
    /// Frees the render buffer and its ring in fast memory, if there are any.
    void mfRB_FreeAGP();
    void mfRB_End() override;
    /// Applies an effector's cull type; in a mirror view, front and back change places.
    void mfSetCullFace(int cullType);

    // draw/GLView.cpp

    void mfRenderFrame(SViewParams* view) override;
    void mfSetupView(int normalView) override;
    int mfRenderWarpZone(SPortal* portal, SCamera* enclosing) override;

    // draw/GLDrawRoutines.cpp

    FDrawLayer mfGetDrawFunc(int drawIndex) override;
    int mfDrawLineList(SParticleSprayInfo* lines, int unused) override;
    static void mfRenderEffector(SEfLayer* layer);
    /// Draws a portal's face over the view behind it.
    static void mfRenderPortalEffector(SEfLayer* layer);
    static void mfRenderCmdsEffector(SEfLayer* layer);
    static void mfRenderAnimEffector(SEfLayer* layer);

    // device/GLState.cpp

    /// Applies a render-state word, touching only the groups of bits that changed. The clamp bit is
    /// left to whoever binds a texture, because OpenGL keeps wrapping with each texture.
    void mfState(uint32_t state);
    /// The state of 2-D drawing: the whole window in pixels from the top left, blending, white.
    void mfSet2DState();

    // The device.

    int mFullScreenMode = 0;  ///< 1 while we have changed the display mode
    EMiniDriver mMiniDriver = DRIVER_SYSTEM;
    int mAllowSoftware = 0;
    int mDesktopBits = 0;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    unsigned mDriverQuirks = 0;
    char mLibName[80] = {};
    struct {
        HMODULE mhLibHandle;
        HMODULE mhLibHandleGDI;
    } mGLC = {};
    const char* mRendererString = nullptr;
    const char* mVendorString = nullptr;
    const char* mVersionString = nullptr;
    const char* mExtensionsString = nullptr;
    char mTitle[80] = {};
    HINSTANCE mhInstance = nullptr;
    WNDPROC mWindowProc = nullptr;
    int mCDSAllowed = 0;  ///< whether the driver survives a change of display mode
    HDC mhDC = nullptr;
    HGLRC mhGLRC = nullptr;
    HWND mhWnd = nullptr;
    uint8_t mGammaTable[256] = {};
    uint8_t mIdentityTable[256] = {};
    uint16_t mSavedGammaRamp[3][256] = {};  ///< the desktop's
    int mMaxTextureSize = 0;                ///< as the driver reports it; loaders obey gMaxTextureSize
    int mMaxTextureUnits = 0;               ///< 0 without multitexture

    // What the context is known to hold.

    uint32_t mCurState = 0;
    GLenum mCulledFace = GL_NONE;  ///< GL_NONE while culling is off

private:
    /// Names the render log.
    static constexpr char kLogName[] = "OpenGL";

    // Render3DOpenGL.cpp: the common variables, then ours.

    static void mfRegisterVariables();
    static void mfUnRegisterVariables();
    static void mfChangeVariables();

    // device/GLOpen.cpp

    /// mfOpen, but for its boundary against refused memory.
    int mfOpenFirstDriver(const char* title);
    /// One attempt, with the driver that the host's driver name gives. A failure, or a refusal of memory
    /// that it passes on, leaves nothing open.
    int mfOpenDrv();
    /// Undoes a part-made open: frees what was loaded onto the device and closes it.
    void mfAbandonDevice();
    bool mfOpenAnyLocalLibrary();
    /// Library, entry points, display mode, window and context.
    bool mfCreateDevice();
    int mfSetOSInfo();
    void mfReadTextureLimit();
    void mfFreeTextures(bool everything);
    bool mfCanLoadTextures() const;
    /// The same, and also while the open loads the default textures and fonts: a context is there.
    bool mfCanMakeTextures() const;

    // device/GLLibrary.cpp

    int mfLoadLibrary();
    /// Also clears the entry table and the extension flags, and takes the call log off.
    int mfFreeLibrary();
    /// Whether the text occurs in the driver's extension string, if only as the start of a longer name.
    int mfFindExt(const char* extension);
    /// Binds an entry point, unless it is bound. The first that a group lacks is reported and clears its
    /// flag.
    void mfFindProc(FARPROC* entry, const char* name, const char* group, int* groupFlag, int check);
    /// Binds what the libraries export; with `check`, which needs a context, also the driver's extensions.
    void mfFindProcs(int check);

    // device/GLLog.cpp

    void mfEnableGLLogging(int on);

    // device/GLWindow.cpp

    /// Makes window and context in the mode of the "vid_" variables or the next best, which it writes back.
    int mfSetMode();
    EWindowResult mfCreateWindow(bool fullScreen, int width, int height);
    EWindowResult mfCreateFullScreenWindow(int width, int height);
    bool mfTryLargerModes(int minWidth, int minHeight, LONG lastError);
    int mfSetOpenGLWindow(int width, int height, bool fullScreen);
    /// Takes down context, window and display mode.
    void mfDestroyWindow();
    void mfRestoreDesktopMode();

    // device/GLContext.cpp

    /// Gives the window a pixel format and a current context. After a failure, destroy the window.
    int mfInitGLContext();
    /// Leaves the description of the format that the window got in `format`.
    bool mfSetPixelFormat(PIXELFORMATDESCRIPTOR& format);
    void mfPrintFormat(HDC dc, int number);

    // device/GLExtensions.cpp

    /// Sets the feature bits from the driver's extensions and their switches. 0 when all are switched off.
    int mfCheckExtensions();

    // device/GLDriverReport.cpp

    void mfPrintDriverStats();
    void mfApplyDriverQuirks();

    // device/GLGamma.cpp

    /// Saves the desktop's ramp, and decides RFT_HW_GAMMA.
    void mfGetGammaRamp();
    void mfSetGammaRamp(const uint8_t* red, const uint8_t* green, const uint8_t* blue);
    void mfRestoreGammaRamp();
    /// Builds the tables from "vid_gamma" and the overbright setting, and sets the ramp.
    void mfUpdateGamma();

    // device/GLState.cpp, device/GLFrame.cpp

    /// Brings a new context and the caches of its state into agreement.
    void mfSetDefaultState();
    void mfSwapBuffers();

    SVideoSurface mVideoSurface;
};

/// The one renderer, for the back end's free functions.
inline CRender3DOpenGL* gRendererGL;
