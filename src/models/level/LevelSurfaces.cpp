// Surface records: what each refers to, and which kind of element draws it.

#include <algorithm>

#include "effectors/EffectorStore.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "frontend/RenderList.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"
#include "models/level/SurfaceElements.h"

namespace {

// Numbering starts at 1, so NUM_DRAW_TYPES is 5 and an array of that size can be indexed by type
// directly; slot 0 belongs to no kind of element.
enum EDrawType { DRAW_FACE = 1, DRAW_CURVE, DRAW_MESH, DRAW_EFFECT, NUM_DRAW_TYPES };

/// For surfaces that lie in no plane of the level.
SPlane sNoPlane;

// Reads one record strictly in file order. Braced lists are evaluated left to right, so the four
// reads for each geometry also keep their order; moving any read would shift every field after it.
SFileSurface sReadRecord(CByteReader& in) {
    SFileSurface record{};
    for (int32_t* word : {&record.mTexInfo, &record.mFog, &record.mDrawType}) *word = in.I32();
    for (auto& geometry : record.mGeometry) geometry = {in.I32(), in.I32(), in.I32(), in.I32()};
    record.mLightmap = in.I32();
    in.Skip(sizeof record.mUnused);
    for (Vec3* vector : {&record.mOrigin, &record.mMins, &record.mMaxs, &record.mNormal})
        *vector = in.Vector();
    for (int32_t* word : {&record.mNumLightStyles, &record.mFirstLightStyle, &record.mKeepTexCoords,
                          &record.mPlane, &record.mPatchWidth, &record.mPatchHeight})
        *word = in.I32();
    return record;
}

class CSurfaceReader {
public:
    CSurfaceReader(CModelBsp& level, SLevelLoad& load) : mLevel(level), mLoad(load), mElements(load) {}

    // Fills one surface. Lightmap and texture info must be set before mfMakeElement, which looks
    // up effectors through them.
    void mfRead(int number, const SFileSurface& record) {
        mNumber = number;
        SWorldSurface& surface = mLevel.mSurfaces[number];
        surface.mFlags = record.mKeepTexCoords ? SURFACE_KEEP_TEXCOORDS : 0;
        surface.mFogNum = mfFogNum(record);
        surface.mLightmap = mfLightmap(record);
        surface.mPlane = mfPlane(record);
        mfSetLightStyles(surface, record);

        // A bad texture info number short-circuits, so no geometry is built for it. When
        // mfMakeElement returns false, the half-built element is still in the surface and has to
        // be released here; the placeholder below then takes its place.
        if (mfSetTexInfo(surface, record) && !mfMakeElement(surface, record)) {
            ReleaseSurfaceElement(surface);
            // Once the load as a whole has failed, the geometry is not blamed as well.
            if (!mLoad.mFailed) mLoad.mfSkip("geometry of surface", number);
        }
        // No element at all would mean sky.
        if (!surface.mElement) mLoad.mfGot(surface.mElement = new CRendElement);
    }

    void mfPrintSummary() const {
        gLog->mfMessage(LOG_SUMMARY, "\n  %d Faces loaded\n", mCounts[DRAW_FACE]);
        gLog->mfMessage(LOG_SUMMARY, "  %d Curve patches loaded\n", mCounts[DRAW_CURVE]);
        gLog->mfMessage(LOG_SUMMARY, "  %d World models loaded\n", mCounts[DRAW_MESH]);
        gLog->mfMessage(LOG_SUMMARY, "  %d World effects loaded\n", mCounts[DRAW_EFFECT]);
    }

private:
    // Turns the file's fog number into the level's, where 0 means no fog and the file's number n
    // is entry n + 1. With 4 entries in mFogs, and a MAX_KEY_FOGS no smaller, file numbers 0 to 2
    // become 1 to 3 and 3 is skipped with a message. The smaller of the two limits also keeps the
    // result below MAX_KEY_FOGS. A fog whose mBrush is negative counts as none.
    int mfFogNum(const SFileSurface& record) const {
        if (record.mFog < 0 || r_NoFog.mInt || gNoRender) return 0;
        if (record.mFog < std::min(mLevel.mNumFogs, MAX_KEY_FOGS) - 1)
            return mLevel.mFogs[record.mFog + 1].mBrush < 0 ? 0 : record.mFog + 1;
        mLoad.mfSkip("fog number of surface", mNumber);
        return 0;
    }

