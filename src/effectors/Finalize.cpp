// Everything that follows from an effector's description: how it sorts, which passes can share a draw,
// and what the back end may skip.

#include <algorithm>
#include <utility>

#include "effectors/EffectorStore.h"
#include "effectors/RenderVariables.h"
#include "effectors/TextureRequests.h"
#include "engine_link/Guard.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"

namespace {

// The source counts for nothing and the picture behind is scaled by the source colour, so the
// result is the product of both: 0.5 over 0.4 gives 0.2.
constexpr uint32_t kBlendModulateReversed = GS_SRC_ZERO | GS_DST_SRC_COLOR;
constexpr uint8_t kFull = 255;

uint32_t sBlend(const SEfLayer& layer) {
    return layer.mState & GS_BLEND_MASK;
}

bool sIsAnimatedBlend(const SEffector& ef) {
    return ef.mClientEffect && ef.mClientEffect->mType == ERE_AnimPolyBlend;
}

/// Takes back the shortcuts of an earlier pass, since the host may have changed the effector.
void sWithdrawHints(SEffector& ef) {
    const auto restore = [](SEfStage& stage, EGenTC generator) {
        if (stage.eGenTC == ETC_InPlace) stage.eGenTC = generator;
    };
    // Needs the old mRenderFlags to tell what ETC_InPlace replaced: under ERH_LIGHTMAP_BASE stage
    // 0 was the lightmap, otherwise it was the base. The flags may therefore be cleared only
    // afterwards.
    if (ef.mLayers.Num() > 0) {
        SEfStage* stages = ef.mLayers(0).mStages;
        restore(stages[0], ef.mRenderFlags & ERH_LIGHTMAP_BASE ? ETC_Lightmap : ETC_Base);
        restore(stages[1], ETC_Base);
    }
    // Only these two flags survive a new pass; sSetHints derives its hints again from nothing.
    ef.mRenderFlags &= ERH_TESSSIZE | ERH_FORCE_OPAQUE;
}

void sChooseMaterial(SEffector& ef) {
    if (!ef.mMaterial && ef.eType != EET_General && *gNumMaterials != 0) ef.mMaterial = (*gMaterials)[0];
}

// The order decides who wins. Fog-only overrides whatever sort is already set, the sky's included,
// and an animated blend replaces the sky's draw function.
void sApplySpecialKinds(SEffector& ef) {
    if (ef.mFlags & EF_SKY) {
        ef.mfRenderFunc = gRenderer->mfGetDrawFunc(EDF_Sky);
        ef.eSort = ES_Sky;
    }
    // Decal sorting and polygon offset imply each other, but the offset does not displace a sort
    // that was already chosen.
    if ((ef.mFlags & EF_POLYGONOFFSET) && ef.eSort == ES_None) ef.eSort = ES_Decal;
    if (ef.eSort == ES_Decal) ef.mFlags |= EF_POLYGONOFFSET;
    if (ef.mFlags & EF_FOGONLY) ef.eSort = ES_FogOnly;
    if (sIsAnimatedBlend(ef)) ef.mfRenderFunc = gRenderer->mfGetDrawFunc(EDF_AnimBlend);
}

bool sHasDiffuseLight(const SEfLayer& layer) {
    return layer.eRGBGen == ERGB_LightingDiffuse || layer.eRGBGen == ERGB_DynLightingDiffuse;
}

bool sHasSpecularLight(const SEfLayer& layer) {
    return layer.eAlphaGen == EAG_LightingSpecular || layer.eAlphaGen == EAG_DynLightingSpecular;
}

// Replaces generators whose result is constant by Identity, which sMergedColorOp looks for when it
// wants to add two layers. Nothing happens when the first layer has no texture in stage 0.
void sSimplifyLayers(SEffector& ef) {
    if (ef.mLayers.Num() == 0 || !ef.mLayers(0).mStages[0].mTexture) return;
    for (SEfLayer& layer : ef.mLayers) {
        SEfStage& stage = layer.mStages[0];
        if (stage.eColorOp == ECO_None) stage.eColorOp = ECO_Modulate;

        const SColor8 color = layer.mColor;
        const bool white = color.r == kFull && color.g == kFull && color.b == kFull;
        // Colour and alpha are judged apart: a fixed {255, 255, 255, 127} gets the Identity colour
        // but keeps its Fixed alpha.
        if (layer.eRGBGen == ERGB_Fixed && white) layer.eRGBGen = ERGB_Identity;
        if (layer.eAlphaGen == EAG_Fixed && color.a == kFull) layer.eAlphaGen = EAG_Identity;

        if (r_NoLightCalc.mInt && sHasDiffuseLight(layer)) layer.eRGBGen = ERGB_Identity;
        if (r_NoLightCalc.mInt && sHasSpecularLight(layer)) layer.eAlphaGen = EAG_Identity;
        if (sIsAnimatedBlend(ef) && stage.mfHasSequence()) layer.mState |= GS_ANIM_TEXTURES;
    }
}

// Looks at stage 0 only, so it has to run before merging moves layers into later stages. The
// comparison with ETC_Base relies on the order of EGenTC: whatever comes after it counts as
// needing normals.
bool sNeedsNormals(const SEfLayer& layer) {
    const SEfStage& stage = layer.mStages[0];
    return sHasDiffuseLight(layer) || layer.eRGBGen == ERGB_LightingDiffuseSpecular ||
           sHasSpecularLight(layer) || stage.eGenTC > ETC_Base || stage.mTexMods[0].eModType != ETM_None;
}

/// Scripts place the lightmap themselves; a default effector is laid over it.
void sInsertLightmapLayer(SEffector& ef) {
    if (ef.mLayers.Num() == 0 || !ef.mLightmap || (ef.mFlags & EF_SCRIPTED)) return;
    SEfLayer& base = ef.mLayers(0);
    // A first layer that is already marked as the lightmap comes from an earlier pass, so
    // finalizing twice does not insert a second one.
    if (base.mStages[0].mIsLightmap || base.eRGBGen == ERGB_FromClient || (base.mState & GS_BLEND_MODULATE))
        return;
    // The old first layer now multiplies what the lightmap has drawn, and leaves writing depth to
    // the lightmap layer.
    base.mState = (base.mState & ~(GS_BLEND_MASK | GS_DEPTH_WRITE)) | GS_BLEND_MODULATE;

    ef.mLayers.Resize(ef.mLayers.Num() + 1);
    // Resize adds the new layer at the end, and the rotation brings it to the front: A, B, new
    // becomes new, A, B. The reference to the old first layer must not be used from here on, as
    // the layers have moved.
    std::rotate(ef.mLayers.begin(), ef.mLayers.end() - 1, ef.mLayers.end());
    SEfLayer& lightmap = ef.mLayers(0);
    lightmap.mState = GS_DEPTH_WRITE;
    lightmap.mStages[0].mTexture = ef.mLightmap;
    lightmap.mStages[0].eColorOp = ECO_Modulate;
}

// Recognizes the lightmap by its texture pointer, so it also finds the layer that
// sInsertLightmapLayer has just added. A generator that is already set is kept.
void sMarkLightmapStages(SEffector& ef) {
    for (SEfLayer& layer : ef.mLayers) {
        SEfStage& stage = layer.mStages[0];
        const bool showsLightmap = ef.mLightmap && stage.mTexture == ef.mLightmap;
        if (showsLightmap) {
            stage.mIsLightmap = 1;
            ef.mFlags |= EF_LIGHTMAPPED;
        }
        if (stage.eGenTC == ETC_None) stage.eGenTC = showsLightmap ? ETC_Lightmap : ETC_Base;
    }
}

/// What must fade for a layer with this blend to leave the fogged picture behind it untouched.
EFogAdjust sFogAdjustFor(uint32_t blend) {
    switch (blend) {
        case GS_BLEND_ADD:
        case GS_BLEND_MODULATE:
        case kBlendModulateReversed:
        case GS_SRC_ZERO | GS_DST_ONE_MINUS_SRC_COLOR: return EFA_RGB;
        // Here the source colour is added without being scaled by its alpha, so fading the alpha
        // alone would still leave the colour on the picture.
        case GS_SRC_ONE | GS_DST_ONE_MINUS_SRC_ALPHA: return EFA_RGBA;
        case GS_BLEND_ALPHA:
        case GS_SRC_ONE_MINUS_SRC_ALPHA | GS_DST_SRC_ALPHA: return EFA_Alpha;
        default: return EFA_None;
    }
}

// Only a sort of ES_None is replaced, so the first layer that qualifies decides and later ones do
// not change it.
void sSortByBlending(SEffector& ef) {
    bool hasSolidLayer = false;
    for (SEfLayer& layer : ef.mLayers) {
        // Over a solid first layer, a blended layer counts as solid too, because the effector
        // already hides what is behind it. A solid layer followed by an additive one thus sorts as
        // ES_Opaque and gets no fog adjustment here.
        if (layer.mfHasBlend() && ef.mLayers(0).mfHasBlend()) {
            // Tested as a float, since a sky layer keeps its cloud depth in the same word.
            if (layer.mCloudsDepth == 0 && !(ef.mFlags & EF_FOGONLY))
                layer.eFogAdjust = sFogAdjustFor(sBlend(layer));
            if (ef.eSort == ES_None) ef.eSort = layer.mState & GS_DEPTH_WRITE ? ES_SeeThrough : ES_Banner;
        } else {
            hasSolidLayer = true;
            if (ef.eSort == ES_None && !(layer.mState & GS_NO_DEPTH_TEST)) ef.eSort = ES_Opaque;
        }
    }
    // The default detail texture is only for world effectors with a solid layer, and does not
    // replace one that is already set.
    if (hasSolidLayer && ef.eType == EET_World && !ef.mDetail && !(ef.mFlags & (EF_NODETAIL | EF_DETAIL)))
        ef.mDetail = LoadOptionalTexture(r_DetailDefault.mString, 0, ETT_Base);
}

void sRecordForEditor(const SEffector& ef) {
    SEfEditInfo* info = CEffector::mfGetEditInfo(&ef);
    if (!info) return;
    info->mValid = 1;
    // Layers beyond MAX_EDIT_LAYERS are not recorded.
    info->mNumLayers = std::min(ef.mLayers.Num(), MAX_EDIT_LAYERS);
    std::copy_n(ef.mLayers.begin(), info->mNumLayers, info->mLayers);
}

/// Turns the `count` layers after layer `index` into its further stages.
void sMergeInto(SEffector& ef, int index, int count) {
    // Only stage 0 of each absorbed layer survives; its state, colour and generators are lost with
    // it. The caller must have checked that the layers exist and may share a draw. With index 1
    // and count 2, layers 2 and 3 become stages 1 and 2 of layer 1.
    for (int i = 1; i <= count; ++i) ef.mLayers(index).mStages[i] = ef.mLayers(index + i).mStages[0];
    ef.mLayers.Remove(index + 1, count);
    ef.mFlags |= EF_MERGED;
}

/// The colour operation that does in one pass what the first two layers do in two, if there is one.
EColorOp sMergedColorOp(const SEffector& ef, unsigned features) {
    const SEfLayer& first = ef.mLayers(0);
    const SEfLayer& second = ef.mLayers(1);
    // The exclusive or leaves the bits in which the two states differ. A difference in blending or
    // depth writing is acceptable; one in another bit prevents the merge.
    const uint32_t otherState = (first.mState ^ second.mState) & ~(GS_BLEND_MASK | GS_DEPTH_WRITE);
    if (otherState || first.mfHasBlend()) return ECO_None;
    if (sBlend(second) == GS_BLEND_MODULATE || sBlend(second) == kBlendModulateReversed) return ECO_Modulate;

    const auto isPlain = [](const SEfLayer& layer) {
        return layer.eRGBGen == ERGB_Identity && layer.eAlphaGen == EAG_Identity;
    };
    // The merged layer keeps only the first layer's generators, so adding requires that both
    // layers have Identity for colour and alpha.
    const bool canAdd =
        (features & RFT_TEX_ENV_ADD) && ef.eSort != ES_Sky && isPlain(first) && isPlain(second);
    return canAdd && sBlend(second) == GS_BLEND_ADD ? ECO_Add : ECO_None;
}

void sMergeFirstTwoLayers(SEffector& ef, unsigned features) {
    if (ef.eSort == ES_Portal || ef.mLayers.Num() < 2) return;
    const EColorOp op = sMergedColorOp(ef, features);
    if (op == ECO_None) return;
    sMergeInto(ef, 0, 1);
    ef.mLayers(0).mStages[0].eColorOp = op;
}

void sMergeBumpLayers(SEffector& ef) {
    // A leading lightmap layer stays on its own, and the base, bump and environment layers are
    // looked for behind it.
    const int base = ef.mLayers.Num() > 0 && ef.mLayers(0).mStages[0].mIsLightmap ? 1 : 0;
    // Guarantees that the three layers read below exist.
    if (ef.mLayers.Num() < base + MAX_STAGES) return;
    const auto typeOf = [&](int offset) { return ef.mLayers(base + offset).mStages[0].eTexType; };
    if (typeOf(0) == EST_Base && typeOf(1) == EST_Bump && typeOf(2) == EST_Env) sMergeInto(ef, base, 2);
}

void sMergeLayers(SEffector& ef, unsigned features) {
    // A second merge would overwrite the stages of the first.
    if (!(features & RFT_MULTITEXTURE) || (ef.mFlags & EF_MERGED)) return;
    if (ef.mFlags & EF_BUMP) {
        sMergeBumpLayers(ef);
    } else {
        sMergeFirstTwoLayers(ef, features);
    }
}

// Depends on EF_LIGHTMAPPED from sMarkLightmapStages. With LIGHTMAP_ANY, the search in mfForName
// accepts this effector for whichever lightmap is asked for, so no copies are made.
void sDropUnusedLightmap(SEffector& ef) {
    if (!ef.mLightmap || (ef.mFlags & EF_LIGHTMAPPED)) return;
    ef.mLightmap = nullptr;
    ef.mLightmapIndex = LIGHTMAP_ANY;
}

void sSwapPortalStates(SEffector& ef) {
    // The old key tells whether an earlier pass has swapped them already.
    const bool wasPortal = ef.mSortKey >= MakeSortKey(ES_Portal, 0) && ef.mSortKey < MakeSortKey(ES_Sky, 0);
    if (ef.eSort != ES_Portal || wasPortal) return;
    // The swap is its own inverse, so a second one would bring the old states back. Afterwards
    // mStateNoPortal holds the former mState, with depth writing added except for lightmap layers.
    for (SEfLayer& layer : ef.mLayers) {
        std::swap(layer.mState, layer.mStateNoPortal);
        if (!layer.mStages[0].mIsLightmap) layer.mStateNoPortal |= GS_DEPTH_WRITE;
    }
}

// Reads the layout from the generators, where ETC_None stands for a layer or stage that is not
// there. It must run before sSetHints, which overwrites generators with ETC_InPlace.
ELMLayout sLayoutOf(const SEffector& ef) {
    const auto generator = [&](int layer, int stage) {
        return layer < ef.mLayers.Num() ? ef.mLayers(layer).mStages[stage].eGenTC : ETC_None;
    };
    const auto startsWith = [&](EGenTC first, EGenTC merged, EGenTC second) {
        return generator(0, 0) == first && generator(0, 1) == merged && generator(1, 0) == second;
    };
    const bool noThird = generator(2, 0) == ETC_None;

    if (startsWith(ETC_Base, ETC_Lightmap, ETC_None)) return ELM_BaseLightmapMerged;
    // A default effector with a lightmap typically ends here once merged: the inserted lightmap is
    // stage 0, the base texture stage 1, and no second layer is left.
    if (startsWith(ETC_Lightmap, ETC_Base, ETC_None)) return ELM_LightmapBaseMerged;
    if (startsWith(ETC_Base, ETC_None, ETC_Lightmap) && noThird) return ELM_BaseThenLightmap;
    if (startsWith(ETC_Lightmap, ETC_None, ETC_Base) && noThird) return ELM_LightmapThenBase;
    if (startsWith(ETC_Base, ETC_None, ETC_None)) return ELM_BaseOnly;
    return ef.mFlags & EF_HASLIGHTMAP ? ELM_OtherWithLightmap : ELM_Other;
}

void sChooseVertexFormat(SEffector& ef) {
    for (const SEfLayer& layer : ef.mLayers) {
        // Looks at all stages, since merging may have moved the lightmap out of stage 0.
        if (std::ranges::any_of(layer.mStages, &SEfStage::mIsLightmap)) ef.mFlags |= EF_HASLIGHTMAP;
    }
    ef.eLMLayout = sLayoutOf(ef);
    ef.mVertexFormat = ef.eLMLayout == ELM_BaseOnly || ef.eLMLayout == ELM_Other ? 0 : VFMT_LIGHTMAP;
    if (ef.mDeforms.Num() > 0 && (ef.mFlags & EF_NODEFORMEDGES)) ef.mVertexFormat |= VFMT_EDGE;
    if (ef.mFlags & EF_NEEDNORMALS) ef.mVertexFormat |= VFMT_NORMAL;
}

void sHintSingleLayer(SEffector& ef) {
    auto& [first, second, third] = ef.mLayers(0).mStages;
    const bool modified = first.mTexMods[0].eModType != ETM_None || second.mTexMods[0].eModType != ETM_None;
    if (!modified && ef.mDeforms.Num() == 0 && !(ef.mFlags & EF_BUMP)) ef.mRenderFlags |= ERH_SIMPLE;

    if (!first.mTexture) return;
    // The generators replaced here are the ones sWithdrawHints puts back, so a new combination
    // needs its own flag and a matching case there.
    if (second.mTexture && !third.mTexture && first.eGenTC == ETC_Lightmap && second.eGenTC == ETC_Base) {
        ef.mRenderFlags |= ERH_LIGHTMAP_BASE;
        first.eGenTC = second.eGenTC = ETC_InPlace;
    } else if (!second.mTexture && first.eGenTC == ETC_Base) {
        ef.mRenderFlags |= ERH_BASE;
        first.eGenTC = ETC_InPlace;
    }
}

void sSetHints(SEffector& ef) {
    if (ef.mLayers.Num() == 1) sHintSingleLayer(ef);
    if (ef.eSort < ES_Decal) {
        ef.mRenderFlags |= ERH_FOG_OPAQUE;
    } else if (ef.mFlags & EF_FOGONLY) {
        ef.mRenderFlags |= ERH_FOG_SURFACE;
    }
}

}  // namespace

