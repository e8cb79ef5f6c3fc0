// The transform of the object being drawn, and the way from its points to the screen.

#include "effectors/FrameState.h"
#include "foundation/Matrix.h"
#include "frontend/Scene.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

/// From the world (x forward, y left, z up) to the eye (x right, y up, z backward).
static void sBuildViewMatrix(const SCamera& camera, float out[16]) {
    // Matrices here are column-major, so each eye axis fills one row of the rotation. The
    // translation is minus the camera origin measured along that axis, which puts the camera
    // itself at eye (0, 0, 0).
    const Vec3 eyeAxes[3] = {-camera.mLeft, camera.mUp, -camera.mForward};
    Matrix44Identity(out);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) out[4 * column + row] = eyeAxes[row][column];
        out[12 + row] = -Dot(eyeAxes[row], camera.mOrigin);
    }
}

// Must run after gCamera has moved and before an object is placed: the copy it leaves in
// gCamera.mWorld is what mfSetModelMatrix starts from.
void CRender3D::mfSetIdentityMatrix() {
    gTransform = {};
    for (int axis = 0; axis < 3; ++axis) gTransform.mAxes[axis][axis] = 1;
    gTransform.mEye = gCamera.mOrigin;
    gTransform.mLightDir = gLightDir;
    sBuildViewMatrix(gCamera, gTransform.mModelView);
    gCamera.mWorld = gTransform;
}

// Starts from the stored world matrix, not from the current transform, so placing one object after
// another does not pile up their transforms.
void CRender3D::mfSetModelMatrix(const Vec3& origin, const Vec3 axes[3]) {
    const float model[16] = {axes[0].x, axes[0].y, axes[0].z, 0,  //
                             axes[1].x, axes[1].y, axes[1].z, 0,  //
                             axes[2].x, axes[2].y, axes[2].z, 0,  //
                             origin.x,  origin.y,  origin.z,  1};
    Matrix44Multiply(gCamera.mWorld.mModelView, model, gTransform.mModelView);

    gTransform.mOrigin = origin;
    for (int axis = 0; axis < 3; ++axis) gTransform.mAxes[axis] = axes[axis];
    // The eye is a point, so the object's origin comes off first; light directions are only
    // turned.
    gTransform.mEye = ToAxes(gCamera.mOrigin - origin, axes);
    gTransform.mLightDir = ToAxes(gLightDir, axes);
    if (gCurObject) gCurObject->mLocalLightDir = ToAxes(gCurObject->mLightDir, axes);
}

void CRender3D::mfCopyDLights() {
    for (SDynLight& light : FrameLights()) light.mLocalOrigin = light.mOrigin;
}

// Reads gTransform, so it must follow mfSetModelMatrix. With unturned axes, a light at (110, 0, 0)
// and an object at (100, 0, 0) give (10, 0, 0).
void CRender3D::mfTransformDLights() {
    for (SDynLight& light : FrameLights())
        light.mLocalOrigin = ToAxes(light.mOrigin - gTransform.mOrigin, gTransform.mAxes);
}

static void sTransform4(const float m[16], const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// Fills both outputs, since the projection works on the eye-space result.
void CRender3D::mfTransformPoint(const Vec3& point, const float modelView[16], const float projection[16],
                                 float eye[4], float clip[4]) {
    const float homogeneous[4] = {point.x, point.y, point.z, 1};
    sTransform4(modelView, homogeneous, eye);
    sTransform4(projection, eye, clip);
}

// clip[3] must not be zero. A normalized x of 0 in a viewport 640 wide gives 320, counted from the
// viewport's own edge.
void CRender3D::mfProjectToScreen(const float clip[4], Vec3& normalized, Vec3& window) {
    normalized = {clip[0] / clip[3], clip[1] / clip[3], 0};
    window = {std::trunc((normalized.x + 1) * gCamera.mViewport.width * 0.5f),
              std::trunc((normalized.y + 1) * gCamera.mViewport.height * 0.5f), 0};
}
