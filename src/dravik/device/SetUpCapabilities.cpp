// The end of a set-up: what the new device can do, and which of it the renderer will use.

#include <algorithm>
#include <bit>
#include <cstring>

#include "dravik/D3DVariables.h"
#include "dravik/device/DeviceSetUp.h"
#include "dravik/device/KnownAdapters.h"
#include "dravik/device/NormalizationCubeMap.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "frontend/TextureTable.h"

namespace {

// Raises a driver's smaller minimum, so a reported 1 becomes 4.
constexpr DWORD kMinTextureSide = 4;
constexpr DWORD kMaxTextureAspect = 2;
constexpr int kEnvBumpStages = 3;

/// Logs a capability if it is there, and returns whether it is.
bool sSupports(bool available, const char* what) {
    // Callers pass masked DWORDs; the conversion to bool makes a non-zero bit count as available.
    if (available) LogInfo("D3D Driver: Supports %s\n", what);
    return available;
}

}  // namespace

bool CDeviceSetUp::mfSetFeature(ERenderFeature feature, bool available) {
    // The bit is cleared before it is set, so a feature of the previous device cannot survive a
    // new set-up.
    mRenderer.mFeatures = (mRenderer.mFeatures & ~feature) | (available ? feature : 0u);
    return available;
}

// Runs once the device exists. Only the DirectDraw capabilities and the vertex buffer can make it
// fail; the results of the later steps are not tested, and a capability that is absent just leaves
// its feature off.
bool CDeviceSetUp::mfPrepareDevice() {
    // Must come first: the later steps read this copy of the capabilities, and some of them
    // correct it.
    mRenderer.mDirect3DDevice7->GetCaps(&mRenderer.mDeviceDesc);
    if (!mfStep("GetDirectDrawCaps", &CDeviceSetUp::mfGetDirectDrawCaps) ||
        !mRenderer.mVertexBuffer.Init(mRenderer))
        return false;

    // These three go together: the first clears the records and sets the wanted depth, the second
    // collects what the device offers, and the third matches the one against the other.
    mfStep("InitTextureFormats", &CDeviceSetUp::mfInitTextureFormats);
    mfStep("EnumTextureFormats", &CDeviceSetUp::mfEnumTextureFormats);
    mfStep("FindPixelFormats", &CDeviceSetUp::mfFindPixelFormats);
    if (d3d_NoDeviceID.mInt)
        LogInfo("D3D Detected: -nodeviceid specified, 3D device identification skipped\n");
    else
        ApplyAdapterTable(mRenderer);

    // The order from here matters. The adapter table has already set its aspect limit, which
    // mfCheckTexturing may lower to 1, and bump mapping needs the multitexture flag and the pixel
    // formats found above.
    mfSetDepthTerms();
    mfCheckMipmapping();
    mfCheckTexturing();
    mfCheckFilters();
    mfCheckDepthAndStencil();
    mfChooseBumpMapping();
    mfStep("InitGammaControl", &CDeviceSetUp::mfInitGammaControl);
    mRenderer.mfInitRenderState();
    mRenderer.mfInitTextureStageState();
    // Comes after the limits have been logged, so the log shows them before they are narrowed.
    mfSetFinalLimits();
    return true;
}

bool CDeviceSetUp::mfGetDirectDrawCaps() {
    DDCAPS hardware, emulation;
    if (!mfReadDirectDrawCaps(hardware, emulation, "DirectDraw GetCaps failed")) return false;
    // mHardware was decided by mfChooseDeviceType. mfInitGammaControl later reads the set that is
    // kept here.
    mRenderer.mDDrawCaps = mRenderer.mHardware ? hardware : emulation;

    const D3DDEVICEDESC7& caps = mRenderer.mDeviceDesc;
    LogInfo("D3D Driver: wMaxTextureBlendStages=%i\n", caps.wMaxTextureBlendStages);
    LogInfo("D3D Driver: wMaxSimultaneousTextures=%i\n", caps.wMaxSimultaneousTextures);
    // Recorded this early because mfChooseBumpMapping refuses both kinds of bump mapping without
    // it.
    mfSetFeature(RFT_MULTITEXTURE, r_UseMultitexture.mInt && caps.wMaxSimultaneousTextures >= 2);
    return true;
}

