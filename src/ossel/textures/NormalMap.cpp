#include "ossel/textures/NormalMap.h"

#include <algorithm>
#include <cmath>

#include "foundation/images/Pixel.h"
#include "lumra/MathTypes.h"
#include "ossel/textures/GLUpload.h"

namespace {

CByteBuffer gNormalScratch;

uint32_t sPackNormal(const Vec3& bytes, float length) {
    const auto pack = [](float component) { return uint32_t(127 * component + 128); };
    return PackPixel(pack(bytes.x), pack(bytes.y), pack(bytes.z), uint32_t(255 * std::min(length, 1.0f)));
}

/// The components in byte order, weighted by the texel's alpha.
Vec3 sUnpackNormal(uint32_t texel) {
    const auto unpack = [=](int channel) { return PixelChannel(texel, channel) * (1 / 127.0f) - 1; };
    return Vec3{unpack(0), unpack(1), unpack(2)} * (PixelChannel(texel, 3) / 255.0f);
}

void sUploadLevel(const SMipLevel& level, uint32_t* normals, bool update) {
    const auto swapIfRedFirst = [&] {
        if (!GL_UploadsBlueFirst()) std::transform(normals, normals + level.width * level.height, normals, SwapRedAndBlue);
    };
    swapIfRedFirst();
    GL_UploadLevel(level, update ? kUpdateLevel : GL_RGBA8, gTexUploadFormat);
    swapIfRedFirst();
}

}  // namespace

void BuildNormalMap(const uint8_t* heights, int width, int height, float scale, uint32_t* normals) {
    const auto heightAt = [&](int x, int y) { return heights[y % height * width + x % width] * (1 / 255.0f); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (heightAt(x, y) - heightAt(x + 1, y)) * scale;
            const float dy = (heightAt(x, y) - heightAt(x, y + 1)) * scale;
            *normals++ = sPackNormal(Vec3{1, -dx, dy} * (1 / std::sqrt(dx * dx + dy * dy + 1)), 1);
        }
    }
}

void BuildNormalMapMip(uint32_t* normals, int width, int height) {
    const auto normalAt = [&](int x, int y) { return sUnpackNormal(normals[y % height * width + x % width]); };
    uint32_t* out = normals;
    for (int y = 0; y < std::max(1, height / 2); ++y) {
        for (int x = 0; x < std::max(1, width / 2); ++x) {
            const Vec3 sum = normalAt(2 * x, 2 * y) + normalAt(2 * x + 1, 2 * y) + normalAt(2 * x, 2 * y + 1) +
                             normalAt(2 * x + 1, 2 * y + 1);
            const float length = Length(sum);
            const Vec3 unit = length > 0 ? Vec3{sum.x / length, sum.y / length, sum.z / length} : Vec3{1, 0, 0};
            *out++ = sPackNormal(unit, length / 4);
        }
    }
}

void GL_UploadNormalMap(const uint8_t* heights, int width, int height, bool withMips, bool update) {
    const size_t size = size_t(width * height) * sizeof(uint32_t);
    if (gNormalScratch.Size() < size) gNormalScratch = CByteBuffer(size);
    if (!gNormalScratch) return;

    auto* normals = gNormalScratch.As<uint32_t>();
    BuildNormalMap(heights, width, height, kBumpHeightScale, normals);
    SMipLevel level{0, width, height, gNormalScratch.Bytes()};
    sUploadLevel(level, normals, update);
    while (withMips && (level.width > 1 || level.height > 1)) {
        BuildNormalMapMip(normals, level.width, level.height);
        level = {level.number + 1, std::max(1, level.width / 2), std::max(1, level.height / 2), level.bytes};
        sUploadLevel(level, normals, update);
    }
}

void FreeNormalMapScratch() { gNormalScratch = CByteBuffer(); }
