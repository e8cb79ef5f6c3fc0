// Lists everything of a view that is not the level: the host's entities and the loose polygons.

#include "frontend/Scene.h"

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Bounds.h"
#include "frontend/LogTimer.h"
#include "frontend/ModelLink.h"
#include "frontend/RenderList.h"
#include "frontend/elements/ClientPoly.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

int AppendViewObject(CCObject* object) {
    SViewParams& view = gFrameView;
    if (!view.mObjects || view.mNumObjects >= MAX_VIEW_OBJECTS) return 0;
    // In a key, 0 means no object.
    if (view.mNumObjects == 0) view.mObjects[view.mNumObjects++] = nullptr;
    view.mObjects[view.mNumObjects] = object;
    return view.mNumObjects++;
}

/// The sky object's place on the map gives the sun's place in the sky, which moves with the eye.
static void sPlaceSun(const CCObject& skyObject) {
    constexpr float kSunHeight = 2000;
    gSunPos = gCamera.mOrigin + Vec3(skyObject.mOrigin.x, skyObject.mOrigin.y, kSunHeight);
    Vec3 direction = gSunPos;
    if (direction.Normalize()) gLightDir = direction;
}

static void sOccludeModel(const CCObject& object) {
    if (object.mModel >= NumModels()) {
        gLog->mfMessage(LOG_WARNING, "Model number: %d (> %d\n", object.mModel, NumModels());
        return;
    }
    CModel* model = ModelForIndex(object.mModel);
    if (!model || !model->mLoaded) return;
    gCurModel = model;
    model->mfOcclude();
}

static void sOccludeObject(CCObject* object, int number, bool mainView) {
    gCurObject = object;
    gCurObjectNum = number;

    const bool isViewer = object->mFlags & OF_VIEWER;
    if (isViewer) gViewerObject = object;
    // The eye is inside the viewer: its body is not drawn, and its effect is in view wherever it is.
    const bool aroundEye = isViewer && mainView;
    if (!aroundEye) {
        if (object->mFlags & OF_SKY) sPlaceSun(*object);
        sOccludeModel(*object);
    }

    CRendElement* effect = object->mEffector ? object->mEffector->mClientEffect : nullptr;
    if (effect && (!effect->mfCullObject(object) || aroundEye))
        AddToRenderList(effect, number, object->mEffector);
}

void CRender3D::mfOccludeObjects() try {
    if (!r_DrawObjects.mInt) return;
    const CLogTimer timer;
    const int firstItem = gNumRenderItems;
    CCObject* const outer = gCurObject;

    // The list grows meanwhile, by bones, trees and flares that are listed already.
    for (int i = 1; i < gNumHostObjects; ++i)
        if (CCObject* object = gFrameView.mObjects[i]) sOccludeObject(object, i, !mCurPortal);

    gCurObject = outer;
    mfLog(" Time 'OccludeObjects': %d ms (%d RendItems)\n", timer.mfElapsedMs(), gNumRenderItems - firstItem);
} catch (...) {
    ReportAndRethrow("CRender3D::mfOccludeObjects");
}

static void sOccludePolys(int first, int end) {
    for (int i = first; i < end; ++i) {
        CREClientPoly& poly = gClientPolys[i];
        SBounds box;
        for (const SPolyVertex& vertex : std::span(poly.mVerts, poly.mNumVerts)) box.mfAdd(vertex.mPos);
        const SEffector* effector = EffectorForId(poly.mEffectorId);
        if (!effector || CREClientPoly::mfOcclude(box.mMins, box.mMaxs)) continue;
        AddToRenderList(&poly, 0, effector, gWorld ? gWorld->mfFogNumForBox(box.mMins, box.mMaxs) : 0);
    }
}

void CRender3D::mfOccludeScene() try {
    mfOccludeBspWorld();
    mfOccludeObjects();

    // Sprites face the camera, so each view has quads of its own. Those of the enclosing views are still
    // waiting to be drawn: they stay in the pool, but are not listed again.
    const int firstSpritePoly = gNumClientPolys;
    mfAddSprites();
    sOccludePolys(0, mNumHostPolys);
    sOccludePolys(firstSpritePoly, gNumClientPolys);
} catch (...) {
    ReportAndRethrow("CRender3D::mfOccludeScene");
}