// May be run again on the same effector; a null one is ignored. The steps build on each other, so
// their order matters.
void CEffector::mfFinalize(SEffector* ef) try {
    if (!ef) return;
    sWithdrawHints(*ef);
    sChooseMaterial(*ef);
    sApplySpecialKinds(*ef);
    sSimplifyLayers(*ef);
    // Comes after sSimplifyLayers, so that lighting switched off by r_NoLightCalc no longer asks
    // for normals.
    if (ef->mDeforms.Num() > 0 || (ef->mFlags & EF_BUMP) || std::ranges::any_of(ef->mLayers, sNeedsNormals))
        ef->mFlags |= EF_NEEDNORMALS;
    sInsertLightmapLayer(*ef);
    sMarkLightmapStages(*ef);
    sSortByBlending(*ef);
    // The editor wants the layers as the script gave them, so merging comes after.
    sRecordForEditor(*ef);
    sMergeLayers(*ef, gRenderer->mFeatures);
    sDropUnusedLightmap(*ef);
    sSwapPortalStates(*ef);
    sChooseVertexFormat(*ef);
    // Still unset when there are no layers, or when the solid layers all go without a depth test.
    if (ef->eSort == ES_None) ef->eSort = ES_Opaque;
    sSetHints(*ef);
    // Written last, because sSwapPortalStates needs the key of the previous pass.
    ef->mSortKey = MakeSortKey(ef->eSort, ef->mId);
} catch (...) {
    ReportAndRethrow("CEffector::mfFinalize");
}
