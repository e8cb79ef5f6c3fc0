/*
 * Builds a huge square on a plane and cuts it down, one plane at a time, to the part in front of
 * them all. A cut sorts the points by signed distance, then walks the edges in order and puts in
 * crossings, so the points keep their turning direction. A winding that has become empty stays
 * empty through later cuts.
 */
#include "models/collision/Winding.h"

#include <algorithm>

#include "engine_link/Services.h"

namespace {

constexpr float kBaseHalfSize = 32768.0f;
/// A plane adds one point to a convex polygon; the rest allows for rounding.
constexpr int kMaxNewPoints = 4;

enum ESide { SIDE_FRONT, SIDE_BACK, SIDE_ON };

int sMajorAxis(const Vec3& normal) {
    // Equal components go to the lower axis. A zero normal never beats 0, so -1 comes back.
    int major = -1;
    float largest = 0.0f;
    for (int axis = 0; axis < 3; axis++) {
        if (std::fabs(normal[axis]) > largest) {
            largest = std::fabs(normal[axis]);
            major = axis;
        }
    }
    return major;
}

Vec3 sCrossing(const Vec3& from, const Vec3& to, float fraction, const Vec3& normal, float dist) {
    Vec3 point = from + (to - from) * fraction;
    // On an axial plane the coordinate is known exactly.
    for (int axis = 0; axis < 3; axis++)
        if (std::fabs(normal[axis]) == 1.0f) point[axis] = normal[axis] * dist;
    return point;
}

}  // namespace

CWinding CWinding::mfBaseWindingForPlane(const Vec3& normal, float dist) {
    CWinding winding;
    const int major = sMajorAxis(normal);
    if (major < 0) {
        gLog->mfError("CCurvWorld::mfBaseWindingForPlane: no axis found");
        return winding;
    }

    // The start vector must not be parallel to the normal, or nothing would be left of it after
    // the projection below.
    Vec3 up = major == 2 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    up -= normal * Dot(up, normal);
    up.Normalize();
    const Vec3 right = Cross(up, normal) * kBaseHalfSize;
    up *= kBaseHalfSize;

    const Vec3 origin = normal * dist;
    for (const Vec3& corner :
         {origin - right + up, origin + right + up, origin + right - up, origin - right - up})
        winding.mPoints[winding.mNumPoints++] = corner;
    return winding;
}

bool CWinding::mfClipWinding(const Vec3& normal, float dist, float epsilon) {
    float distances[MAX_POINTS_ON_WINDING];
    ESide sides[MAX_POINTS_ON_WINDING];
    int counts[3] = {};
    for (int i = 0; i < mNumPoints; i++) {
        distances[i] = Dot(mPoints[i], normal) - dist;
        sides[i] = distances[i] > epsilon ? SIDE_FRONT : distances[i] < -epsilon ? SIDE_BACK : SIDE_ON;
        counts[sides[i]]++;
    }
    // A polygon that lies wholly in the plane has no point in front either, and is dropped too.
    if (counts[SIDE_FRONT] == 0) mNumPoints = 0;
    if (counts[SIDE_FRONT] == 0 || counts[SIDE_BACK] == 0) return mNumPoints > 0;

    // A point yields at most itself and one crossing, so twice the limit is enough room before the
    // counts are checked.
    Vec3 kept[2 * MAX_POINTS_ON_WINDING];
    int numKept = 0;
    for (int i = 0; i < mNumPoints; i++) {
        const int next = (i + 1) % mNumPoints;
        if (sides[i] != SIDE_BACK) kept[numKept++] = mPoints[i];
        // An edge that ends on the plane needs no crossing, as that end is kept itself.
        if (sides[i] == SIDE_ON || sides[next] == SIDE_ON || sides[i] == sides[next]) continue;
        // The signs differ here, so the divisor is not zero: distances 3 and -1 give 3 / 4, a
        // crossing three quarters of the way along.
        const float fraction = distances[i] / (distances[i] - distances[next]);
        kept[numKept++] = sCrossing(mPoints[i], mPoints[next], fraction, normal, dist);
    }

    if (numKept > mNumPoints + kMaxNewPoints) {
        gLog->mfError("CCurvWorld::mfClipWinding: points exceeded estimate");
        numKept = 0;
    } else if (numKept > MAX_POINTS_ON_WINDING) {
        gLog->mfError("CCurvWorld::mfClipWinding: MAX_POINTS_ON_WINDING");
        numKept = 0;
    }
    std::copy_n(kept, numKept, mPoints);
    mNumPoints = numKept;
    return mNumPoints > 0;
}
