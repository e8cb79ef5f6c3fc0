/*
 * Prepares textures that are drawn in as palette indices. LoadProcTextureSource reads a pack
 * member and quantizes true colour, and AttachProcImage copies the resulting indices and palette
 * into a record. From then on indices can be reduced as they are, under PaletteMipRule, or turned
 * into 32-bit pixels by ExpandThroughPalette. The buffer for those pixels is shared by all
 * textures.
 */
#include "pipeline/textures/ProcTexture.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Path.h"
#include "foundation/Text.h"
#include "foundation/images/Quantizer.h"
#include "foundation/images/TextureImage.h"
#include "lumra/Render3D.h"
#include "pipeline/textures/TexturePack.h"

namespace {

CByteBuffer gExpansionScratch;

// The indices get a buffer of their own because the pixels are still being read; the image's data
// is replaced only on success. The format keeps its old value, so AttachProcImage can still tell a
// quantized palette from one that came with the image.
bool sQuantize(SSourceImage& image) {
    CByteBuffer indexImage(image.PixelCount());
    uint8_t* indices = indexImage.Data();
    uint32_t* palette = image.palette.data();
    int colors = kPaletteColors;
    if (!indices || !QuantizeImage(image.data.As<uint32_t>(), int(image.PixelCount()), image.width, indices,
                                   palette, colors, r_QuantizeDither.mInt != 0))
        return false;
    image.data = std::move(indexImage);
    return true;
}

template <class T>
T* sCopyToHost(const void* bytes, size_t size) {
    void* block = MemAlloc(size, "new");
    return static_cast<T*>(block ? std::memcpy(block, bytes, size) : nullptr);
}

// Returns at the first missing block and frees nothing itself; AttachProcImage then closes the
// record.
bool sAttachMipTables(STextureRecord& texture, const Palette& palette) {
    texture.mMipPalette = sCopyToHost<SColor8>(palette.data(), sizeof palette);
    texture.mInversePalette = MemAllocArray<uint8_t>(kInversePaletteSize, "new");
    if (!texture.mMipPalette || !texture.mInversePalette) return false;
    texture.mPaletteAlpha = AnyTranslucent(palette.data(), palette.size());
    BuildInversePalette(palette.data(), texture.mInversePalette);
    return true;
}

}  // namespace

std::optional<SProcTextureSource> LoadProcTextureSource(const char* name) {
    char key[sizeof STexPic::mName];
    if (!CopyText(key, name)) return std::nullopt;
    PathStripExt(key, key);
    const std::string_view path = key;
    const size_t split = path.find_last_of("/\\");
    if (split == path.npos) return std::nullopt;

    char pack[kMaxPath];
    FormatText(pack, "%.*s.ltx", int(split), key);
    SProcTextureSource source;
    CopyText(source.member, path.substr(split + 1));
    // For a pack without a directory the search gives npos, and npos + 1 wraps to 0, so the whole
    // name is copied.
    CopyText(source.packName, pack + (std::string_view(pack).find_last_of("/\\") + 1));

    SSourceImage& image = source.image;
    // A pack can hold a texture whose format has no image, so a successful load may still come
    // without data.
    if (LoadPackTexture(pack, source.member, false, image) != EPackResult::Loaded || !image.data)
        return std::nullopt;
    if (image.format != ETF_Paletted && !sQuantize(image)) return std::nullopt;
    return source;
}

bool IsProcTexture(const STextureRecord& texture) {
    return (texture.mFlags & TF_PROCEDURAL) && texture.Data;
}

bool AttachProcImage(STextureRecord& texture, const SSourceImage& image, bool blueFirst) {
    // Read before mfDescribe and set again after it, so that the caller's request outlasts the new
    // description.
    const bool staysPaletted = (texture.mFlags & TF_PALETTED) && (gRenderer->mFeatures & RFT_PALETTED);
    texture.mfDescribe(image);
    texture.mFlags |= TF_PROCEDURAL;
    if (staysPaletted) texture.mFlags |= TF_PALETTED;

    Palette palette = image.palette;
    // Swapped in a copy, since the image is const. The record's palette and the mip tables are
    // both made from this copy, so they agree on the colour order.
    if (blueFirst) std::ranges::transform(palette, palette.begin(), SwapRedAndBlue);
    if (image.format == ETF_Paletted && AnyTranslucent(palette.data(), palette.size()))
        texture.mFlags |= TF_ALPHA;

    texture.mPalette = sCopyToHost<SColor8>(palette.data(), sizeof palette);
    texture.Data = sCopyToHost<uint8_t>(image.data.Data(), image.PixelCount());
    // The mip tables are tried only once both copies exist. Any failed allocation leads to
    // mfClose, so no half-filled record stays open.
    if (texture.mPalette && texture.Data && (!staysPaletted || sAttachMipTables(texture, palette)))
        return true;
    texture.mfClose();
    return false;
}

// AttachProcImage fills the inverse palette only when the record keeps TF_PALETTED.
SMipRule PaletteMipRule(const STextureRecord& texture) {
    return {.filter = EMipFilter::Palette,
            .bytesPerTexel = 1,
            .palette = texture.mfPalette(),
            .inversePalette = texture.mInversePalette};
}

const uint8_t* ExpandThroughPalette(const STextureRecord& texture, const uint8_t* indices) {
    const size_t size = texture.mfTexelCount() * sizeof(uint32_t);
    // The buffer only grows: after a 128 x 128 texture took 65536 bytes, a 64 x 64 one uses the
    // first 16384 of them.
    if (gExpansionScratch.Size() < size) gExpansionScratch = CByteBuffer(size);
    if (!gExpansionScratch || !texture.mPalette) return nullptr;
    ExpandIndices(indices, texture.mfTexelCount(), texture.mfPalette(), gExpansionScratch.As<uint32_t>());
    return gExpansionScratch.Data();
}

// Pixels returned earlier by ExpandThroughPalette are gone after this; its next call allocates
// again.
void FreeExpansionScratch() {
    gExpansionScratch = CByteBuffer();
}
