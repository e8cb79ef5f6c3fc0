#pragma once

#include "dravik/device/PixelFormat.h"
#include "dravik/device/VertexBuffer.h"
#include "lumra/Render3D.h"
#include "pipeline/Gamma.h"
#include "pipeline/VideoSurface.h"

/// The result of the last call that was checked and failed.
inline HRESULT gLastResult;

/// The renderer of Dravik. CRender3D describes the slots; each group below names the file that has it.
class CRender3DD3D : public CRender3D {
public:
    // Render3DD3D.cpp

    CRender3DD3D(int, int);
    /// Releases nothing of the device: that is for mfClose.
    ~CRender3DD3D();
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    static void mfRegisterVariables();
    static void mfUnRegisterVariables();

    // device/D3DOpen.cpp

    /// When the device cannot be set up, flips "vid_fullscreen" for good and tries once more.
    int mfOpen(const char* title) override;
    /// The lock notices by itself when the display has been taken away.
    int mfActivate(int) override { return 1; }
    void mfClose(int restart) override;
    /// Does nothing while closed, unless the host asked for no rendering.
    void mfBuildDefault() override;
    /// Frees effectors, procedures and textures and forgets the world, whatever the flags. Without FREE_ALL,
    /// models are only emptied (see CModel::mfUnloadAll), and FREE_REBUILD reads them again.
    void mfFreeResources(int flags) override;
    /// Takes over "vid_gamma" and `r_OverbrightBits`.
    void mfUpdateGamma();
    uint8_t* mfGetGammaTable() override { return mGammaTable; }
    /// All zeros in this back end.
    uint8_t* mfGetIdentityTable() override { return mIdentityTable; }

    // device/DeviceSetUp.cpp, D3DRelease.cpp, D3DErrorNames.cpp

    /// Builds the device anew, in the window that there is, from the host's "vid_" variables and driver name.
    /// Returns 0, with nothing left of it, on failure.
    int mfSetRes();
    /// Releases all that exists of the device and gives the display back. Returns 1.
    int mfUnSetRes();
    /// Applies gamma, and drops the surfaces of all textures; each gets new ones when it is next bound.
    void mfFlush();
    /// Logs a failed call, unless `what` is NULL, and releases the device; the next lock rebuilds it. Returns
    /// 0.
    int mfError(const char* what, HRESULT result);
    /// True for a result that is a success; else keeps it in `gLastResult` and calls mfError.
    bool mfCheck(HRESULT result, const char* what) {
        if (SUCCEEDED(result)) return true;
        gLastResult = result;
        return mfError(what, result);
    }
    /// The text for a result without a name lasts until the next such.
    static const char* mfGetErrorString(HRESULT result);

    // device/D3DState.cpp

