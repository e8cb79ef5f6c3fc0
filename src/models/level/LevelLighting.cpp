// Stored light, brought to the device's brightness once: lightmaps, light styles and the light grid.

#include <algorithm>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "frontend/Light.h"
#include "lumra/Render3D.h"
#include "models/level/LevelLoad.h"

namespace {

constexpr int kRGB = 3;
constexpr int kPageTexels = LIGHTMAP_SIZE * LIGHTMAP_SIZE;
// Five words for the rectangle and one for the offset of its data.
constexpr size_t kStyleRectSize = 24;
constexpr int kNumLightStyles = 256;
constexpr Vec3 kGridCell(64.0f, 64.0f, 128.0f);
/// The value of r_LightMap that shows brightness as hue.
constexpr int kShowBrightness = 2;

/// The share of the level's overbright range that the gamma ramp does not supply.
int sOverbrightShift() {
    constexpr int kBits = 8;
    // With r_MapOverbrightBits at 2 and a renderer shift of 1, stored light is doubled. The outer
    // clamp bounds what sShiftColor computes: 255 << 8 is 65280, and that times 255 still fits an
    // int.
    return std::clamp(std::clamp(r_MapOverbrightBits.mInt, 0, 2 * kBits) - gRenderer->mOverbrightShift,
                      -kBits, kBits);
}

/// Scales by a power of two. A colour that would overflow is dimmed as a whole, which keeps its hue.
void sShiftColor(const uint8_t* in, uint8_t* out, int shift) {
    // Shifting (200, 100, 50) by 1 gives (400, 200, 100). The brightest exceeds 255, so each is
    // multiplied by 255 / 400, which leaves (255, 127, 63).
    int color[kRGB];
    for (int i = 0; i < kRGB; i++) color[i] = shift >= 0 ? in[i] << shift : in[i] >> -shift;
    const int brightest = std::max({color[0], color[1], color[2]});
    for (int i = 0; i < kRGB; i++) out[i] = uint8_t(brightest > 255 ? color[i] * 255 / brightest : color[i]);
}

/// Hue 0 to 1 runs from red to magenta. A hue beyond that leaves `rgb` as it is.
void HsvToRgb(float hue, float saturation, float value, Vec3& rgb) {
    // The range is cut into five sectors, not six, so hue 1 lands exactly at the start of the
    // sixth entry. With full saturation that is (value, 0, value), magenta.
    const float sector = std::floor(hue * 5.0f);
    const float f = hue * 5.0f - sector;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - f * saturation);
    const float t = value * (1.0f - (1.0f - f) * saturation);
    const Vec3 sectors[] = {{value, t, p}, {q, value, p}, {p, value, t},
                            {p, q, value}, {t, p, value}, {value, p, q}};
    if (IsIndex(int(sector), int(std::size(sectors)))) rgb = sectors[int(sector)];
}

void sConvertTexels(const uint8_t* in, std::span<SColor8> texels) {
    // Asked once for the whole run, as neither setting changes between texels.
    const int shift = sOverbrightShift();
    for (SColor8& texel : texels) {
        uint8_t color[kRGB];
        sShiftColor(in, color, shift);
        texel = {color[0], color[1], color[2], 255};
        in += kRGB;
    }
}

void sConvertToFalseColors(const uint8_t* in, std::span<SColor8> texels) {
    float largest = 0.0f;
    // Lives outside the loop because HsvToRgb may leave it alone. A brightness of 0.5 gives hue 2,
    // which has no sector, and the texel then repeats the colour before it, or black at the start.
    Vec3 color(0, 0, 0);
    for (SColor8& texel : texels) {
        // The weights add up to 1.078, so a white texel comes to about 275 and takes the branch
        // above 255.
        const float brightness = 0.33f * in[0] + 0.685f * in[1] + 0.063f * in[2];
        const float hue = brightness > 255.0f ? 1.0f : brightness > 0.0f ? 1.0f / brightness : 0.0f;
        largest = std::max(largest, hue);
        HsvToRgb(hue, 1.0f, 0.5f, color);
        texel = {ClampToByte(color.x * 255), ClampToByte(color.y * 255), ClampToByte(color.z * 255), 255};
        in += kRGB;
    }
    gLog->mfMessage(LOG_SUMMARY, "Brightest lightmap value: %d\n", TruncToInt(largest * 255));
}

bool sIsUsable(const SLightStyleRect& rect, int offset, int dataSize) {
    // The sides are checked before the product is formed, which bounds the size that is compared
    // with the data.
    return IsIndex(rect.mStyle, kNumLightStyles) && IsRange(rect.mX, rect.mWidth, LIGHTMAP_SIZE) &&
           IsRange(rect.mY, rect.mHeight, LIGHTMAP_SIZE) &&
           IsRange(offset, rect.mWidth * rect.mHeight * kRGB, dataSize);
}

/// Works from the file's bytes, so that data which two rectangles share is not swapped back.
void sCopyBlueFirst(const uint8_t* in, uint8_t* out, int numTexels) {
    for (int i = 0; i < numTexels * kRGB; i += kRGB) std::reverse_copy(in + i, in + i + kRGB, out + i);
}

}  // namespace

