/*
 * Derives normal maps from heights and uploads them level by level. One scratch buffer holds the
 * current level, and each smaller level is built over the one before, so a level must be uploaded
 * before the next is made.
 */
#include "ossel/textures/NormalMap.h"

#include <algorithm>
#include <cmath>

#include "foundation/images/Pixel.h"
#include "lumra/MathTypes.h"
#include "ossel/textures/GLUpload.h"
#include "pipeline/textures/Normals.h"

namespace {

CByteBuffer gNormalScratch;

/// The components in byte order, weighted by the texel's alpha.
Vec3 sUnpackNormal(uint32_t texel) {
    // Maps a byte to about -1 to 1: 0 gives -1, 127 gives 0 and 254 gives 1.
    const auto unpack = [=](int channel) { return PixelChannel(texel, channel) * (1 / 127.0f) - 1; };
    return Vec3{unpack(0), unpack(1), unpack(2)} * (PixelChannel(texel, 3) / 255.0f);
}

void sUploadLevel(const SMipLevel& level, uint32_t* normals, bool update) {
    const auto swapIfRedFirst = [&] {
        if (!GL_UploadsBlueFirst())
            std::transform(normals, normals + level.width * level.height, normals, SwapRedAndBlue);
    };
    swapIfRedFirst();
    GL_UploadLevel(level, update ? kUpdateLevel : GL_RGBA8, gTexUploadFormat);
    // Swapping again restores blue first, the order from which BuildNormalMapMip makes the next
    // level.
    swapIfRedFirst();
}

}  // namespace

void BuildNormalMap(const uint8_t* heights, int width, int height, uint32_t* normals) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *normals++ = NormalOfHeights(heights, width, height, x, y);
}

void BuildNormalMapMip(uint32_t* normals, int width, int height) {
    const auto normalAt = [&](int x, int y) {
        return sUnpackNormal(normals[y % height * width + x % width]);
    };
    // Writing in place works because output never overtakes the texels still to be read. In a
    // dimension of 1 the wrap reads the same texel twice, which leaves the average unchanged.
    uint32_t* out = normals;
    for (int y = 0; y < std::max(1, height / 2); ++y) {
        for (int x = 0; x < std::max(1, width / 2); ++x) {
            const Vec3 sum = normalAt(2 * x, 2 * y) + normalAt(2 * x + 1, 2 * y) +
                             normalAt(2 * x, 2 * y + 1) + normalAt(2 * x + 1, 2 * y + 1);
            // Four equal unit normals sum to length 4 and give 1 below; two pairs at right angles
            // give about 0.71. Normals that cancel out have no direction, hence the fixed one.
            const float length = Length(sum);
            const Vec3 unit =
                length > 0 ? Vec3{sum.x / length, sum.y / length, sum.z / length} : Vec3{1, 0, 0};
            *out++ = PackNormal(unit, length / 4);
        }
    }
}

void GL_UploadNormalMap(const uint8_t* heights, int width, int height, bool withMips, bool update) {
    const size_t size = size_t(width * height) * sizeof(uint32_t);
    // The buffer only grows here. If memory is refused, nothing is uploaded.
    if (gNormalScratch.Size() < size) gNormalScratch = CByteBuffer(size);
    if (!gNormalScratch) return;

    auto* normals = gNormalScratch.As<uint32_t>();
    BuildNormalMap(heights, width, height, normals);
    SMipLevel level{0, width, height, gNormalScratch.Bytes()};
    sUploadLevel(level, normals, update);
    // An 8x2 map goes on with 4x1, 2x1 and 1x1.
    while (withMips && (level.width > 1 || level.height > 1)) {
        BuildNormalMapMip(normals, level.width, level.height);
        level = {level.number + 1, std::max(1, level.width / 2), std::max(1, level.height / 2), level.bytes};
        sUploadLevel(level, normals, update);
    }
}

void FreeNormalMapScratch() {
    gNormalScratch = CByteBuffer();
}