void CDeviceSetUp::mfInitTextureFormats() {
    // RecognizePixelFormats treats a non-zero bit count as found, so leftovers of an earlier
    // device would count as formats of this one.
    std::ranges::fill(mRenderer.mPixelFormats, STexPixelFormat{});
    // A setting of 0 follows the screen's colour depth.
    mRenderer.mTextureBits = r_TextureBits.mInt ? r_TextureBits.mInt : mRenderer.mColorBits;
}

void CDeviceSetUp::mfEnumTextureFormats() {
    // Emptied first, so that a repeated set-up does not add to the old device's list.
    mTexFormats.Empty();
    CEnumerated formats(mTexFormats);
    mRenderer.mDirect3DDevice7->EnumTextureFormats(CollectEnumerated<DDPIXELFORMAT>, &formats);
    formats.mfFinish();
}

void CDeviceSetUp::mfFindPixelFormats() {
    RecognizePixelFormats(mTexFormats, mRenderer.mTextureBits >= kTrueColorBits, mRenderer.mPixelFormats);

    const auto has = [&](EPixelFormat format) { return mRenderer.mPixelFormats[format].mBitsPerPixel != 0; };
    // Corrects the wish to what was found: with 32 bits asked for and no 8888 offered,
    // mTextureBits becomes 16.
    if (!has(PIXFMT_8888)) mRenderer.mTextureBits = kHighColorBits;
    mfSetFeature(RFT_COMPRESSED, has(PIXFMT_DXT1) || has(PIXFMT_DXT3) || has(PIXFMT_DXT5));
    mfSetFeature(RFT_PALETTED, has(PIXFMT_PAL8));
}

/// Until the first view, pictures take their depth from these, and a w-buffer its range.
void CDeviceSetUp::mfSetDepthTerms() {
    // Works on a copy and changes four terms, so the rest of the camera's matrix stays as it was.
    auto projection = std::bit_cast<D3DMATRIX>(gCamera.mProjection);
    // Depth becomes 0 at the near plane and 1 at the far one. With near 1 and far 101, _33 is 1.01
    // and _43 is -1.01: z = 1 gives 0 / 1 = 0, and z = 101 gives (102.01 - 1.01) / 101 = 1. The
    // two planes must differ.
    projection._33 = r_ZFar.mFloat / (r_ZFar.mFloat - r_ZNear.mFloat);
    projection._43 = -r_ZNear.mFloat * projection._33;
    projection._34 = 1;
    projection._44 = 0;
    std::memcpy(gCamera.mProjection, &projection, sizeof projection);
    mRenderer.mDirect3DDevice7->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
}

void CDeviceSetUp::mfCheckMipmapping() {
    constexpr DWORD kAnyMipFilter = D3DPTFILTERCAPS_MIPNEAREST | D3DPTFILTERCAPS_MIPLINEAR |
                                    D3DPTFILTERCAPS_LINEARMIPNEAREST | D3DPTFILTERCAPS_LINEARMIPLINEAR;
    const DWORD filters = mRenderer.mDeviceDesc.dpcTriCaps.dwTextureFilterCaps;
    // If mipmapping is wanted but no mip filter exists, only that setting is turned off. In all
    // other cases, also when mipmapping is off already, the trilinear setting is checked instead.
    if (d3d_UseMipmapping.mInt && !(filters & kAnyMipFilter)) {
        gfSetVariable("d3d_usemipmapping", "0");
        LogInfo("D3D Driver: Mipmapping not available with this driver\n");
    } else if (!sSupports(filters & D3DPTFILTERCAPS_LINEARMIPLINEAR, "trilinear")) {
        gfSetVariable("d3d_usetrilinear", "0");
    }
}