    /// Applies a render-state word, touching only the groups of bits that changed. The clamp bit goes to the
    /// stage `mCurTexStage`.
    void mfState(uint32_t state);
    /// For the states that the word does not cover.
    void mfSetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
        if (mDirect3DDevice7) mDirect3DDevice7->SetRenderState(state, value);
    }
    void mfSetStageState(int stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
        if (mDirect3DDevice7) mDirect3DDevice7->SetTextureStageState(stage, state, value);
    }
    /// These two put a new device into a known state, and make the caches of that state true.
    void mfInitRenderState();
    void mfInitTextureStageState();

    // device/D3DFrame.cpp

    /// Returns 0 while another program has the display; afterwards rebuilds the device.
    int mfLock(int unused, float stereoEye, float animTime, float eventTime) override;
    void mfUnLock() override;

    // draw/D3DDraw2D.cpp. While the renderer is closed nothing is drawn, since there is no device, and no
    // picture is loaded: it would keep an image made without the gamma and features of the next device.

    /// Always clears the colour, and nothing else.
    void mfClearBuffer(float r, float g, float b, float a, int buffers) override;
    void mfDrawPoints(const Vec3* points, int count, const SColorF* color, uint32_t state) override;
    void mfDrawLineStrip(const Vec3* points, int count, const SColorF* color, uint32_t state) override;
    int mfLoadPic(const char* name, int type) override;
    /// These three draw opaque, whatever the state.
    int mfDrawPicForName(const char* name, int x, int y, int w, int h, uint32_t state) override;
    int mfDrawPicForTex(STexPic* texture, int x, int y, int w, int h, uint32_t state) override;
    int mfDrawPic(int x, int y, int w, int h, uint32_t state) override;
    int mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect* src, const SColorF* color,
                               uint32_t flags) override;
    int mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color, float scaleS,
                        float scaleT) override;

    // draw/D3DReadBack.cpp

    /// Reads the frame that was last shown, as bytes red, green, blue, 0.
    void mfReadPixels(void* pixels) override;
    /// The pixels have blue first. Returns 0 for a texture that is stored paletted or compressed. Also while
    /// closed: the texture's levels are kept in memory.
    int mfGetPicForNum(int texture, void** pixels, int* width, int* height, int* bind) override;

    // draw/D3DVideoSurface.cpp

    /// There is one at a time. A frame must have the size that is given back, not the video's. While closed,
    /// none is made, and 0 is returned. An update changes the image that the next bind takes to the device.
    int mfCreateVideoSurface(int width, int height, int bits, int* texWidth, int* texHeight) override;
    void mfDeleteVideoSurface(int texture) override;
    void mfUpdateVideoSurface(int texture, int bits, const void* pixels) override;

    // textures/D3DTextures.cpp. While closed, unless the host asked for no rendering, the three loaders
    // load nothing and return NULL.

    STexPic* mfLoadTexture(const char* name, uint32_t flags, int type) override;
    STexPic* mfLoadProcTexture(const char* name, uint32_t flags, int bind, int type) override;
    STexPic* mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void* pixels,
                               int type) override;
    void mfPrintTexStats() override;

    // textures/D3DTextureUpdate.cpp. These change the levels that a texture keeps, also while closed; the
    // next bind takes them to the device.

    void mfUpdateTexRect(int bind, void* pixels, int width, int height, int isProcedure, int type) override;
    void mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int isProcedure, int type,
                          int paletted) override;

    // textures/D3DBinding.cpp

    /// Sets a texture on the stage `mCurTexStage`, first uploading what has changed; `bind` 0 clears the
    /// stage. `type` is the render-state word of the draw, which tells whether alpha is needed, or ETT_Bump
    /// or ETT_Env: those go to stages 1 and 2 and leave `mCurTexStage` 0. A failure can release the device.
    void mfBindTexture(int bind, int type);
    void mfSetTexture(int bind, int type) override { mfBindTexture(bind, type); }
    int mfInvalidateTextures() override;

    // textures/D3DHardwareLights.cpp

    void mfSetMaterial(SLightMaterial* material, int enable) override;
    void mfSetLights(int enable) override;

    // draw/D3DBatch.cpp

    /// Does nothing while closed; the open makes the buffer.
    void mfRB_Alloc() override;
    /// Frees the render buffer; harmless when there is none.
    void mfRB_Free();
    void mfRB_End() override;
    /// Applies an effector's cull type; in a mirror view, front and back change places.
    void mfSetCullFace(int cullType);
    /// Sets a stage's colour operation from an EColorOp; ECO_None switches the stage off.
    void mfSetColorOp(int operation, int stage);

    // draw/D3DBump.cpp

    /// Slot 85, which Ossel does not have. Sets up the stages for environment-mapped bump, or with 0 passes
    /// undoes that. Returns 0, with nothing done, unless the device has that kind and `r_UseBumpmap` is set.
    virtual int mfSetupEnvBump(int passes, SEfLayer* layer, SEffector* effector);

    // draw/D3DView.cpp. The three slots do nothing while closed.

    void mfRenderFrame(SViewParams* view) override;
    void mfSetupView(int normalView) override;
    int mfRenderWarpZone(SPortal* portal, SCamera* enclosing) override;
    /// The state of 2-D drawing: the whole window in pixels from the top left, blending, no culling.
    /// A failure releases the device.
    void mfResetViewState();

    // draw/D3DDrawRoutines.cpp

    FDrawLayer mfGetDrawFunc(int drawIndex) override;
    int mfDrawLineList(SParticleSprayInfo* lines, int unused) override;
    static void mfRenderEffector(SEfLayer* layer);
    /// Draws a portal's face over the view behind it.
    static void mfRenderPortalEffector(SEfLayer* layer);
    static void mfRenderCmdsEffector(SEfLayer* layer);
    static void mfRenderScreenEffector(SEfLayer* layer);
    static void mfRenderAnimEffector(SEfLayer* layer);

    // The device. A failed call releases all of it at once, so every path checks `mDirect3DDevice7`.

    HWND mhWnd = nullptr;  ///< outlives any number of devices
    HMODULE mhDDrawLib = nullptr;
    IDirectDraw7* mDirectDraw7 = nullptr;
    IDirect3D7* mDirect3D7 = nullptr;
    IDirectDrawSurface7* mPrimarySurface7 = nullptr;
    IDirectDrawSurface7* mBackSurface7 = nullptr;
    IDirectDrawSurface7* mZSurface7 = nullptr;
    IDirectDrawClipper* mClipper = nullptr;  ///< only until the primary surface holds it
    IDirect3DDevice7* mDirect3DDevice7 = nullptr;
    IDirectDrawGammaControl* mGammaControl = nullptr;
    SVertexBuffer mVertexBuffer;

    // What the release has to undo.
    int mComInitialized = 0;
    int mCoopLevelSet = 0;
    int mDisplayModeSet = 0;
    bool mGammaSaved = false;
    DDGAMMARAMP mSavedGammaRamp = {};

    // What the last set-up found.
    char mDriverDesc[MAX_DDDEVICEID_STRING] = "";
    int mVendorId = 0;
    int mDeviceId = 0;
    D3DDEVICEDESC7 mDeviceDesc = {};
    DDCAPS mDDrawCaps = {};
    int mHardware = 0;
    int mFullScreenOnly = 0;  ///< of any adapter that was ever tried
    int mVoodoo3 = 0;
    int mMaxResWidth = 0;
    int mMaxResHeight = 0;
    int mMaxAnisotropy = 1;
    int mTextureBits = 0;
    int mVideoMemory = 0;
    STexPixelFormat mPixelFormats[PIXFMT_COUNT] = {};

    // The device's state.
    uint32_t mCurState = 0;
    int mCurTexStage = 0;                  ///< where the next bind goes
    uint32_t mLightMask = 0;               ///< the lights that are enabled; 0 for a new device
    int mColorOp[D3DDP_MAXTEXCOORD] = {};  ///< each stage's EColorOp; the device's set-up makes it true
    D3DCULL mCullMode = D3DCULL_NONE;

    D3DTLVERTEX* mScreenVerts = nullptr;  ///< as many as the render buffer holds

