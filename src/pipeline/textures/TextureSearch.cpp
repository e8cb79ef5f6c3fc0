/*
 * Splits a texture name into key, pack and member, and finds its image by them. The pack is asked
 * first, and any answer but NotFound is final, so a missing palette also ends the search.
 * Otherwise the loose files in the texture directory are tried.
 */
#include "pipeline/textures/TextureSearch.h"

#include <cstring>

#include "engine_link/Services.h"
#include "foundation/File.h"
#include "foundation/Path.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"
#include "pipeline/textures/DdsFile.h"

namespace {

constexpr const char* kImageExtensions[] = {".jpg", ".jpeg", ".png", ".tga", ".pcx", ".gif"};

std::optional<SSourceImage> sLoadDds(const char* base, const char* key, const STextureSearch& search) {
    char path[kMaxPath];
    FormatText(path, "%s.dds", base);
    SDdsResult dds = ParseDds(ReadWholeFile(path).Bytes());
    if (dds.unknownFourCC) search.reportUnknownDxt(key, *dds.unknownFourCC);
    return std::move(dds.image);
}

std::optional<SSourceImage> sLoadPicture(const char* base) {
    for (const char* extension : kImageExtensions) {
        char path[kMaxPath];
        FormatText(path, "%s%s", base, extension);
        if (const auto image = LoadImageFile(path)) return ConvertImage(*image);
    }
    return std::nullopt;
}

}  // namespace

STextureName::STextureName(const char* name) {
    char whole[kMaxPath];
    PathStripExt(name, whole);
    fits = CopyText(key, whole);

    const char* component = key;
    pack[0] = '\0';
    for (const char* at = key; *at; ++at) {
        if (!IsPathSeparator(*at)) continue;
        // Joins the directories without their separators: for "A/B/x" it appends "A", then "B",
        // and leaves `component` at "x".
        AppendText(pack, {component, at});
        component = at + 1;
    }
    CopyText(member, component);
    // The four extra characters of `pack` are the room for this ending.
    if (pack[0]) AppendText(pack, ".ltx");
}

SFoundImage FindTextureImage(const STextureName& name, const STextureSearch& search) {
    SFoundImage found;
    // Points into `name`, which therefore has to outlive the result unless a loose file replaces
    // the source below.
    found.source = name.pack;
    if (!name.fits) return found;

    if (name.pack[0])
        found.result = LoadPackTexture(name.pack, name.member, search.allowCompressed, found.image);
    found.fromPack = found.result != EPackResult::NotFound;
    if (found.fromPack) return found;

    char base[MAX_HOST_PATH];
    gFiles->mfMakePath(name.key, gTexturesPath, base);
    // When compression is not allowed, the .dds file is not even opened, so no unknown format is
    // reported for it either.
    auto image = search.allowCompressed ? sLoadDds(base, name.key, search) : std::nullopt;
    if (!image) image = sLoadPicture(base);
    if (!image) return found;

    found.result = EPackResult::Loaded;
    found.source = image->IsCompressed() ? search.ddsGroup : kImageGroup;
    found.image = std::move(*image);
    return found;
}

bool MayLoadCompressed(int type) {
    return (gRenderer->mFeatures & RFT_COMPRESSED) && type != ETT_Bump;
}
