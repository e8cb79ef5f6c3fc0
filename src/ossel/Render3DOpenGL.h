#pragma once

#include "lumra/Render3D.h"
#include "ossel/device/GLEntries.h"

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

    int mfOpen(const char* title) override;
    int mfActivate(int active) override;
    void mfClose(int restart) override;
    void mfFreeResources(unsigned flags) override;
    void mfBuildDefault() override;

    // device/GLFrame.cpp

    int mfLock(int unused, float stereoEye, float animTime, float eventTime) override;
    void mfUnLock() override;

    // device/GLGamma.cpp

    uint8_t* mfGetGammaTable() override { return mGammaTable; }
    uint8_t* mfGetIdentityTable() override { return mIdentityTable; }

    // draw/GLDraw2D.cpp

    void mfClearBuffer(float r, float g, float b, float a, int buffers) override;
    void mfDrawPoints(const Vec3* points, int count, const SColorF* color, unsigned state) override;
    void mfDrawLineStrip(const Vec3* points, int count, const SColorF* color, unsigned state) override;

    // Textures, lightmaps and hardware lights: textures/.

    // Batches, views and draw routines: draw/.

    // device/GLState.cpp

    /// Applies a render-state word, touching only the groups of bits that changed. The clamp bit is
    /// left to whoever binds a texture, because OpenGL keeps wrapping with each texture.
    void mfState(unsigned state);
    /// Applies an effector's cull type; in a mirror view, front and back change places.
    void mfSetCullFace(int cullType);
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

    unsigned mCurState = 0;
    GLenum mCulledFace = GL_NONE;
};

/// The one renderer, for the back end's free functions.
inline CRender3DOpenGL* gRendererGL;