private:
    static constexpr const char* kLogName = "Direct3D";

    /// All of an open with a device, which fails once the count of refusals is no longer `refusalsBefore`.
    /// A refusal of memory may be thrown.
    bool mfOpenSteps(size_t refusalsBefore);
    bool mfOpenDevice(size_t refusalsBefore);
    int mfSetWindow(int width, int height, bool fullScreen);
    void mfDestroyWindow();
    void mfFreeTextures();
    bool mfCanLoadTextures() const;
    /// The same, and also while the open loads the default textures and fonts.
    bool mfCanMakeTextures() const;

    void mfUnsetTextures();
    void mfReleaseDeviceResources();
    void mfLeaveDisplay();

    /// Rebuilds a device that was lost or released; false while there can be none.
    bool mfEnsureDevice();
    void mfSwapBuffers();
    /// Where the picture lies on the primary surface; a window can reach beyond its edges.
    RECT mfScreenArea() const;

    char mTitle[80] = "";
    HINSTANCE mhInstance = nullptr;
    bool mDeviceLost = false;
    uint8_t mGammaTable[kGammaLevels] = {};  ///< without the overbright shift
    uint8_t mIdentityTable[kGammaLevels] = {};
    SVideoSurface mVideoSurface;
};

/// The one renderer, for the back end's free functions.
inline CRender3DD3D* gRendererD3D;