void CModelBsp::mfLoadLighting(SLevelLoad& load) {
    if (gEditorMode) return;
    // No reader is named, so bytes beyond the last whole page are passed over without a report.
    auto [in, count] = load.mfTable("SLighting", kPageTexels * kRGB);
    // The size of the whole member, taken before the page count is cut to the limit.
    mLightingSize = int(in.Size());
    if (count > MAX_LIGHTMAPS) {
        load.mfSkip("lightmap", MAX_LIGHTMAPS);
        count = MAX_LIGHTMAPS;
    }
    if (count == 0) return;

    // All pages share one block, with four bytes a texel where the file has three.
    SColor8* pages = MemAllocArray<SColor8>(size_t(count) * kPageTexels);
    if (!load.mfGot(pages)) return;
    mLightmaps = reinterpret_cast<uint8_t*>(pages);
    mNumLightmaps = count;

    const std::span texels(pages, size_t(count) * kPageTexels);
    // Takes just the bytes of the pages that are kept, so the stored data and the texels run in
    // step.
    const uint8_t* stored = in.Bytes(texels.size() * kRGB).data();
    if (r_VertexLight.mInt)
        std::ranges::fill(texels, SColor8{255, 255, 255, 255});
    else if (r_LightMap.mInt == kShowBrightness)
        sConvertToFalseColors(stored, texels);
    else
        sConvertTexels(stored, texels);
    // Swapped last, so that both conversions can work in the file's order of red, green, blue.
    if (gSwapRB)
        for (SColor8& texel : texels) std::swap(texel.r, texel.b);

    // The pages must be converted and counted by now, because the upload reads them from the
    // level.
    mfBuildLightmaps();
}

void CModelBsp::mfBuildLightmaps() {
    // Editor mode, a level without lightmaps and a failed allocation leave no pages, and then the
    // device is not touched.
    if (!mLightmaps) return;
    gLog->mfMessage(LOG_SUMMARY, "\n  Upload static lightmaps (%i lightmaps)...\n", mNumLightmaps);
    gLight->mfBeginLightmaps(0);
    for (int page = 0; page < mNumLightmaps; page++) gLight->mfUploadBlock(mfLightmap(page));
    gLight->mfEndLightmaps();
}

void CModelBsp::mfLoadLightStyles(SLevelLoad& load) {
    CByteReader data = load.mfMember("SLStyleData");
    // Rectangles are of no use without the data they point into, so their table is not even read.
    if (data.AtEnd()) return;
    auto [in, count] = load.mfTable("SLStyles", kStyleRectSize, "CModelBsp::mfLoadLightStyles");
    const ByteSpan stored = data.Bytes(data.Size());
    if (count == 0 || !load.mfAllocate(mLightStyleData, int(stored.size())) ||
        !load.mfAllocate(mLightStyles, count))
        return;
    // Copied as a whole first. With gSwapRB, the usable rectangles are then written over from the
    // stored bytes.
    std::ranges::copy(stored, mLightStyleData.mData);

    for (int i = 0; i < count; i++) {
        SLightStyleRect rect{};
        for (int* field : {&rect.mStyle, &rect.mX, &rect.mY, &rect.mWidth, &rect.mHeight}) *field = in.I32();
        const int offset = in.I32();
        // A rectangle that is left without data takes the styles away from the surfaces that name it.
        if (!sIsUsable(rect, offset, int(stored.size()))) {
            load.mfSkip("light style", i);
            // The record stays zeroed in its place, so the numbers of the styles after it do not
            // shift.
            continue;
        }
        uint8_t* texels = mLightStyleData.mData + offset;
        if (gSwapRB) sCopyBlueFirst(stored.data() + offset, texels, rect.mWidth * rect.mHeight);
        // Points into mLightStyleData, which therefore has to live as long as the styles.
        rect.mData = texels;
        mLightStyles[i] = rect;
    }
}

void CModelBsp::mfLoadLightGrid(SLevelLoad& load) {
    mGridSize = kGridCell;
    mGridInvSize = {1.0f / kGridCell.x, 1.0f / kGridCell.y, 1.0f / kGridCell.z};
    // Starts at 1 if there is a world model, whose bounds define the grid, and at 0 otherwise, so
    // that data without a model is a mismatch. A double holds the product of three large bounds
    // without integer overflow.
    double numPoints = mNumSubModels > 0;
    for (int axis = 0; axis < 3 && mNumSubModels > 0; axis++) {
        const float cell = kGridCell[axis];
        // Grid points lie on multiples of the cell inside the bounds. For mins -100, maxs 100 and
        // a cell of 64, the origin is -64, the top 64, and the count 128 / 64 + 1 = 3.
        mGridOrigin[axis] = std::ceil(mSubModels[0].mMins[axis] / cell) * cell;
        const float top = std::floor(mSubModels[0].mMaxs[axis] / cell) * cell;
        mGridBounds[axis] = std::max(0, TruncToInt((top - mGridOrigin[axis]) / cell + 1.0f));
        numPoints *= mGridBounds[axis];
    }

    auto [in, count] = load.mfTable("SGridPoints", sizeof(SGridPoint));
    if (in.AtEnd()) return;
    // Compares bytes rather than records, so a partial record is a mismatch too. The level then
    // goes on without grid points.
    if (double(in.Size()) != numPoints * sizeof(SGridPoint))
        return gLog->mfMessage(LOG_WARNING, "Light grid mismatch");
    if (!load.mfAllocate(mGridPoints, count)) return;
    mNumGridPoints = count;

    // The same shift as for lightmaps, so that what the grid lights matches the surfaces around
    // it.
    const int shift = sOverbrightShift();
    for (SGridPoint& point : mGridPoints.mfFirst(count)) {
        sShiftColor(in.Bytes(kRGB).data(), point.mAmbient, shift);
        sShiftColor(in.Bytes(kRGB).data(), point.mDirected, shift);
        point.mLatitude = in.U8();
        point.mLongitude = in.U8();
    }
}
