// A box is traced against a facet by pushing the facet's planes outwards. At a sharp corner the pushed
// planes would meet far from the facet; bevel planes cut that spike off.

#include <algorithm>

#include "engine_link/Services.h"
#include "foundation/Bounds.h"
#include "models/collision/CurvWorld.h"

namespace {

/// A larger outline means that the borders do not close.
constexpr float kMaxFacetExtent = 4096.0f;
// Also applied to cross products of unit vectors, whose length is the sine of the angle between
// them: 0.5 rules out angles under 30 degrees.
constexpr float kMinDirectionLength = 0.5f;
// Allowed shortfall of a cosine from 1, which is a tilt of about 0.8 degrees.
constexpr float kAxialEpsilon = 0.0001f;

// Both signs are listed, so each loop over the axes tries the planes on either side, and sIsAxial
// need only look for a dot product near 1.
constexpr Vec3 kSignedAxes[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

SBounds sWindingBounds(const CWinding& winding) {
    SBounds bounds;
    for (const Vec3& point : winding.mfPoints()) bounds.mfAdd(point);
    return bounds;
}

/// Normalises a vector that is long enough to give a direction.
bool sMakeDirection(Vec3& vector) {
    return Length(vector) >= kMinDirectionLength && vector.Normalize();
}

// The direction must have unit length, otherwise the dot product is not a cosine.
bool sIsAxial(const Vec3& direction) {
    return std::ranges::any_of(kSignedAxes, [&](const Vec3& axis) {
        return std::fabs(Dot(direction, axis) - 1.0f) < kAxialEpsilon;
    });
}

// Makes no check for room. mfAddBevel stops one place short of the limit, which leaves space for
// the surface plane at the end.
void sAppendBorder(SPatchFacet& facet, int plane, int inward) {
    facet.mBorderPlanes[facet.mNumBorders] = plane;
    facet.mBorderInward[facet.mNumBorders] = inward;
    facet.mBorderNoAdjust[facet.mNumBorders] = 0;
    facet.mNumBorders++;
}

}  // namespace

// The facet must have a surface plane. The result is the starting polygon on that plane, which the
// borders then cut down.
CWinding CCurvWorld::mfSurfaceWinding(const SPatchFacet& facet) const {
    const SPatchPlane& surface = mPlanes[facet.mSurfacePlane];
    return CWinding::mfBaseWindingForPlane(surface.mNormal, surface.mDist);
}

bool CCurvWorld::mfClipByBorder(CWinding& winding, const SPatchFacet& facet, int border) const {
    const SPatchPlane& plane = mPlanes[facet.mBorderPlanes[border]];
    // Negating normal and distance together gives the same plane seen from behind: (1,0,0) at 5
    // becomes (-1,0,0) at -5. Clipping thus keeps the facet's side whichever way the plane was
    // stored.
    const float sign = facet.mBorderInward[border] ? 1.0f : -1.0f;
    return winding.mfClipWinding(plane.mNormal * sign, plane.mDist * sign, kPatchEpsilon);
}

// Cuts the surface polygon by each border in turn. The facet fails if a plane is missing, if
// nothing is left, or if the remainder is too long on any axis.
bool CCurvWorld::mfValidateFacet(const SPatchFacet& facet) const {
    if (facet.mSurfacePlane == kNoPlane) return false;
    CWinding outline = mfSurfaceWinding(facet);
    for (int border = 0; border < facet.mNumBorders; border++)
        if (facet.mBorderPlanes[border] == kNoPlane || !mfClipByBorder(outline, facet, border)) return false;

    const SBounds bounds = sWindingBounds(outline);
    const Vec3 extent = bounds.mMaxs - bounds.mMins;
    return std::max({extent.x, extent.y, extent.z}) <= kMaxFacetExtent;
}

void CCurvWorld::mfAddFacetBevels(SPatchFacet& facet) {
    CWinding outline = mfSurfaceWinding(facet);
    // A border lying in the surface plane is passed over, since it has no line along which to cut
    // the polygon.
    for (int border = 0; border < facet.mNumBorders; border++)
        if (facet.mBorderPlanes[border] != facet.mSurfacePlane && !mfClipByBorder(outline, facet, border))
            return;

    const SBounds bounds = sWindingBounds(outline);
    // The larger product is the outline's furthest reach along the axis. With x from 2 to 10, the
    // +x plane lies at 10 and the -x plane at max(-2, -10) = -2, which is x = 2.
    for (const Vec3& axis : kSignedAxes)
        mfAddBevel(facet, axis, std::max(Dot(axis, bounds.mMins), Dot(axis, bounds.mMaxs)));

    const auto points = outline.mfPoints();
    // The modulo joins the last point to the first, so the closing edge gets its bevels too.
    for (size_t i = 0; i < points.size(); i++)
        mfAddEdgeBevels(facet, outline, points[i], points[(i + 1) % points.size()]);

    // Added last, in the place kept for it. The value 1 puts the facet on the front side of this
    // plane, unlike the bevels, which face outwards.
    sAppendBorder(facet, facet.mSurfacePlane, 1);
}

void CCurvWorld::mfAddEdgeBevels(SPatchFacet& facet, const CWinding& outline, const Vec3& start,
                                 const Vec3& end) {
    Vec3 direction = start - end;
    // An edge along an axis would yield only axial normals, and the caller has already placed
    // those planes.
    if (!sMakeDirection(direction) || sIsAxial(direction)) return;

    for (const Vec3& axis : kSignedAxes) {
        // The plane contains the edge and runs parallel to the axis. For direction (0.6, 0.8, 0)
        // and axis +x the product is (0, 0, -0.8), long enough to be normalised to (0, 0, -1).
        Vec3 normal = Cross(direction, axis);
        if (!sMakeDirection(normal)) continue;
        const float dist = Dot(normal, start);
        const auto inFront = [&](const Vec3& point) { return Dot(normal, point) - dist > kPatchEpsilon; };
        // A bevel may not cut into the facet, so every outline point must lie on or behind it. The
        // opposite axis sign offers the same plane facing the other way.
        if (std::ranges::any_of(outline.mfPoints(), inFront) || !mfAddBevel(facet, normal, dist)) continue;

        const int bevel = facet.mNumBorders - 1;
        if (std::count(facet.mBorderPlanes, facet.mBorderPlanes + bevel, facet.mBorderPlanes[bevel]))
            gLog->mfMessage(LOG_WARNING, "bevel plane already used\n");
        // Clips a copy, because the outline is still needed for the remaining axes and edges.
        CWinding clipped = outline;
        if (!mfClipByBorder(clipped, facet, bevel)) {
            gLog->mfMessage(LOG_FACETS, "CCurvWorld::mfAddFacetBevels: invalid bevel\n");
            // The bevel is the last border, so lowering the count removes it.
            facet.mNumBorders--;
        }
    }
}

/// Adds an outward-facing plane as a border, unless the facet has it already or is full.
bool CCurvWorld::mfAddBevel(SPatchFacet& facet, const Vec3& normal, float dist) {
    // A plane facing the other way counts as equal too.
    const auto equals = [&](int plane) {
        return mPlanes.mfPlaneEqual(plane, normal, dist) != EPlaneMatch::Different;
    };
    if (equals(facet.mSurfacePlane) ||
        std::any_of(facet.mBorderPlanes, facet.mBorderPlanes + facet.mNumBorders, equals))
        return false;

    // The last place belongs to the surface plane.
    if (facet.mNumBorders == MAX_FACET_BORDERS - 1) {
        gLog->mfError("CCurvWorld::mfAddFacetBevels: too many bevels\n");
        return false;
    }
    const int plane = mPlanes.mfFindEqual(normal, dist);
    if (plane == kNoPlane) return false;
    // mfFindEqual may return a plane stored the other way round. If (1,0,0) at 10 was found as
    // (-1,0,0) at -10, the facet is in front of it and inward must be 1.
    sAppendBorder(facet, plane, mPlanes.mfPlaneEqual(plane, normal, dist) == EPlaneMatch::Flipped);
    return true;
}
