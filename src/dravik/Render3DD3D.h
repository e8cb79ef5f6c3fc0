#pragma once

#include "dravik/device/PixelFormat.h"
#include "lumra/Render3D.h"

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

    // The device.

    /// Logs a failed call with the name of its result and releases the device. Returns 0.
    int mfError(const char* what, HRESULT result);
    /// Sets a stage's colour operation from an EColorOp; ECO_None switches the stage off.
    void mfSetColorOp(int operation, int stage);

    IDirectDraw7* mDirectDraw7 = nullptr;
    IDirect3DDevice7* mDirect3DDevice7 = nullptr;  ///< NULL while there is no device; every path checks
    int mHardware = 0;
    int mMaxAnisotropy = 1;
    int mVideoMemory = 0;
    STexPixelFormat mPixelFormats[PIXFMT_COUNT] = {};

    int mCurTexStage = 0;     ///< where the next bind goes
    uint32_t mLightMask = 0;  ///< the lights that are enabled; 0 for a new device
};

/// The one renderer, for the back end's free functions.
inline CRender3DD3D* gRendererD3D;
