// How a layer's map name becomes a texture.

#include <algorithm>

#include "effectors/ProcedureLink.h"
#include "effectors/TextureRequests.h"
#include "effectors/compiler/LayerBlock.h"
#include "engine_link/Memory.h"

namespace {

// Finds or makes the texture for a layer whose state word is already final. LoadLayerTexture turns
// the block into a load request and then takes one of three routes: a picture for the stage's
// procedure, a bump map derived from the layer below, or a texture found by name. The result of
// each route passes through sAccept, which alone stores it in the stage. A false result tells the
// caller to drop the layer.
struct SLoadRequest {
    uint32_t mFlags;
    // Holds the layer's state word for a Base texture, and ETT_Bump or ETT_Env for the other
    // types.
    int mType;
};

SLoadRequest sMakeRequest(const SLayerBlock& block) {
    // Relies on mState being set before: it serves as the type here and also decides mfHasBlend
    // below.
    SLoadRequest request = {block.mBumpChannel, static_cast<int>(block.mLayer.mState)};
    if (block.mNoMipmaps || (block.mEffector.mFlags & EF_NOMIPMAPS)) request.mFlags |= kWithoutMips;
    // A blended layer is added to or multiplied with what has been gamma-corrected already.
    if (block.mLayer.mfHasBlend()) request.mFlags |= TF_NOGAMMA;
    if (block.mEffector.eType == EET_Screen) request.mFlags |= TF_PERMANENT;
    if (block.mTexType != EST_Base) request.mType = block.mTexType == EST_Bump ? ETT_Bump : ETT_Env;
    return request;
}

/// The picture that the stage's procedure animates. Without a fitting one the procedure is dropped.
STexPic* sProcedureTexture(const SLayerBlock& block, SLoadRequest request) {
    // The request is a copy, so flags added for the procedure stay inside this function.
    const SProcedureTraits procedure = GetProcedureTraits(block.mfStage().mProcedure);
    if (procedure.paletted && (gRenderer->mFeatures & RFT_PALETTED)) request.mFlags |= TF_PALETTED;
    if (procedure.sparks) request.mFlags |= kWithoutMips;

    // The white picture is loaded by file name with no flags, not taken from mWhiteTexture as for
    // ordinary maps, and has to pass the same size test as other pictures.
    STexPic* texture = EqualNoCase(block.mMap, "$Whiteimage")
                           ? gRenderer->mfLoadProcTexture("T00/white", 0, 0, request.mType)
                           : gRenderer->mfLoadProcTexture(block.mMap, request.mFlags, 0, request.mType);
    // The source size must match exactly: a procedure of 64 by 64 refuses a picture of 128 by 128.
    if (texture && texture->mSrcWidth == procedure.width && texture->mSrcHeight == procedure.height)
        return texture;

    if (texture) {
        Warn("Texture '%s' size not correspond to Procedure '%s' size in Effector '%s'\n", block.mMap,
             procedure.name, block.mfName());
    } else if (!gNoRender) {
        Warn("Couldn't load ProcTexture '%s' in Effector '%s'\n", block.mMap, block.mfName());
    }
    // With the procedure gone, the placeholder keeps the layer alive as a still picture, where
    // NULL would make sAccept reject it.
    block.mfStage().mProcedure = nullptr;
    return gRenderer->mNoTexture;
}

STexPic* sLightmap(const SEffector& ef) {
    if (ef.mLightmap) return ef.mLightmap;
    if (ef.eType == EET_World && !gNoRender)
        Warn("$Lightmap specified in '%s', no lightmap found in Level file (probably need to rebuild)\n",
             ef.mName);
    // A missing lightmap gives white instead of NULL, so it is not a reason in itself to drop the
    // layer.
    return gRenderer->mWhiteTexture;
}

/// A bump map that is made from the layer below.
struct SDerivedMap {
    const char* name;
    // Must take the layer number as %d first and the effector's name as %s second, the order in
    // which sSourceOf passes them.
    const char* missingSourceFormat;
    EEffectorFlag flag;
    STexPic* (*build)(const SLayerBlock& block, const STexPic& source, SLoadRequest request);
};

/// An empty texture of the source's size, which follows the source's procedure when it is bound.
STexPic* sBuildAutoProc(const SLayerBlock& block, const STexPic& source, SLoadRequest request) {
    constexpr size_t kLeastTexels = 128 * 128;
    const size_t texels = static_cast<size_t>(source.mWidth) * static_cast<size_t>(source.mHeight);
    // Never fewer than 16384 texels: a source of 64 by 64 needs 4096 but still gets 16384, while
    // 256 by 256 gets its full 65536.
    const TMemPtr<uint32_t[]> pixels(MemAllocArray<uint32_t>(std::max(texels, kLeastTexels)));
    if (!pixels) return nullptr;

    // Each of the two sizes counts a terminator, which leaves room for the underscore and the
    // final zero.
    char name[sizeof(SEffector::mName) + sizeof(block.mMap)];
    FormatText(name, "%s_%s", block.mfName(), block.mMap);
    return gRenderer->mfBuildLightImage(name, source.mWidth, source.mHeight, request.mFlags | TF_AUTOPROC,
                                        pixels.get(), request.mType);
}

// Loads the source's picture again under the same name, but with this layer's flags and the bump
// type.
STexPic* sBuildAutoPic(const SLayerBlock&, const STexPic& source, SLoadRequest request) {
    return gRenderer->mfLoadTexture(source.mName, request.mFlags, request.mType);
}

constexpr SDerivedMap kDerivedMaps[] = {
    {"$AutoProc", "Missing Layer %d in Effector '%s'\n", EF_AUTOPROC, sBuildAutoProc},
    {"$AutoPic", "Missing Layer texture %d in Effector '%s'\n", EF_AUTOPIC, sBuildAutoPic},
};

/// The texture of the layer below; NULL, after a report, when there is none.
const STexPic* sSourceOf(const SDerivedMap& map, const SLayerBlock& block) {
    // Layer 0 has nothing below it, and the index minus one further down would be -1.
    if (block.mIndex == 0) {
        gLog->mfMessage(LOG_SUMMARY, "%s map name specified for Layer 0 in Effector '%s'\n", map.name,
                        block.mfName());
        return nullptr;
    }
    // Works only because lower layers have their textures by now, so layers must be compiled in
    // ascending order.
    const STexPic* source = block.mEffector.mLayers(block.mIndex - 1).mStages[0].mTexture;
    if (!source) gLog->mfMessage(LOG_SUMMARY, map.missingSourceFormat, block.mIndex - 1, block.mfName());
    return source;
}

STexPic* sNamedTexture(const SLayerBlock& block, SLoadRequest request) {
    // Without a Map, the layer shows what its Sequence loaded.
    if (!*block.mMap) return block.mfStage().mTexture;
    if (EqualNoCase(block.mMap, "$Whiteimage")) return gRenderer->mWhiteTexture;
    if (EqualNoCase(block.mMap, "$Lightmap")) return sLightmap(block.mEffector);
    // The mask covers the alpha test bits, so a layer with an AlphaFunc asks for its texture at
    // full size.
    if (block.mLayer.mState & GS_ALPHA_MASK) request.mFlags |= TF_FULL_SIZE;
    return gRenderer->mfLoadTexture(block.mMap, request.mFlags, request.mType);
}

// The stage is written only on success, so a refused texture leaves its old texture and type in
// place.
bool sAccept(const SLayerBlock& block, STexPic* texture) {
    if (!texture || (texture->mFlags & TF_NOT_LOADED)) {
        if (!gNoRender) Warn("Couldn't load Texture '%s' in Effector '%s'\n", block.mMap, block.mfName());
        return false;
    }
    block.mfStage().mTexture = texture;
    block.mfStage().eTexType = block.mTexType;
    return true;
}

}  // namespace

bool LoadLayerTexture(const SLayerBlock& block) {
    if (block.mTexType != EST_Base) {
        // Without bump support the layer is dropped with no report. This applies to Env as well as
        // Bump.
        if (!DeviceHasBump()) return false;
        block.mEffector.mFlags |= EF_BUMP;
    }
    const SLoadRequest request = sMakeRequest(block);
    if (block.mfStage().mProcedure) return sAccept(block, sProcedureTexture(block, request));

    // The derived names have a meaning only for TexType Bump. With another type, "$AutoPic" is
    // passed on as an ordinary map name.
    const SDerivedMap* derived = block.mTexType == EST_Bump ? FindByName(kDerivedMaps, block.mMap) : nullptr;
    if (!derived) return sAccept(block, sNamedTexture(block, request));

    const STexPic* source = sSourceOf(*derived, block);
    if (!source) return false;
    block.mEffector.mFlags |= derived->flag;
    return sAccept(block, derived->build(block, *source, request));
}
