/*
 * Fills one cube map face with unit vectors packed as bytes, taking the direction through each
 * texel's centre.
 */
#include "pipeline/CubeMap.h"

Vec3 CubeFaceDirection(int face, float s, float t) {
    const Vec3 directions[kCubeFaces] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t},
                                         {s, -1, -t}, {s, -t, 1},  {-s, -t, -1}};
    return directions[face];
}

void BuildNormalizationFace(int face, int size, std::span<uint8_t> texels) {
    // With size 2, texels 0 and 1 give -0.5 and 0.5.
    const auto centerOf = [size](int texel) { return (texel + 0.5f) / size * 2 - 1; };
    size_t next = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Vec3 direction = CubeFaceDirection(face, centerOf(column), centerOf(row));
            direction.Normalize();
            // Maps -1 to 1, 0 to 128 and 1 to 255.
            for (int axis = 0; axis < 3; ++axis) texels[next++] = uint8_t(direction[axis] * 127 + 128);
        }
    }
}
