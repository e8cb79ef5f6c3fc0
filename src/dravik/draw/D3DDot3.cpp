/*
 * Lights a bump layer by giving each vertex its direction to a light and letting the texture
 * stages take the dot product with a normal map. D3D_DrawDot3Layer gathers the lights once, and
 * d3d_BumpMode picks one of three pass sequences, whose blends combine light and base texture in
 * the frame buffer. The sun's direction travels in the vertex colours, a point light's in second
 * coordinates that look up a cube map. Vectors must be written before the pass that reads them,
 * because the next light reuses the same array. One CDot3Passes object spans each sequence, saving
 * the stage settings and restoring them at the end.
 */
#include "dravik/draw/D3DDot3.h"

#include <bit>
#include <initializer_list>

#include "dravik/D3DVariables.h"
#include "dravik/device/NormalizationCubeMap.h"
#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DBinding.h"
#include "engine_link/Guard.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/passes/BumpVectors.h"

namespace {

// Values of d3d_BumpMode. Any other number selects the sequence with both the dynamic lights and
// the sun.
enum EBumpMode : int { BUMP_Directional, BUMP_PointOnly };

// Each channel is 0x56, or 86 of 255, so the ambient pass keeps about a third of the base texture.
constexpr D3DCOLOR kAmbientColor = 0x00565656;
constexpr D3DCOLOR kSunColor = 0x00446699;

enum class EMap { None, Base, Normals, Cube };

struct SStage {
    EMap mMap = EMap::None;
    D3DTEXTUREOP mOperation = D3DTOP_DISABLE;
    DWORD mFirst = D3DTA_TEXTURE;
    DWORD mSecond = D3DTA_CURRENT;
};

constexpr SStage kBase = {EMap::Base, D3DTOP_SELECTARG1};
constexpr SStage kNormals = {EMap::Normals, D3DTOP_SELECTARG1};
/// With the light's direction in the vertex colours.
constexpr SStage kNormalsDotColor = {EMap::Normals, D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE};
/// After kNormals, with the light's direction in the second coordinates.
constexpr SStage kDotCube = {EMap::Cube, D3DTOP_DOTPRODUCT3};
constexpr SStage kTimesFactor = {EMap::None, D3DTOP_MODULATE, D3DTA_TFACTOR};

/// Draws the passes of one layer, and puts the texture stages back as they were.
class CDot3Passes {
public:
    // Must be made before any stage is changed, since it reads back what the device holds now.
    CDot3Passes(SEfLayer& layer, const char* failure) : mLayer(layer), mFailure(failure) {
        mfForEachSetting([](IDirect3DDevice7& device, int stage, D3DTEXTURESTAGESTATETYPE type,
                            DWORD& saved) { device.GetTextureStageState(stage, type, &saved); });
    }
    // A copy would restore the settings a second time, in the middle of the passes.
    CDot3Passes(const CDot3Passes&) = delete;
    // Runs on an exception too, before the caller's handler. If the device has gone meanwhile,
    // nothing is visited.
    ~CDot3Passes() {
        mfForEachSetting([](IDirect3DDevice7& device, int stage, D3DTEXTURESTAGESTATETYPE type, DWORD saved) {
            device.SetTextureStageState(stage, type, saved);
        });
    }

    /// `blend` takes the place of the blend bits in the layer's state word; `factor` is what D3DTA_TFACTOR
    /// stands for.
    void mfDraw(std::initializer_list<SStage> stages, uint32_t blend, D3DCOLOR factor = 0);

private:
    // Covers the longest sequence, kNormals, kDotCube, kTimesFactor. A longer one would change
    // stages that are not saved.
    static constexpr int kStages = 3;
    // kDotCube has to stay second in its lists, because mfDraw clears the cube map from this
    // stage.
    static constexpr int kCubeStage = 1;
    // The order is shared with the values in mfSetStage, and the two must change together.
    static constexpr D3DTEXTURESTAGESTATETYPE kSettings[] = {D3DTSS_COLOROP, D3DTSS_COLORARG1,
                                                             D3DTSS_COLORARG2, D3DTSS_TEXCOORDINDEX};

