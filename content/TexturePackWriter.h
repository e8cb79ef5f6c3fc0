#pragma once

#include <span>
#include <string>

#include "content/ContainerWriter.h"
#include "content/DxtEncoder.h"

namespace content {

enum class EPalettePlace { InMember, InPack };

/// One member of a texture pack, in any format but Paletted.
Bytes EncodeTextureMember(const SImage& image, ETextureFormat format);
/// A paletted member. Unlike in image files, the alpha of the palette counts.
Bytes EncodeTextureMember(const SIndexedImage& image, EPalettePlace place = EPalettePlace::InMember);

/// Builds a texture pack. The texture "Dir/name" is the member "name" of "Dir.ltx"; a member "name_tc" is
/// its compressed twin.
class CTexturePackWriter {
public:
    CTexturePackWriter& Add(std::string name, const SImage& image,
                            ETextureFormat format = ETextureFormat::Rgba);
    CTexturePackWriter& Add(std::string name, const SIndexedImage& image,
                            EPalettePlace place = EPalettePlace::InMember);
    /// The palette of the members that were added with InPack.
    CTexturePackWriter& AddPalette(std::span<const uint32_t> palette);

    Bytes Build() const { return mContainer.Build(); }

private:
    CContainerWriter mContainer;
};

}  // namespace content
