#pragma once

// What DOT3 bump mapping needs at each vertex of the open batch: the way to each light, in the space of the
// texture (Kilgard, "A Practical and Robust Bump-mapping Technique for Today's GPUs", 2000).

#include <initializer_list>

#include "effectors/RenderBuffer.h"
#include "foundation/VectorMath.h"

inline constexpr int kMaxBumpLights = NUM_BUMP_ARRAYS / 2;

struct SBumpLight {
    Vec3 mPosition;
    Vec3 mColor;
};

/// Positions are in the space of the batch's vertices.
struct SBumpLights {
    SBumpLight mLights[kMaxBumpLights];  ///< the sun, then the first dynamic lights that reach the batch
    int mCount;
    Vec3 mEye;
};

SBumpLights GatherBumpLights();

struct STangentFrame {
    Vec3 mOrigin;
    Vec3 mAxes[3];  ///< tangent (along the texture's t), binormal, normal

    /// The unit vector towards `point`, along the three axes.
    Vec3 mfDirectionTo(const Vec3& point) const { return ToAxes(FastNormalized(point - mOrigin), mAxes); }
};

/// Calls `visit(vertex, frame)` for the corners of each triangle, so a shared vertex comes more than once.
/// The frames follow the first set of texture coordinates.
template <class Visit>
void ForEachTangentFrame(Visit&& visit) {
    const SRBVector* positions = gRB.mVerts;
    const STexCoord* coords = gRB.mTexCoords[0];
    for (int first = 0; first + 3 <= gRB.mNumIndices; first += 3) {
        const RBIndex a = gRB.mIndices[first], b = gRB.mIndices[first + 1], c = gRB.mIndices[first + 2];
        // The direction within the triangle along which s does not change.
        const Vec3 alongT = FastNormalized((positions[c].v - positions[a].v) * (coords[b].s - coords[a].s) -
                                           (positions[b].v - positions[a].v) * (coords[c].s - coords[a].s));
        for (const RBIndex vertex : {a, b, c}) {
            const Vec3& normal = gRB.mNormals[vertex].v;
            const Vec3 tangent = alongT - normal * Dot(normal, alongT);
            visit(vertex, STangentFrame{positions[vertex].v, {tangent, Cross(tangent, normal), normal}});
        }
    }
}