// Mostly a report to the log. What it changes is the aspect limit and RFT_DETAIL, which is cleared
// whatever the device can do.
void CDeviceSetUp::mfCheckTexturing() {
    D3DDEVICEDESC7& caps = mRenderer.mDeviceDesc;
    const D3DPRIMCAPS& triangles = caps.dpcTriCaps;
    const DWORD operations = caps.dwTextureOpCaps;

    sSupports(triangles.dwShadeCaps & D3DPSHADECAPS_SPECULARGOURAUDRGB, "specular gouraud");
    mfSetFeature(RFT_DETAIL, false);
    sSupports(operations & D3DTEXOPCAPS_BLENDDIFFUSEALPHA, "BLENDDIFFUSEALPHA");
    sSupports(operations & D3DTEXOPCAPS_BLENDTEXTUREALPHA, "BLENDTEXTUREALPHA");
    sSupports(triangles.dwTextureCaps & D3DPTEXTURECAPS_ALPHAPALETTE, "alpha palettes");

    if (triangles.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY) {
        caps.dwMaxTextureAspectRatio = 1;
        LogInfo("D3D Driver: Requires square textures\n");
    } else if (caps.dwMaxTextureAspectRatio == 0) {
        // A driver's 0 means that it states no limit. It is replaced by the longest side, at least
        // 1, because mfSetFinalLimits takes a minimum and a 0 would win there. For 2048x1024 the
        // value is 2048.
        caps.dwMaxTextureAspectRatio = std::max({caps.dwMaxTextureWidth, caps.dwMaxTextureHeight, DWORD(1)});
    }
    // POW2 is a restriction and not an ability, hence the negation.
    sSupports(!(triangles.dwTextureCaps & D3DPTEXTURECAPS_POW2), "non-power-of-2 textures");
    sSupports(triangles.dwRasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS, "LOD biasing");
    sSupports(triangles.dwRasterCaps & D3DPRASTERCAPS_ZBIAS, "Z biasing");

    sSupports(operations & D3DTEXOPCAPS_ADDSIGNED2X, "D3DTOP_ADDSIGNED2X");
    sSupports(operations & D3DTEXOPCAPS_BUMPENVMAP, "D3DTOP_BUMPENVMAP");
    sSupports(operations & D3DTEXOPCAPS_BUMPENVMAPLUMINANCE, "D3DTOP_BUMPENVMAPLUMINANCE");
    sSupports(operations & D3DTEXOPCAPS_DOTPRODUCT3, "D3DTOP_DOTPRODUCT3");
    sSupports(operations & D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR, "D3DTOP_MODULATEALPHA_ADDCOLOR");
    sSupports(operations & D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA, "D3DTOP_MODULATECOLOR_ADDALPHA");
}

void CDeviceSetUp::mfCheckFilters() {
    const D3DPRIMCAPS& triangles = mRenderer.mDeviceDesc.dpcTriCaps;
    // 1 means no anisotropy, and stays when the device lacks the feature.
    mRenderer.mMaxAnisotropy = 1;
    if (mfSetFeature(RFT_ANISOTROPIC, triangles.dwRasterCaps & D3DPRASTERCAPS_ANISOTROPY)) {
        mRenderer.mMaxAnisotropy = int(mRenderer.mDeviceDesc.dwMaxAnisotropy);
        LogInfo("D3D Driver: Supports MaxAnisotropy level %d\n", mRenderer.mMaxAnisotropy);
    }
    sSupports(triangles.dwTextureFilterCaps & D3DPTFILTERCAPS_MAGFAFLATCUBIC, "FlatCubic Filter");
    sSupports(triangles.dwTextureFilterCaps & D3DPTFILTERCAPS_MAGFGAUSSIANCUBIC, "GaussianCubic Filter");
}

