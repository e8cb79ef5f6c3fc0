/*
 * Matches the texture formats that a device offers against a table of known layouts and records
 * the ones the renderer will use. RecognizePixelFormats makes several passes over the offered
 * list, and each later pass depends on what the earlier ones recorded. The records themselves are
 * that state: a non-zero mBitsPerPixel marks a format as found. sMatches does the comparison, and
 * each hit is copied to the record and logged.
 */
#include "dravik/device/PixelFormat.h"

#include <array>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"

namespace {

struct SFormatPattern {
    const char* name;
    // Compared with the device's bit count except for FOURCC formats, where it is only copied to
    // the record.
    int bits;
    DWORD flags;  ///< must all be set
    DWORD fourCC = 0;
    /// Red, green, blue and alpha; or du, dv and luminance, which have the same places.
    std::array<DWORD, 4> masks = {};
};

constexpr DWORD kRgba = DDPF_RGB | DDPF_ALPHAPIXELS;

/// In the order of EPixelFormat.
constexpr SFormatPattern kPatterns[PIXFMT_COUNT] = {
    {"8888", 32, kRgba, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    {"1555", 16, kRgba, 0, {0x7C00, 0x3E0, 0x1F, 0x8000}},
    {"4444", 16, kRgba, 0, {0xF00, 0xF0, 0xF, 0xF000}},
    {"0555", 16, DDPF_RGB, 0, {0x7C00, 0x3E0, 0x1F, 0}},
    {"0565", 16, DDPF_RGB, 0, {0xF800, 0x7E0, 0x1F, 0}},
    {"BumpU8V8", 16, DDPF_BUMPDUDV, 0, {0xFF, 0xFF00, 0}},
    {"BumpU5V5L6", 16, DDPF_BUMPDUDV, 0, {0x1F, 0x3E0, 0xFC00}},
    {"DXT1", 8, DDPF_FOURCC, MAKEFOURCC('D', 'X', 'T', '1')},
    {"DXT3", 8, DDPF_FOURCC, MAKEFOURCC('D', 'X', 'T', '3')},
    {"DXT5", 8, DDPF_FOURCC, MAKEFOURCC('D', 'X', 'T', '5')},
    {"Paletted8", 8, DDPF_PALETTEINDEXED8},
};

// Extra flags in the offered format do no harm here; the masks tell such formats apart. An offered
// 1555 has the flag that "0555" asks for and the same colour masks, but its alpha mask 0x8000
// differs from 0, so it is refused.
bool sMatches(const DDPIXELFORMAT& format, const SFormatPattern& pattern) {
    if ((format.dwFlags & pattern.flags) != pattern.flags) return false;
    // Compressed formats are known by their code alone, so this comes before the tests of bit
    // count and masks.
    if (pattern.flags & DDPF_FOURCC) return format.dwFourCC == pattern.fourCC;
    if (int(format.dwRGBBitCount) != pattern.bits) return false;
    if (pattern.flags & DDPF_PALETTEINDEXED8) return true;

    // Bump formats keep du, dv and luminance in the same storage as the red, green and blue masks.
    // Their fourth field is not looked at: 0 is compared with the pattern's 0.
    const DWORD alpha = pattern.flags & DDPF_RGB ? format.dwRGBAlphaBitMask : 0;
    return pattern.masks == std::array{format.dwRBitMask, format.dwGBitMask, format.dwBBitMask, alpha};
}

void sLogFourCC(const DDPIXELFORMAT& format) {
    // The code's four characters lie in memory in reading order, and the zero DWORD after them
    // ends the string.
    const DWORD text[] = {format.dwFourCC, 0};
    gLog->mfMessage(LOG_INFO, "D3D Driver: Supports FOURCC %s\n", reinterpret_cast<const char*>(text));
}

}  // namespace

void RecognizePixelFormats(std::span<const DDPIXELFORMAT> offered, bool trueColor,
                           std::span<STexPixelFormat, PIXFMT_COUNT> records) {
    const auto has = [&](EPixelFormat which) { return records[which].mBitsPerPixel != 0; };
    const auto recognize = [&](const DDPIXELFORMAT& format, std::initializer_list<EPixelFormat> candidates) {
        for (const EPixelFormat which : candidates) {
            const SFormatPattern& pattern = kPatterns[which];
            if (!sMatches(format, pattern)) continue;
            // The name points into the constant table, so the record may keep it. If two offered
            // formats match, the later one replaces the earlier.
            records[which] = {format, pattern.name, pattern.bits};
            gLog->mfMessage(LOG_INFO, "  Using '%s' pixel texture format\n", pattern.name);
        }
    };
    const auto lookFor = [&](std::initializer_list<EPixelFormat> candidates) {
        for (const DDPIXELFORMAT& format : offered) recognize(format, candidates);
    };

    if (trueColor) lookFor({PIXFMT_8888});
    // Reached both when true colour is not wanted and when the device has no 8888, so 16-bit
    // colour is the fallback.
    if (!has(PIXFMT_8888)) lookFor({PIXFMT_1555, PIXFMT_4444, PIXFMT_0565});
    // 0555 stands in for a missing 0565, and only if 4444 was found; both answers need the pass
    // above to be complete.
    if (has(PIXFMT_4444) && !has(PIXFMT_0565)) lookFor({PIXFMT_0555});

    // These formats are independent of the colour choice. FOURCC codes are logged even when the
    // settings keep compressed textures off.
    for (const DDPIXELFORMAT& format : offered) {
        recognize(format, {PIXFMT_U8V8, PIXFMT_U5V5L6});
        if (r_PalettedTextures.mInt) recognize(format, {PIXFMT_PAL8});
        if (r_CompressTextures.mInt) recognize(format, {PIXFMT_DXT1, PIXFMT_DXT3, PIXFMT_DXT5});
        if (format.dwFlags & DDPF_FOURCC) sLogFourCC(format);
    }
}
