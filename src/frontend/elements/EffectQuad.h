#pragma once

#include "effectors/FrameState.h"
#include "foundation/ScalarMath.h"
#include "frontend/elements/FillSteps.h"

inline constexpr int kQuadVerts = 4;
inline constexpr int kQuadTris = 2;
inline constexpr int kQuadIndices = 3 * kQuadTris;

/// Components outside 0 to 1 saturate.
inline SColor8 PackEffectColor(const SColorF& color) {
    return {ClampToByte(color.r * 255), ClampToByte(color.g * 255), ClampToByte(color.b * 255),
            ClampToByte(color.a * 255)};
}

/// Writes a quad that shows a whole texture, from its top left corner on. The caller makes room before, and
/// counts the vertices in after.
inline void WriteEffectQuad(const Vec3 (&corners)[kQuadVerts], SColor8 color) {
    constexpr int kIndices[kQuadIndices] = {3, 0, 2, 2, 0, 1};
    constexpr STexCoord kTexCoords[kQuadVerts] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    AppendIndices(kIndices, kQuadIndices);
    const int first = gRB.mNumVerts;
    for (int i = 0; i < kQuadVerts; ++i) {
        gRB.mVerts[first + i].v = corners[i];
        gRB.mFillTexCoords[first + i] = kTexCoords[i];
        gRB.mSrcColors[first + i] = color;
    }
}

/// Towards the left edge of a quad that faces the camera. A mirror shows such a quad reversed, as it does
/// everything; that also winds it the way that a mirror view does not cull.
inline Vec3 EffectQuadLeft() {
    return gCamera.mMirrored ? -gCamera.mLeft : gCamera.mLeft;
}
