/*
 * Queues a mesh model's element for drawing unless the model is hidden, not loaded or out of view.
 * Culling, element, effector and fog all come from the chosen level of detail, not from the model
 * that was asked.
 */
#include "models/mesh/MeshModel.h"

#include "frontend/RenderList.h"
#include "models/ModelOcclusion.h"

CRModelMesh::~CRModelMesh() {
    if (mElement) mElement->mfDelete(kFreeMemory);
}

void CRModelMesh::mfOcclude() {
    if (!mLoaded || r_NoMeshModel.mInt || IsHiddenViewModel()) return;
    const CRModelMesh* lod = ChooseLod(this, r_MeshModelLodBias.mFloat);
    Vec3 corners[8];
    if (lod->mfCullModel(corners, *gCurObject) || !lod->mElement || !lod->mEffector) return;
    AddToRenderList(lod->mElement, gCurObjectNum, lod->mEffector, lod->mFogNum);
}

int CRModelMesh::mfCullModel(std::span<Vec3, 8> corners, const CCObject& object) const {
    if (mFrames.IsEmpty()) {
        gLog->mfMessage(LOG_WARNING, "CRModelMesh::mfCullModel: no such frame %i", 0);
        gLog->mfMessage(LOG_WARNING, "CRModelMesh::mfCullModel: no such oldframe %i", 0);
        return 1;
    }

    const Vec3 mins = mFrames[0].mTranslate;
    // Positions are bytes, so 255 steps bound them without a look at the vertices: scale 0.5 and
    // translation -10 give -10 to 117.5.
    const Vec3 maxs = mins + mFrames[0].mScale * 255.0f;
    PlaceBoxCorners(mins, maxs, object.mOrigin, object.mAxes, corners);
    return AreOutOfView(corners);
}
