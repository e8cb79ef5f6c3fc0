/*
 * Supplies the drawing side of flares and tree meshes for tests: builds, draws and releases are
 * noted in gRecordedEffects and nothing is drawn.
 */
#include "tests/support/RecordingEffects.h"

#include "frontend/elements/Flare.h"
#include "frontend/elements/tree/TreeParts.h"

namespace {

void sRecordBuild(CRETreePart& part) {
    gRecordedEffects.mBuilt.push_back(&part);
    // A rebuild with no release in between is not counted twice.
    if (!part.mGeometry) ++gRecordedEffects.mNumLiveGeometries;
    // Taken after the push, so the first handle is 1; 0 means no geometry.
    part.mGeometry = gRecordedEffects.mBuilt.size();
}

}  // namespace

void CREFlare::mfUpdateVisibility(SColorF* color) {
    *color = mfCurrentView().mColor;
    color->a = gRecordedEffects.mFlareVisibility;
}

void CRETreePart::mfReleaseGeometry() {
    if (mGeometry) --gRecordedEffects.mNumLiveGeometries;
    mGeometry = 0;
}

void CREBranches::mfBuildGeometry() {
    sRecordBuild(*this);
}

void CRELeaves::mfBuildGeometry() {
    sRecordBuild(*this);
}

void CREBranches::mfDraw(SEffector*, SEfLayer*) {
    gRecordedEffects.mDrawn.push_back(this);
}

void CRELeaves::mfDraw(SEffector*, SEfLayer*) {
    gRecordedEffects.mDrawn.push_back(this);
}
