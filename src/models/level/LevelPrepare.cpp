// What is done to a level once all of it is read: effectors are bound, and what depends on them follows.

#include <algorithm>

#include "effectors/EffectorStore.h"
#include "engine_link/HostAllocator.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "frontend/elements/Curve.h"
#include "frontend/elements/PolyMesh.h"
#include "lumra/Texture.h"
#include "models/level/BorrowedEffector.h"
#include "models/level/LevelLoad.h"
#include "models/level/LevelSky.h"

namespace {

/// More names than this are reported, and then get effectors for as long as the store has room.
constexpr size_t MAX_MAP_EFFECTORS = 1024;
// Stands in for a side of the texture when there is no texture or its size is not positive.
constexpr int kDefaultTextureSize = 64;

using SurfaceGroup = TLoadVector<SWorldSurface*>;

/// The surfaces that need an effector, by name. Binding them group by group gives the variants of one
/// name neighbouring ids, so that the render list draws them together.
TLoadVector<SurfaceGroup> sGroupByName(const CModelBsp& level) {
    TLoadVector<SurfaceGroup> groups;
    TLoadHashMap<TLoadString, size_t, std::hash<std::string_view>> groupNumbers;
    // Kept outside the loop so that its buffer can be reused from surface to surface.
    TLoadString name;
    for (SWorldSurface& surface : level.mfSurfaces()) {
        if (!surface.mElement || surface.mTexInfo == ClipTexInfo()) continue;
        name = surface.mTexInfo->mName;
        // Names that differ only in case fall into one group. The lowering works on the copy, and
        // the texture info keeps its spelling.
        MakeLower(name.data());
        // A new name is given the number that its group is about to get, so the group must be
        // appended before the entry is used.
        const auto [entry, isNew] = groupNumbers.try_emplace(name, groups.size());
        // Reported once: the size equals the limit for a single new name and is larger for the
        // next.
        if (isNew && groups.size() == MAX_MAP_EFFECTORS) gLog->mfError("MAX_MAP_EFFECTORS");
        if (isNew) groups.emplace_back();
        groups[entry->second].push_back(&surface);
    }
    return groups;
}

template <class Vertex>
void sScaleTexCoords(std::span<Vertex> vertices, const STexPic* texture) {
    // Texel 32 on a texture 128 wide becomes 32 / 128 = 0.25.
    const auto scale = [](int size) { return 1.0f / float(size > 0 ? size : kDefaultTextureSize); };
    const float scaleS = scale(texture ? texture->mSrcWidth : 0),
                scaleT = scale(texture ? texture->mSrcHeight : 0);
    for (Vertex& vertex : vertices) vertex.mST = {vertex.mST.s * scaleS, vertex.mST.t * scaleT};
}

/// The file counts texture coordinates in texels.
void sNormalizeTexCoords(const SWorldSurface& surface) {
    // Needs a bound effector. The coordinates are scaled in place, so a second pass over the same
    // surface would shrink them again.
    const STexPic* texture = surface.mEffector->mfGetFirstTexture();
    if (surface.mElement->mType == ERE_PolyMesh) {
        const auto* face = static_cast<CREPolyMesh*>(surface.mElement);
        sScaleTexCoords(std::span(face->mVerts, face->mNumVerts), texture);
    } else if (surface.mElement->mType == ERE_Curve) {
        const auto* curve = static_cast<CRECurve*>(surface.mElement);
        sScaleTexCoords(std::span(curve->mGrid, curve->mWidth * curve->mHeight), texture);
    }
}

void sBindEffector(SWorldSurface& surface, SEffector* ef) {
    // The texture info keeps a sky effector as well, while the surface itself is left with none.
    surface.mTexInfo->mEffector = ef;
    surface.mEffector = ef && !(ef->mFlags & EF_SKY) ? ef : nullptr;
    // Light styles modify a lightmap, so a surface that shows none drops them.
    if (!surface.mEffector || !(ef->mFlags & EF_LIGHTMAPPED) || surface.mLightmap < 0)
        surface.mNumLightStyles = 0;
    if (surface.mEffector && !(surface.mFlags & SURFACE_KEEP_TEXCOORDS)) sNormalizeTexCoords(surface);
}

void sBindGroup(const CModelBsp& level, const SurfaceGroup& group) {
    // A lookup gives one name the same answer for the same lightmap, so each lightmap asks once.
    TLoadHashMap<int, SEffector*> byLightmap;
    for (auto entry = group.rbegin(); entry != group.rend(); ++entry) {
        SWorldSurface& surface = **entry;
        // Must come first, as the lightmap is the key below and selects the variant that is looked
        // up.
        surface.mLightmap = ShownLightmap(level, surface);
        // A surface that already has an effector keeps it. Any other refers to the entry for its
        // lightmap, which starts as NULL, so the first surface fills it for the rest.
        SEffector*& ef = surface.mEffector ? surface.mEffector : byLightmap[surface.mLightmap];
        if (!ef) ef = LookUpSurfaceEffector(level, surface);
        sBindEffector(surface, ef);
    }
}

// Gives NULL for a surface without an element, for other element types and for curves without
// collision, so it also serves as the predicate when patches are counted.
SPatchCollide* sPatchOf(const SWorldSurface* surface) {
    const CRendElement* element = surface->mElement;
    return element && element->mType == ERE_Curve ? static_cast<const CRECurve*>(element)->mCollide : nullptr;
}

void sListPatches(SWorldLeaf& leaf, SLevelLoad& load) {
    // Counts with the same test that the loop below uses, so the array holds exactly the patches
    // that are stored.
    if (!load.mfNewArray(leaf.mPatches, int(std::ranges::count_if(leaf.mfSurfaces(), sPatchOf)))) return;
    for (const SWorldSurface* surface : leaf.mfSurfaces()) {
        if (SPatchCollide* patch = sPatchOf(surface)) {
            patch->mCheckCount = -1;
            leaf.mPatches[leaf.mNumPatches++] = patch;
        }
    }
}

int sSoundEnvironment(const SWorldTexInfo& info) {
    if (&info == ClipTexInfo()) return 0;
    // The effector that binding left in the texture info is used first. A lookup is needed for
    // names that no surface bound, such as those on brushes alone.
    if (info.mEffector) return info.mEffector->eSndEnvironment;

    CBorrowedEffector borrowed(info.mName, EET_World);
    const SEffector* ef = borrowed.mfGet();
    if (!ef) return 0;
    // Read before the discard, which may delete the effector.
    const int environment = ef->eSndEnvironment;
    // A default effector is kept even if the lookup made it.
    if (!(ef->mFlags & EF_DEFAULT)) borrowed.mfDiscard();
    return environment;
}

}  // namespace