    // Passes on a number that indexes a loaded lightmap, or LIGHTMAP_WHITE; all else becomes
    // LIGHTMAP_NONE. Only a number of zero or more in a level that has lightmaps is reported,
    // since other negative numbers just mean that there is none.
    int mfLightmap(const SFileSurface& record) const {
        if (IsIndex(record.mLightmap, mLevel.mNumLightmaps) || record.mLightmap == LIGHTMAP_WHITE)
            return record.mLightmap;
        if (record.mLightmap >= 0 && mLevel.mLightmaps) mLoad.mfSkip("lightmap number of surface", mNumber);
        return LIGHTMAP_NONE;
    }

    // Never returns NULL. Only a flat face is expected to name a plane, so the other types get the
    // shared sNoPlane without a message.
    SPlane* mfPlane(const SFileSurface& record) const {
        if (IsIndex(record.mPlane, mLevel.mNumPlanes)) return &mLevel.mPlanes[record.mPlane];
        if (record.mDrawType == DRAW_FACE) mLoad.mfSkip("plane number of surface", mNumber);
        return &sNoPlane;
    }

    // All or nothing: a range outside the table, or a single rectangle without data, leaves the
    // surface without light styles. The surface points into the level's own array, which must
    // therefore stay in place as long as the surface does.
    void mfSetLightStyles(SWorldSurface& surface, const SFileSurface& record) const {
        if (record.mNumLightStyles <= 0 || mLevel.mLightStyles.mnUse == 0) return;
        if (!IsRange(record.mFirstLightStyle, record.mNumLightStyles, mLevel.mLightStyles.mnUse))
            return mLoad.mfSkip("light styles of surface", mNumber);
        const std::span rects(&mLevel.mLightStyles[record.mFirstLightStyle], record.mNumLightStyles);
        if (std::ranges::any_of(rects, [](const SLightStyleRect& rect) { return !rect.mData; })) return;
        surface.mLightStyles = rects.data();
        surface.mNumLightStyles = record.mNumLightStyles;
    }

    // Leaves a texture info in the surface even on failure, because later code reads mTexInfo
    // without testing it. The result tells mfRead whether to build an element.
    bool mfSetTexInfo(SWorldSurface& surface, const SFileSurface& record) const {
        const bool exists = IsIndex(record.mTexInfo, mLevel.mNumTexInfo);
        surface.mTexInfo = exists ? &mLevel.mTexInfo[record.mTexInfo] : ClipTexInfo();
        if (!exists)
            gLog->mfError("CModelBsp::mfLoadFaces: Error texinfo number (%i >= %i)", record.mTexInfo,
                          mLevel.mNumTexInfo);
        return exists;
    }

    /// False when the element that it leaves in the surface is unfinished.
    bool mfMakeElement(SWorldSurface& surface, const SFileSurface& record) {
        // Counts before building, so the summary also includes surfaces whose geometry is refused
        // afterwards. The index test keeps unknown types from writing outside mCounts.
        if (IsIndex(record.mDrawType, NUM_DRAW_TYPES)) mCounts[record.mDrawType]++;
        switch (record.mDrawType) {
            case DRAW_FACE: {
                const SFileSurface::SGeometry* geometry = mfChooseGeometry(surface, record);
                // No geometry here means that the face is deliberately not drawn, which is a
                // success: mfRead gives it the empty element and reports nothing.
                return !geometry || mElements.mfMakeFace(surface, record, *geometry);
            }
            case DRAW_CURVE: return mElements.mfMakeCurve(surface, record);
            case DRAW_MESH: return mElements.mfMakeMesh(surface, record);
            case DRAW_EFFECT: mfPlaceEffect(surface, record); return true;
            default: gLog->mfError("Unknown DrawElement type %d\n", record.mDrawType); return true;
        }
    }

