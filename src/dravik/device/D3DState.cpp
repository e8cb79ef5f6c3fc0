// The render-state word, and the state in which a new device starts.

#include <algorithm>
#include <bit>

#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DBinding.h"
#include "engine_link/Guard.h"
#include "pipeline/StateWord.h"

namespace {

// Translates the packed state word into Direct3D 7 calls and gives a new device known values to
// start from. mfState hands the old and new words to ApplyStateWord with an SStateWriter, whose
// methods make the device calls, and keeps the returned word in mCurState. The two init methods
// write their starting states from tables. The cached word must keep matching the device, since
// mfState skips a word equal to it.
constexpr DWORD kHalfAlpha = 128;

/// In the order of EBlendFactor.
constexpr D3DBLEND kBlendFactors[] = {D3DBLEND_ZERO,         D3DBLEND_ONE,         D3DBLEND_SRCCOLOR,
                                      D3DBLEND_INVSRCCOLOR,  D3DBLEND_DESTCOLOR,   D3DBLEND_INVDESTCOLOR,
                                      D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA, D3DBLEND_DESTALPHA,
                                      D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT};

// Reference 127 with GREATER passes alpha 128 and up, the same range as 128 with GREATEREQUAL in
// mfAlphaTest. The fog distances are floats whose bits travel in a DWORD.
constexpr struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
} kInitialStates[] = {
    {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE},
    {D3DRENDERSTATE_SPECULARENABLE, FALSE},
    {D3DRENDERSTATE_DITHERENABLE, TRUE},
    {D3DRENDERSTATE_CULLMODE, D3DCULL_NONE},
    {D3DRENDERSTATE_ALPHAREF, kHalfAlpha - 1},
    {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATER},
    {D3DRENDERSTATE_ZBIAS, 0},
    {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRENDERSTATE_ZWRITEENABLE, TRUE},
    {D3DRENDERSTATE_ZENABLE, D3DZB_FALSE},
    {D3DRENDERSTATE_FOGCOLOR, 0},
    {D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_LINEAR},
    {D3DRENDERSTATE_FOGSTART, std::bit_cast<DWORD>(0.0f)},
    {D3DRENDERSTATE_FOGEND, std::bit_cast<DWORD>(65535.0f)},
    {D3DRENDERSTATE_CLIPPING, TRUE},
    {D3DRENDERSTATE_LIGHTING, FALSE},
    {D3DRENDERSTATE_EXTENTS, FALSE},
    {D3DRENDERSTATE_FOGENABLE, FALSE},
};

/// The stage that the word's clamp bit went to. It is the one to wrap again, whichever is current by then.
int gClampedStage;

struct SStateWriter {
    static constexpr const char* kName = "CRender3DD3D::mfState";
    static constexpr bool kAcceptsInvalidBlend = true;

    IDirect3DDevice7& device;
    int stage;

    void mfClamp(bool on) {
        // If stage 1 is current when clamping goes on and stage 0 when it goes off, the wrap still
        // goes to stage 1.
        if (on) gClampedStage = stage;
        device.SetTextureStageState(gClampedStage, D3DTSS_ADDRESS, on ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
    }
    void mfDepthEqual(bool on) {
        device.SetRenderState(D3DRENDERSTATE_ZFUNC, on ? D3DCMP_EQUAL : D3DCMP_LESSEQUAL);
    }
    void mfDepthWrite(bool on) { device.SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, on); }
    void mfDepthTest(bool on) { device.SetRenderState(D3DRENDERSTATE_ZENABLE, on); }
    void mfWireframe(bool on) {
        device.SetRenderState(D3DRENDERSTATE_FILLMODE, on ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
    }
    void mfNoBlend() { device.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE); }
    void mfBlend(SBlendPair pair) {
        device.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
        // The factors serve as indexes: 6 and 7 select SRCALPHA and INVSRCALPHA. A new factor
        // needs its entry at the same position in kBlendFactors.
        device.SetRenderState(D3DRENDERSTATE_SRCBLEND, kBlendFactors[int(pair.source)]);
        device.SetRenderState(D3DRENDERSTATE_DESTBLEND, kBlendFactors[int(pair.destination)]);
    }
    void mfAlphaTest(EAlphaTest test) {
        device.SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, test != EAlphaTest::Off);
        // Reference and function may stay stale while the test is off, because switching to a test
        // writes both again.
        if (test == EAlphaTest::Off) return;
        // AboveZero rejects just alpha 0, BelowHalf passes 0 to 127, and the remaining case passes
        // 128 to 255.
        device.SetRenderState(D3DRENDERSTATE_ALPHAREF, test == EAlphaTest::AboveZero ? 0 : kHalfAlpha);
        device.SetRenderState(D3DRENDERSTATE_ALPHAFUNC, test == EAlphaTest::AboveZero ? D3DCMP_GREATER
                                                        : test == EAlphaTest::BelowHalf
                                                            ? D3DCMP_LESS
                                                            : D3DCMP_GREATEREQUAL);
    }
};

