// Texture packs and DDS files, up to the levels that a back end would upload.

#include <numeric>

#include "content/TexturePackWriter.h"
#include "foundation/resources/ResFile.h"
#include "pipeline/textures/DdsFile.h"
#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/TexturePack.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"

namespace {

// Volatile, so that the compiler has to keep the sums and with them the reads of the bytes.
volatile unsigned gChecksum;

// Walks a chain to its end and reads each byte of each level, so that a level which reaches past
// its memory is noticed under a sanitizer.
template <class Chain>
void sReadLevels(Chain chain) {
    for (; chain; chain.Next())
        gChecksum = std::accumulate(chain.Level().bytes.begin(), chain.Level().bytes.end(), 0u);
}

// Compressed images go to the DXT chain as they are. Others are expanded to texels first, and
// their levels are built once with each filter.
void sUse(const SSourceImage& image) {
    if (image.IsCompressed())
        return sReadLevels(CDxtChain(image.data.Bytes(), image.format, image.width, image.height, true));

    uint32_t flags = 0;
    const CTexels texels = ExpandImage(image, flags);
    if (!texels) return;
    for (const EMipFilter filter : {EMipFilter::Box, EMipFilter::Tent})
        sReadLevels(CMipChain(texels.Bytes(), texels.Width(), texels.Height(), {filter}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope scope;
    if (const SDdsResult dds = ParseDds({data, size}); dds.image) sUse(*dds.image);

    CResFile pack("fuzz");
    // The input does not say what it is, so the same bytes are tried as a DDS file and as a pack.
    const bool isPack = pack.OpenBlock(CByteBuffer::CopyOf({data, size}));
    for (const bool allowCompressed : {false, true}) {
        SSourceImage image;
        if (isPack && ReadPackTexture(pack, "x", allowCompressed, image) == EPackResult::Loaded) sUse(image);
    }
    pack.mfClose();
    FreeMipScratch();
    return 0;
}

// The packs name their texture x because that is the name the fuzzer asks for; under another name
// a seed would end at the lookup.
std::vector<FuzzInput> FuzzSeeds() {
    using namespace content;
    using enum content::ETextureFormat;
    // The largest values are 30 * 7 = 210 and 60 * 3 = 180, so both channels stay within a byte.
    const SImage image =
        MakeImage(8, 4, [](int x, int y) { return PackPixel(uint32_t(30 * x), uint32_t(60 * y), 0); });
    const SIndexedImage indexed = {2, 2, {0, 1, 1, 0}, {kOpaqueBlack, 0}};

    std::vector<FuzzInput> seeds = {
        CTexturePackWriter().Add("x", indexed).Build(),
        CTexturePackWriter().Add("x", indexed, EPalettePlace::InPack).AddPalette(indexed.palette).Build(),
        CTexturePackWriter().Add("x", image, Rgb).Build(),
    };
    for (const auto format : {Dxt1, Dxt3, Dxt5}) {
        seeds.push_back(CTexturePackWriter().Add("x", image).Add("x_tc", image, format).Build());
        seeds.push_back(EncodeDds(image, format));
    }
    return seeds;
}