void CModelBsp::mfPostLoad(SLevelLoad& load) {
    mfPrepareWorld(load);
    // Runs after binding, because it chooses faces by the flags and deforms of their effectors.
    if (!gNoRender) mfAllocFaceEdges(load);
}

void CModelBsp::mfPrepareWorld(SLevelLoad& load) {
    gLog->mfMessage(LOG_SUMMARY, "\n  Creating World Effectors (%i elements)...\n", mNumSurfaces);
    const int effectorsBefore = gNumEffectors;

    // Precedes the binding of surfaces, which passes over the effectors that surfaces already
    // have.
    PrepareSky(*this);
    for (const SurfaceGroup& group : sGroupByName(*this)) sBindGroup(*this, group);
    PrepareLightning();
    for (SWorldLeaf& leaf : mfLeafs()) sListPatches(leaf, load);
    // Follows the binding, so that sSoundEnvironment finds effectors in the texture infos and
    // borrows fewer. The test for sides keeps it from following mFirstSide of a brush that has
    // none.
    for (SWorldBrush& brush : mBrushes.mfFirst(mNumBrushes))
        if ((brush.mContents & CONTENTS_SOUND_ENVIRONMENT) && brush.mNumSides > 0)
            brush.mSndEnvironment = sSoundEnvironment(*mBrushSides[brush.mFirstSide].mTexInfo);

    // Added to what earlier steps of the load counted. Effectors that were borrowed and deleted
    // again do not show in the difference.
    load.mNumEffectorsCreated += gNumEffectors - effectorsBefore;
    gLog->mfMessage(LOG_SUMMARY, "  Created %d Effectors!\n\n", load.mNumEffectorsCreated);
}

void CModelBsp::mfAllocFaceEdges(SLevelLoad& load) {
    for (SWorldSurface& surface : mfSurfaces()) {
        const SEffector* ef = surface.mEffector;
        if (!ef || surface.mElement->mType != ERE_PolyMesh) continue;
        auto* face = static_cast<CREPolyMesh*>(surface.mElement);
        // The result can be ignored here, since a failed allocation is recorded in the load. A
        // face without vertices allocates nothing.
        if ((ef->mFlags & EF_NODEFORMEDGES) && ef->mDeforms.Num() > 0)
            load.mfNewArray(face->mEdgeWords, face->mNumVerts);
    }
}
