#pragma once

#include "dravik/device/PixelFormat.h"
#include "lumra/Render3D.h"

/// The result of the last call that was checked and failed.
inline HRESULT gLastResult;

/// The renderer of Dravik. CRender3D describes the slots; each group below names the file that has it.
class CRender3DD3D : public CRender3D {
public:
    // textures/D3DTextures.cpp

    STexPic* mfLoadTexture(const char* name, uint32_t flags, int type) override;
    STexPic* mfLoadProcTexture(const char* name, uint32_t flags, int bind, int type) override;
    STexPic* mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void* pixels,
                               int type) override;
    void mfPrintTexStats() override;

    // textures/D3DTextureUpdate.cpp

    void mfUpdateTexRect(int bind, void* pixels, int width, int height, int isProcedure, int type) override;
    void mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int isProcedure, int type,
                          int paletted) override;

    // textures/D3DBinding.cpp

    /// Sets a texture on the stage `mCurTexStage`, first uploading what has changed; `bind` 0 clears the
    /// stage. `type` is the render-state word of the draw, which tells whether alpha is needed, or ETT_Bump
    /// or ETT_Env: those go to stages 1 and 2 and leave `mCurTexStage` 0. A failure can release the device.
    void mfBindTexture(int bind, int type);
    void mfSetTexture(int bind, int type) override { mfBindTexture(bind, type); }
    void mfInvalidateTextures() override;

    // textures/D3DLights.cpp

    void mfSetMaterial(SLightMaterial* material, int enable) override;
    void mfSetLights(int enable) override;

    // draw/D3DBatch.cpp

    void mfRB_Alloc() override;
    /// Frees the render buffer; harmless when there is none.
    void mfRB_Free();
    void mfRB_End() override;
    /// Applies an effector's cull type; in a mirror view, front and back change places.
    void mfSetCullFace(int cullType);
    /// Sets a stage's colour operation from an EColorOp; ECO_None switches the stage off.
    void mfSetColorOp(int operation, int stage);

    // draw/D3DView.cpp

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

    // The device.

    /// Logs a failed call with the name of its result and releases the device. Returns 0.
    int mfError(const char* what, HRESULT result);
    /// True for a result that is a success; else keeps it in `gLastResult` and calls mfError.
    bool mfCheck(HRESULT result, const char* what) {
        if (SUCCEEDED(result)) return true;
        gLastResult = result;
        return mfError(what, result);
    }
    /// Applies a render-state word, touching only the groups of bits that changed.
    void mfState(uint32_t state);
    /// For the states that the word does not cover.
    void mfSetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
        if (mDirect3DDevice7) mDirect3DDevice7->SetRenderState(state, value);
    }

    IDirectDraw7* mDirectDraw7 = nullptr;
    IDirect3DDevice7* mDirect3DDevice7 = nullptr;  ///< NULL while there is no device; every path checks
    int mHardware = 0;
    int mMaxAnisotropy = 1;
    int mVideoMemory = 0;
    STexPixelFormat mPixelFormats[PIXFMT_COUNT] = {};

    int mCurTexStage = 0;                  ///< where the next bind goes
    uint32_t mLightMask = 0;               ///< the lights that are enabled; 0 for a new device
    int mColorOp[D3DDP_MAXTEXCOORD] = {};  ///< each stage's EColorOp; the device's set-up makes it true
    D3DCULL mCullMode = D3DCULL_NONE;

    D3DTLVERTEX* mScreenVerts = nullptr;  ///< as many as the render buffer holds
};

/// The one renderer, for the back end's free functions.
inline CRender3DD3D* gRendererD3D;
