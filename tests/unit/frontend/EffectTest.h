#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "frontend/FrameStats.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/Level.h"
#include "lumra/RendElement.h"
#include "tests/support/RecordingEffects.h"
#include "tests/support/RendererTest.h"

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return Length(arg - Vec3(float(x), float(y), float(z))) < 2e-3f;
}

struct SElementDeleter {
    void operator()(CRendElement* element) const { element->mfDelete(kFreeMemory); }
};
template <class Element>
using TElementPtr = std::unique_ptr<Element, SElementDeleter>;

/// For tests that call an element's slots by hand, as if in the middle of a view. The view is 200 pixels
/// square and looks from the origin along +x, 45 degrees to each side.
class CEffectTest : public CRendererTest {
protected:
    CEffectTest() {
        gRecordedEffects = {};
        mfOpen();
        mView.mParams.mRect = {0, 0, 200, 200};
        mView.mParams.mFlags = VF_NO_WORLD;
        mRenderer.mHeight = 200;
        mfDraw();
        gFrameView.mLightStyles = mStyles;
        gFrameStats = {};
        gNumRenderItems = 0;

        mEffector.mId = 5;
        mEffector.mSortKey = mEffector.mId << SRendItem::kEffectorShift;
        mEffector.mfRenderFunc = [](SEfLayer*) {};
        mEffector.mLayers.AddItem({});
    }
    ~CEffectTest() { gCurWorldObject = nullptr; }

    void mfBeginBatch() { mRenderer.mfRB_BeginEffector(&mEffector); }
    void mfFillNewBatch(CRendElement& element) {
        mfBeginBatch();
        element.mfFillRB();
    }

    /// Of the open batch.
    static std::vector<Vec3> mfPositions() {
        std::vector<Vec3> positions;
        for (const SRBVector& vert : std::span(gRB.mVerts, gRB.mNumVerts)) positions.push_back(vert.v);
        return positions;
    }

    SEffector mEffector;  ///< of one empty layer
    CCObject mObject{};
    SLightStyleColor mStyles[MAX_LIGHT_STYLES] = {};
};