/// What a texture stage combines, for both colour and alpha.
struct SStageSetup {
    DWORD argument1;
    DWORD argument2;
    int colorOp;  ///< an EColorOp
    D3DTEXTUREOP alphaOp;
    DWORD coordinateSet;
};

constexpr SStageSetup kFirstStage = {D3DTA_TEXTURE, D3DTA_DIFFUSE, ECO_Modulate, D3DTOP_MODULATE, 0};
// Serves each stage after the first, so all of those read coordinate set 1.
constexpr SStageSetup kFurtherStage = {D3DTA_TEXTURE, D3DTA_CURRENT, ECO_None, D3DTOP_DISABLE, 1};
/// This board can bring in the vertex colour only after both textures.
constexpr SStageSetup kVoodoo3Stages[] = {{D3DTA_TEXTURE, D3DTA_DIFFUSE, ECO_Modulate, D3DTOP_SELECTARG1, 0},
                                          {D3DTA_TEXTURE, D3DTA_CURRENT, ECO_Modulate, D3DTOP_SELECTARG2, 1},
                                          {D3DTA_CURRENT, D3DTA_DIFFUSE, ECO_Modulate, D3DTOP_MODULATE, 0}};

void sInitStage(CRender3DD3D& renderer, int stage, const SStageSetup& setup) {
    // The state takes a float's bit pattern, so -0.5 is sent as 0xBF000000. A negative bias picks
    // more detailed mipmap levels.
    constexpr float kLodBias = -0.5f;
    const auto set = [&](D3DTEXTURESTAGESTATETYPE state, DWORD value) {
        renderer.mDirect3DDevice7->SetTextureStageState(stage, state, value);
    };
    set(D3DTSS_MIPMAPLODBIAS, std::bit_cast<DWORD>(kLodBias));
    set(D3DTSS_ADDRESS, D3DTADDRESS_WRAP);
    set(D3DTSS_COLORARG1, setup.argument1);
    set(D3DTSS_COLORARG2, setup.argument2);
    renderer.mfSetColorOp(setup.colorOp, stage);
    set(D3DTSS_ALPHAARG1, setup.argument1);
    set(D3DTSS_ALPHAARG2, setup.argument2);
    set(D3DTSS_ALPHAOP, setup.alphaOp);
    set(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    set(D3DTSS_MINFILTER, D3DTFN_LINEAR);
    set(D3DTSS_MIPFILTER, D3D_MipFilter());
    set(D3DTSS_TEXCOORDINDEX, setup.coordinateSet);
}

}  // namespace

void CRender3DD3D::mfState(uint32_t state) {
    // Without a device the cached word stays as it was, so no change is recorded that was not
    // sent.
    if (state == mCurState || !mDirect3DDevice7) return;
    mCurState = ApplyStateWord(SStateWriter{*mDirect3DDevice7, mCurTexStage}, mCurState, state);
}

void CRender3DD3D::mfInitRenderState() try {
    for (const auto& [state, value] : kInitialStates) mfSetRenderState(state, value);
    // Records the word without sending it. The next mfState starts from it, so GS_INITIAL and
    // kInitialStates must describe the same state.
    mCurState = GS_INITIAL;
    mCullMode = D3DCULL_NONE;
    mLightMask = 0;
    mCurTexStage = 0;
    std::ranges::fill(mColorOp, ECO_None);
} catch (...) {
    ReportAndRethrow("InitRenderState");
}

void CRender3DD3D::mfInitTextureStageState() try {
    // Without multitexturing only stage 0 is set up, even on a Voodoo3. On other cards the
    // reported stage count is capped by the size of mColorOp.
    const int stages = !(mFeatures & RFT_MULTITEXTURE) ? 1
                       : mVoodoo3                      ? int(std::size(kVoodoo3Stages))
                                  : std::min<int>(mDeviceDesc.wMaxSimultaneousTextures, std::size(mColorOp));
    // With all three Voodoo3 stages, texture alpha 0.5 and vertex alpha 0.8 combine so: stage 0
    // selects 0.5, stage 1 keeps it by selecting the current value, and stage 2 multiplies it to
    // 0.4.
    for (int stage = 0; stage < stages; ++stage)
        sInitStage(*this, stage, mVoodoo3 ? kVoodoo3Stages[stage] : stage ? kFurtherStage : kFirstStage);
} catch (...) {
    ReportAndRethrow("InitTextureStageState");
}
