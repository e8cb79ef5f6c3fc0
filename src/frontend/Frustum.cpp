/*
 * Builds the four side planes of the view from the camera and the fields of view, then tests boxes
 * and spheres against them. mfSetFrustum must run after the camera and the view angles are set and
 * before any test. There is no near or far plane, so distance alone culls nothing.
 */
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "foundation/Plane.h"
#include "foundation/ScalarMath.h"
#include "foundation/VectorMath.h"
#include "lumra/Render3D.h"

/// The angle between the view direction and a side plane's normal. Whole degrees, rounded so that the
/// frustum is never narrower than the view.
static float sPlaneAngle(float fieldOfView) {
    // A field of 90.5 gives 89.5, cut to 89 and halved as an integer to 44. The exact 44.75 would
    // be the tighter plane.
    return float(TruncToInt(180 - fieldOfView) / 2);
}

static SPlane sSidePlane(const Vec3& axis, float degrees) {
    // The normal turns with the camera, so the plane is not marked as axial even when it happens
    // to line up with an axis.
    constexpr uint8_t kNeverAxial = 5;
    SPlane plane = {};
    RotatePointAboutAxis(plane.normal, axis, gCamera.mForward, degrees);
    // Puts the plane through the eye.
    plane.dist = Dot(plane.normal, gCamera.mOrigin);
    plane.type = kNeverAxial;
    PlaneSignBits(plane);
    return plane;
}

void CRender3D::mfSetFrustum() {
    const float horizontal = sPlaneAngle(gFrameView.mFovX);
    const float vertical = sPlaneAngle(gFrameView.mFovY);
    gCamera.mFrustum[0] = sSidePlane(gCamera.mUp, horizontal);
    gCamera.mFrustum[1] = sSidePlane(gCamera.mUp, -horizontal);
    gCamera.mFrustum[2] = sSidePlane(gCamera.mLeft, vertical);
    gCamera.mFrustum[3] = sSidePlane(gCamera.mLeft, -vertical);
}

int CRender3D::mfCullBox(const Vec3& mins, const Vec3& maxs) {
    // The box is in world space. It is culled only when wholly behind one plane, so a box outside
    // near a corner of the frustum may be kept.
    if (r_NoCull.mInt) return 0;
    for (const SPlane& plane : gCamera.mFrustum)
        if (BoxPlaneSide(mins, maxs, plane) == PLANE_SIDE_BACK) return 1;
    return 0;
}

ECullResult CRender3D::mfCullSphere(const Vec3& center, float radius) {
    // Without culling, the answer is neither in nor out, so nothing is reported as wholly inside.
    if (r_NoCull.mInt) return CULL_CLIP;
    ECullResult result = CULL_IN;
    for (const SPlane& plane : gCamera.mFrustum) {
        const float distance = plane.DistanceTo(center);
        // For radius 10, a distance of -11 is out, -10 to 10 is clipped, and 11 leaves the result
        // as it was.
        if (distance < -radius) return CULL_OUT;
        if (distance <= radius) result = CULL_CLIP;
    }
    return result;
}

ECullResult CRender3D::mfCullModelBox(const Vec3& mins, const Vec3& maxs) {
    if (r_NoCull.mInt) return CULL_CLIP;
    constexpr int kNumCorners = 8;
    Vec3 corners[kNumCorners];
    for (int i = 0; i < kNumCorners; ++i) {
        // Each bit picks one side of an axis: corner 5 takes mins.x, maxs.y and mins.z.
        const Vec3 local = {i & 1 ? mins.x : maxs.x, i & 2 ? mins.y : maxs.y, i & 4 ? mins.z : maxs.z};
        corners[i] = gTransform.mOrigin + FromAxes(local, gTransform.mAxes);
    }

    ECullResult result = CULL_IN;
    for (const SPlane& plane : gCamera.mFrustum) {
        int numInFront = 0;
        for (const Vec3& corner : corners) numInFront += plane.DistanceTo(corner) > 0;
        // A corner exactly on the plane counts as behind it.
        if (numInFront == 0) return CULL_OUT;
        if (numInFront < kNumCorners) result = CULL_CLIP;
    }
    return result;
}
