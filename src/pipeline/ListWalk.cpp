#include "pipeline/ListWalk.h"

#include <optional>

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "foundation/Text.h"
#include "frontend/RenderList.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"
#include "pipeline/ViewSetup.h"

namespace {

/// What the items of one batch have in common.
struct SBatchState {
    SEffector* mEffector = nullptr;
    int mFog = 0;
    bool mLit = false;
    CCObject* mObject = nullptr;  ///< the vertices are in its space
    bool mNear = false;           ///< drawn in front of the scene

    bool operator==(const SBatchState&) const = default;
};

struct SItemState {
    SBatchState mBatch;
    CCObject* mOwner = nullptr;  ///< lends its data to an element whose vertices are in world space
};

class CListWalk {
public:
    void mfDraw(std::span<const SRendItem> items);

private:
    void mfEnter(const SItemState& item);
    void mfEndBatch();
    void mfSetObject(CCObject* object, const SEffector& effector);
    void mfSampleLight(CCObject& object);

    SBatchState mState;
    bool mBatchOpen = false;
    bool mTransformKnown = false;
    bool mObjectLit = false;
    const CCObject* mSampled = nullptr;  ///< whose light gObjectLight holds
};

}  // namespace

static bool sIsInObjectSpace(const SRendItem& item) {
    return item.mElement->mFlags & REF_OBJECT_SPACE;
}

static std::optional<SItemState> sDecode(const SRendItem& item) {
    SItemState state = {{gEffectors[item.mfEffectorId()], item.mfFog(), item.mfIsLit()}};
    if (!state.mBatch.mEffector) return std::nullopt;
    if (item.mfObject() == 0) return state;

    CCObject* entity = ViewObject(item.mfObject());
    if (!entity) return std::nullopt;
    (sIsInObjectSpace(item) ? state.mBatch.mObject : state.mOwner) = entity;
    state.mBatch.mNear = entity->mFlags & OF_VIEW_MODEL;
    return state;
}

void CListWalk::mfDraw(std::span<const SRendItem> items) {
    gCurObject = nullptr;
    gCurWorldObject = nullptr;

    const SRendItem* previous = nullptr;
    for (const SRendItem& item : items) {
        if (!previous || item.mKey != previous->mKey ||
            sIsInObjectSpace(item) != sIsInObjectSpace(*previous)) {
            const std::optional<SItemState> state = sDecode(item);
            if (!state) continue;
            mfEnter(*state);
            previous = &item;
        }
        item.mElement->mfFillRB();
    }

    mfEndBatch();
    if (mState.mNear) gBackEnd->mfSetDepthRange(gViewDepth);
    gCurWorldObject = nullptr;
}

void CListWalk::mfEnter(const SItemState& item) {
    const SBatchState& next = item.mBatch;
    // The open batch is evaluated and drawn with the current state, so it goes before any of that changes.
    if (next != mState || (gCurWorldObject && !item.mOwner)) mfEndBatch();
    gCurWorldObject = item.mOwner;
    if (mBatchOpen) return;

    mfSetObject(next.mObject, *next.mEffector);
    if (next.mNear != mState.mNear) gBackEnd->mfSetDepthRange(next.mNear ? NearDepthRange() : gViewDepth);
    mState = next;

    gRenderer->mfRB_BeginEffectorFog(next.mEffector, next.mFog);
    mBatchOpen = true;
}

void CListWalk::mfEndBatch() {
    if (mBatchOpen) gRenderer->mfRB_End();
    mBatchOpen = false;
}

void CListWalk::mfSetObject(CCObject* object, const SEffector& effector) {
    const bool changed = !mTransformKnown || object != mState.mObject;
    if (changed) mObjectLit = false;
    // Any of an object's effectors may be the first that needs its light.
    const bool needsLight = object && !mObjectLit && (effector.mFlags & EF_LIGHTING);
    if (!changed && !needsLight) return;

    if (needsLight) mfSampleLight(*object);
    // After the sample, because the transform also carries the light's direction into object space.
    MakeObjectCurrent(object);
    mTransformKnown = true;
}

void CListWalk::mfSampleLight(CCObject& object) {
    const bool atEye = object.mFlags & OF_VIEW_MODEL;
    CCObject& source = object.mParent && !atEye ? *object.mParent : object;
    // The bones of a model follow one another and share one sample. Only its direction is kept with an
    // object, though, so one that returns after another has been lit must be sampled again.
    if (&source != mSampled) {
        gCurObject = &source;
        gRenderer->mfLightPoint(atEye ? gFrameView.mOrigin : source.mOrigin);
        source.mLightFrame = gFrameCount;
        mSampled = &source;
    }
    object.mLightDir = source.mLightDir;
    mObjectLit = true;
}

/// Draws the views behind the portal faces, which sort first, and returns the items that are left.
static std::span<const SRendItem> sDrawPortals(std::span<const SRendItem> items) {
    if (items.empty()) return items;
    const SEffector* effector = gEffectors[items[0].mfEffectorId()];
    if (!effector) return items;
    if (effector->eSort <= ES_None)
        gLog->mfError(gBackEnd->mTraits.mBadSortError, effector->eSort, effector->mName);
    if (effector->eSort != ES_Portal) return items;
    return items.subspan(gRenderer->mfRenderPortals(items.data(), int(items.size())));
}

/// While the render log is open, a fault also names the effector that it happened in.
static void sDrawBatches(std::span<const SRendItem> items) try {
    CListWalk().mfDraw(items);
} catch (const char*) {
    throw;
} catch (...) {
    if (gRenderer->mRenderLog) {
        gLog->mfUnwind("%s", FormatString("%s::mfFillEffector", gBackEnd->mTraits.mClassName));
        gLog->mfUnwind("(Effector: '%s')", gRB.mEffector ? gRB.mEffector->mName : "");
    }
    throw;
}

void DrawRenderList(int first, int end) {
    first = std::min(first, MAX_RENDER_ITEMS);
    const int count = std::clamp(end, first, MAX_RENDER_ITEMS) - first;
    const uint64_t startTicks = gRenderer->mRenderLog ? ReadTicks() : 0;
    CCObject* const enclosingObject = gCurObject;

    gRenderer->mNumRendElements += count;
    SortRenderList(gRenderList + first, count);
    const std::span<const SRendItem> items = sDrawPortals({gRenderList + first, size_t(count)});

    gRenderer->mfSetupView(1);
    gBackEnd->mfDrawSky();
    sDrawBatches(items);
    gBackEnd->mfEndWalk(startTicks);
    MakeObjectCurrent(nullptr);
    gCurObject = enclosingObject;
}