void CDeviceSetUp::mfCheckDepthAndStencil() {
    constexpr DWORD kShadowOperations = D3DSTENCILCAPS_KEEP | D3DSTENCILCAPS_INCR | D3DSTENCILCAPS_DECR;
    const D3DDEVICEDESC7& caps = mRenderer.mDeviceDesc;
    // Overrides the count that mfCreateZBuffer stored, even though the surface keeps its stencil
    // bits.
    if (!sSupports(caps.dwStencilCaps & kShadowOperations, "Stencil shadows")) mRenderer.mStencilBits = 0;
    LogInfo("D3D Driver: Textures (%ix%i)-(%ix%i), Max aspect %i\n", caps.dwMinTextureWidth,
            caps.dwMinTextureHeight, caps.dwMaxTextureWidth, caps.dwMaxTextureHeight,
            caps.dwMaxTextureAspectRatio);

    // The z-buffer is turned on first, so that it stays in use when the w-buffer is missing or not
    // allowed for this adapter.
    mRenderer.mfSetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    const bool wBuffer = (caps.dpcTriCaps.dwRasterCaps & D3DPRASTERCAPS_WBUFFER) && AllowsWBuffer(mRenderer);
    if (sSupports(wBuffer, "w-buffering")) mRenderer.mfSetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_USEW);
}

void CDeviceSetUp::mfChooseBumpMapping() {
    // The values of d3d_BumpType. Any other value leaves both features off, and the two are never
    // on together.
    enum { BUMP_TYPE_ENV, BUMP_TYPE_DOT3 };
    const D3DDEVICEDESC7& caps = mRenderer.mDeviceDesc;
    const bool wanted = r_UseBumpmap.mInt && (mRenderer.mFeatures & RFT_MULTITEXTURE);
    const bool canEnv =
        (caps.dwTextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP) && caps.wMaxTextureBlendStages >= kEnvBumpStages;
    // The normalization cube map is an 8888 cube texture, so DOT3 needs cube maps and that format
    // as well as the operation.
    const bool canDot3 = (caps.dwTextureOpCaps & D3DTEXOPCAPS_DOTPRODUCT3) &&
                         (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_CUBEMAP) &&
                         mRenderer.mPixelFormats[PIXFMT_8888].mBitsPerPixel;

    mfSetFeature(RFT_BUMP_ENV, wanted && d3d_BumpType.mInt == BUMP_TYPE_ENV && canEnv);
    // The creation stands last so that the surface is made only when everything else holds. If it
    // fails, just this feature stays off.
    mfSetFeature(RFT_BUMP_DOT3, wanted && d3d_BumpType.mInt == BUMP_TYPE_DOT3 && canDot3 &&
                                    CreateNormalizationCubeMap(mRenderer));
}

void CDeviceSetUp::mfInitGammaControl() {
    // Without the capability mGammaControl is not written, so it must be NULL on entry for the
    // test below to hold.
    if (mRenderer.mDDrawCaps.dwCaps2 & DDCAPS2_PRIMARYGAMMA) {
        mRenderer.mPrimarySurface7->QueryInterface(IID_IDirectDrawGammaControl,
                                                   reinterpret_cast<void**>(&mRenderer.mGammaControl));
    }
    // mGammaSaved tells whether mSavedGammaRamp holds a ramp that was really read. Without a gamma
    // control neither is touched.
    if (mfSetFeature(RFT_HW_GAMMA, mRenderer.mGammaControl))
        mRenderer.mGammaSaved =
            SUCCEEDED(mRenderer.mGammaControl->GetGammaRamp(0, &mRenderer.mSavedGammaRamp));
    else
        LogInfo("D3D Driver: Gamma control not available. Brightness adjustment won't work.\n");
}

void CDeviceSetUp::mfSetFinalLimits() {
    D3DDEVICEDESC7& caps = mRenderer.mDeviceDesc;
    caps.dwMinTextureWidth = std::max(caps.dwMinTextureWidth, kMinTextureSide);
    caps.dwMinTextureHeight = std::max(caps.dwMinTextureHeight, kMinTextureSide);
    // Caps the ratio at 2:1, so the 8 of a 3dfx board becomes 2, while the 1 of a square-only
    // device stays.
    caps.dwMaxTextureAspectRatio = std::min(caps.dwMaxTextureAspectRatio, kMaxTextureAspect);
    mRenderer.mVideoMemory = 0;
    // The smaller side counts, so that a square texture of this size fits: 2048x1024 gives 1024.
    gMaxTextureSize = int(std::min(caps.dwMaxTextureWidth, caps.dwMaxTextureHeight));
}
