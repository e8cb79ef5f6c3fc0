// The evaluators that light vertices. All vectors are in the object's space.

#include <algorithm>
#include <cmath>

#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "effectors/evaluators/VertexEvaluators.h"
#include "foundation/ScalarMath.h"
#include "foundation/VectorMath.h"
#include "lumra/RenderObject.h"

namespace {

/// Phong's highlight at a vertex, for the unit vector towards a light.
float sHighlight(int vertex, const Vec3& toLight) {
    // Reflects the light's direction about the normal and compares it with the direction to the
    // eye, so the highlight peaks where the eye looks straight along the reflection.
    const Vec3& normal = gRB.mNormals[vertex].v;
    const Vec3 reflected = normal * (2 * Dot(toLight, normal)) - toLight;
    const float cosine = Dot(reflected, FastNormalized(gTransform.mEye - gRB.mVerts[vertex].v));
    // The negated test also sends a NaN to 0, before it can become a table index.
    if (!(cosine >= 0)) return 0;
    // Normals that are not quite of unit length overshoot the table.
    if (cosine > 1) return std::pow(cosine, r_Shininess.mFloat);
    return gSpecularPowTable[static_cast<int>(cosine * (kSpecularTableSize - 1))];
}

void AddDynLightSpecular(const Vec3& origin, float radius, SColor8* colors) {
    if (!(radius > 0)) return;
    const float inverseRadius = 1 / radius;
    for (int i = 0; i < gRB.mNumVerts; ++i) {
        const Vec3 toLight = origin - gRB.mVerts[i].v;
        // Content is tuned to the SQUARED distance being held against the radius.
        const float squared = Dot(toLight, toLight);
        if (!(squared <= radius)) continue;
        // Falls linearly with the squared distance. For a radius of 100, a vertex 6 units away has
        // 36 and a falloff of 0.64, so a full highlight adds about 163; one 11 units away has 121
        // and is skipped.
        const float falloff = (radius - squared) * inverseRadius;
        const int added = ClampToByte(sHighlight(i, toLight * FastInvSqrt(squared)) * falloff * kFull);
        // Summed as int, so 200 + 100 stops at 255 instead of wrapping to 44.
        colors[i].a = static_cast<uint8_t>(std::min<int>(colors[i].a + added, kFull));
    }
}

}  // namespace

void fRGBLightingDiffuse_C(SColor8* colors) {
    const Vec3 toLight = gCurObject ? gCurObject->mLocalLightDir : Vec3(1, 0, 0);
    const SObjectLight light = gObjectLight;
    for (const SRBVector& normal : PerVertex(gRB.mNormals)) {
        // Vertices facing away take the prepared ambient colour, its alpha included; the others
        // get an alpha of 255.
        const float cosine = Dot(toLight, normal.v);
        const Vec3 lit = light.mDirected * cosine + light.mAmbient;
        *colors++ = cosine < 0 ? light.mAmbientColor
                               : SColor8{ClampToByte(lit.x), ClampToByte(lit.y), ClampToByte(lit.z), kFull};
    }
}

void fAlphaLightingSpecular_C(SColor8* colors) {
    const Vec3 toLight = gTransform.mLightDir;
    for (int i = 0; i < gRB.mNumVerts; ++i) colors[i].a = ClampToByte(sHighlight(i, toLight) * kFull);
}

void fAlphaDynLightingSpecular_C(SColor8* colors) {
    // Alpha must be set here, to 0 or to the directional highlight, because the lights below add
    // to what it holds.
    if (gFrameView.mFlags & VF_DYNAMIC_SPECULAR_ONLY) {
        for (SColor8& color : PerVertex(colors)) color.a = 0;
    } else {
        fAlphaLightingSpecular_C(colors);
    }
    for (const SDynLight& light : FrameLights()) {
        if (!(light.mFlags & DLF_DETAIL)) AddDynLightSpecular(light.mLocalOrigin, light.mRadius, colors);
    }
}