    template <class Visit>
    void mfForEachSetting(Visit visit) {
        IDirect3DDevice7* device = gRendererD3D->mDirect3DDevice7;
        for (int stage = 0; device && stage < kStages; stage++)
            for (size_t i = 0; i < std::size(kSettings); i++)
                visit(*device, stage, kSettings[i], mSaved[stage][i]);
    }
    void mfSetStage(int number, const SStage& stage);

    SEfLayer& mLayer;
    const char* mFailure;
    DWORD mSaved[kStages][std::size(kSettings)] = {};
};

void sSetCube(int stage, IDirectDrawSurface7* cube) {
    if (gRendererD3D->mDirect3DDevice7) gRendererD3D->mDirect3DDevice7->SetTexture(stage, cube);
}

void CDot3Passes::mfSetStage(int number, const SStage& stage) {
    if (stage.mMap == EMap::Cube) {
        // The binder's cache takes the stage for empty, and so it is again after the draw.
        gRendererD3D->mCurTexStage = number;
        gRendererD3D->mfBindTexture(0, ETT_Base);
        sSetCube(number, gNormalizationCubeMap);
    } else if (stage.mMap == EMap::Normals) {
        D3D_BindLayerTexture(&mLayer.mStages[1], kBumpOnAnyStage, number);
    } else if (stage.mMap == EMap::Base) {
        D3D_BindLayerTexture(&mLayer.mStages[0], mLayer.mState, number);
    }

    // In the order of kSettings. The last value is the coordinate set, from a comparison that
    // yields 1 for the cube map and 0 otherwise: kDotCube becomes DOTPRODUCT3, TEXTURE, CURRENT,
    // 1.
    const DWORD values[] = {stage.mOperation, stage.mFirst, stage.mSecond, stage.mMap == EMap::Cube};
    for (size_t i = 0; i < std::size(kSettings); i++)
        gRendererD3D->mfSetStageState(number, kSettings[i], values[i]);
}

void CDot3Passes::mfDraw(std::initializer_list<SStage> stages, uint32_t blend, D3DCOLOR factor) {
    int number = 0;
    bool usesCube = false;
    for (const SStage& stage : stages) {
        mfSetStage(number++, stage);
        usesCube |= stage.mMap == EMap::Cube;
    }
    // Cuts off what a longer pass left behind. After a three-stage light pass, the two-stage sun
    // pass needs stage 2 off; a pass that fills all three has nothing to switch off.
    if (number < kStages) gRendererD3D->mfSetStageState(number, D3DTSS_COLOROP, D3DTOP_DISABLE);
    gRendererD3D->mCurTexStage = 0;

    // Alpha is light in these passes, not coverage.
    gRendererD3D->mfState((mLayer.mState & ~(GS_BLEND_MASK | GS_ALPHA_MASK)) | blend);
    gRendererD3D->mfSetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, factor);
    D3D_DrawTriangles({.mDirections = usesCube ? gRB.mBumpArrays[0] : nullptr}, BatchIndices(), mFailure);
    // The cube map was set behind the binder's back, so the binder would not remove it.
    if (usesCube) sSetCube(kCubeStage, nullptr);
}

void sCalcDirLightVectors(const SBumpLight& light) {
    ForEachTangentFrame([&](RBIndex vertex, const STangentFrame& frame) {
        // The batch's own vertex colours are overwritten and not put back.
        gRB.mColors[vertex] = std::bit_cast<SColor8>(PackDirection(frame.mfDirectionTo(light.mPosition)));
    });
}