    /// A face may come with a finer mesh, which only fog per vertex needs. NULL when it is not to be drawn.
    const SFileSurface::SGeometry* mfChooseGeometry(const SWorldSurface& surface,
                                                    const SFileSurface& record) const {
        const auto &coarse = record.mGeometry[0], &fine = record.mGeometry[1];
        // Without a second mesh the choice is settled before any effector is looked up.
        if (fine.mNumIndices == 0) return &coarse;
        const SEffector* ef = LookUpSurfaceEffector(mLevel, surface);
        if (record.mFog < 0 || !ef) return &fine;
        // With fog switched off, a face whose effector is EF_FOGONLY has nothing left to show;
        // other faces do with the coarse mesh.
        if (r_NoFog.mInt) return ef->mFlags & EF_FOGONLY ? nullptr : &coarse;
        // ERH_TESSSIZE outweighs r_FogNoTess: such an effector gets the fine mesh even when the
        // variable asks for the coarse one.
        return r_FogNoTess.mInt && !(ef->mRenderFlags & ERH_TESSSIZE) ? &coarse : &fine;
    }

    static void mfPlaceEffect(SWorldSurface& surface, const SFileSurface& record) {
        const char* name = surface.mTexInfo->mName;
        // Taken before the lookup, so that a changed count afterwards shows that memory was
        // refused during it and not that the script lacks the stage.
        const size_t refusalsBefore = CountOfRefusals().mCount;
        SEffector* ef = gRenderer->mfEfForName(name, LIGHTMAP_NONE, EET_ClientEffect, 0);
        if (!ef || !ef->mClientEffect) {
            // An effect that the host had no memory for is no fault of the script, and has been reported.
            if (CountOfRefusals().mCount != refusalsBefore) return;
            return gLog->mfMessage(LOG_WARNING, "World effect '%s' hasn't ClientEffect stage (ignoring)\n",
                                   name);
        }
        // The element reports a placement that memory does not allow; the level goes on without it. A
        // surface keeps no effector without an element, since what follows the load reads both.
        surface.mElement = ef->mClientEffect->mfCreateObject(ef, &surface, &record);
        if (surface.mElement) surface.mEffector = ef;
    }

    CModelBsp& mLevel;
    SLevelLoad& mLoad;
    // Built once with the reader, so the vertex and index data are fetched from the file once and
    // not for each surface.
    CSurfaceElements mElements;
    // The surface being read, kept for the messages of the helpers.
    int mNumber = 0;
    int mCounts[NUM_DRAW_TYPES] = {};
};

}  // namespace

// The surface's mTexInfo and mLightmap must be set before this is called, since both take part in
// the lookup.
SEffector* LookUpSurfaceEffector(const CModelBsp& level, const SWorldSurface& surface) {
    return gRenderer->mfEfForName(surface.mTexInfo->mName, ShownLightmap(level, surface), EET_World,
                                  surface.mTexInfo->mFlags);
}

// Leaves surface.mLightmap as it is and decides anew at each call, so the answer follows
// r_FullBright.
int ShownLightmap(const CModelBsp& level, const SWorldSurface& surface) {
    return !level.mLightmaps || r_FullBright.mInt ? LIGHTMAP_WHITE : surface.mLightmap;
}

void CModelBsp::mfLoadSurfaces(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SSurfaces", sizeof(SFileSurface), "CModelBsp::mfLoadSurfaces");
    // The array gets its full size before any surface is read; mNumSurfaces is set only once the
    // memory is there.
    if (!load.mfAllocate(mSurfaces, count)) return;
    mNumSurfaces = count;

    // Lookups made while reading may create effectors. The growth of gNumEffectors over the loop
    // is added to the load's own count.
    const int effectorsBefore = gNumEffectors;
    CSurfaceReader reader(*this, load);
    // A failed load ends the loop at once, and the surfaces after that point are not read.
    for (int i = 0; i < count && !load.mFailed; i++) reader.mfRead(i, sReadRecord(in));
    reader.mfPrintSummary();
    load.mNumEffectorsCreated += gNumEffectors - effectorsBefore;
}