void sCalcPointLightVectors(const SBumpLight& light) {
    ForEachTangentFrame([&](RBIndex vertex, const STangentFrame& frame) {
        // The array must exist, which D3D_DrawBumpLayer checks before it chooses DOT3. Lengths may
        // vary between vertices, as the cube map normalizes the direction at each pixel.
        gRB.mBumpArrays[0][vertex].v = frame.mfDirectionTo(light.mPosition);
    });
}

/// base x (ambient + sun)
void sDrawDirectionalLight(SEfLayer& layer, const SBumpLights& lights) try {
    CDot3Passes passes(layer, "sDrawDirectionalLight: DrawIndexedPrimitiveStrided error");
    sCalcDirLightVectors(lights.mLights[0]);
    passes.mfDraw({{EMap::Base, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR}}, 0, kAmbientColor);
    // Adds to the ambient pass, which was drawn without blending. Where the base is 0.5 and the
    // dot product 0.5, the sum is about 0.17 + 0.25 = 0.42.
    passes.mfDraw({kNormalsDotColor, {EMap::Base, D3DTOP_MODULATE}}, GS_BLEND_ADD);
} catch (...) {
    ReportAndRethrow("sDrawDirectionalLight");
}

/// base x the first dynamic light, or without one the sun
void sDrawPointLightOnly(SEfLayer& layer, const SBumpLights& lights) try {
    CDot3Passes passes(layer, "sDrawPointLightOnly: DrawIndexedPrimitiveStrided error");
    // Slot 0 holds the sun and dynamic lights start at 1, so a count of 1 falls back to the sun.
    sCalcPointLightVectors(lights.mLights[lights.mCount > 1 ? 1 : 0]);
    // The light goes down first, unblended, and the base then multiplies it: light 0.5 and base
    // 0.8 leave 0.4.
    passes.mfDraw({kNormals, kDotCube}, 0);
    passes.mfDraw({kBase}, GS_BLEND_MODULATE);
} catch (...) {
    ReportAndRethrow("sDrawPointLightOnly");
}

/// base x (dynamic lights + sun)
void sDrawDirAndPoint(SEfLayer& layer, const SBumpLights& lights) try {
    CDot3Passes passes(layer, "sDrawDirAndPoint: DrawIndexedPrimitiveStrided error");
    // The factor defaults to 0, so this paints the batch black and writes its depth, giving the
    // lights a zero to add to.
    passes.mfDraw({{EMap::None, D3DTOP_SELECTARG1, D3DTA_TFACTOR}}, GS_DEPTH_WRITE);

    // A count of 3 gives two passes here, and a count of 1 gives none, leaving the sun alone.
    for (int i = 1; i < lights.mCount; i++) {
        const Vec3& color = lights.mLights[i].mColor;
        sCalcPointLightVectors(lights.mLights[i]);
        passes.mfDraw({kNormals, kDotCube, kTimesFactor}, GS_BLEND_ADD,
                      D3D_PackColor({color.x, color.y, color.z, 1}));
    }

    sCalcDirLightVectors(lights.mLights[0]);
    passes.mfDraw({kNormalsDotColor, kTimesFactor}, GS_BLEND_ADD, kSunColor);
    // Source times zero plus destination times source colour multiplies the gathered light by the
    // base. The frame buffer has already capped the light at 1, so 0.7 + 0.6 over a base of 0.5
    // gives 0.5, not 0.65.
    passes.mfDraw({kBase}, GS_SRC_ZERO | GS_DST_SRC_COLOR);
} catch (...) {
    ReportAndRethrow("sDrawDirAndPoint");
}

}  // namespace

void D3D_DrawDot3Layer(SEfLayer& layer) {
    const SBumpLights lights = GatherBumpLights();
    switch (d3d_BumpMode.mInt) {
        case BUMP_Directional: return sDrawDirectionalLight(layer, lights);
        case BUMP_PointOnly: return sDrawPointLightOnly(layer, lights);
        default: return sDrawDirAndPoint(layer, lights);
    }
}
