// What the renderer makes of the device's capabilities, pixel formats and make.

#include <algorithm>
#include <bit>
#include <iterator>

#include "tests/plugin/dravik/FakeDDrawTest.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Opens the renderer on devices of differing abilities and checks what it decides: feature bits,
// texture formats, log lines, variables that it rewrites and the states that it sends. A test
// first sets the variables and the fake's adapters, formats or capability edit, and only then
// opens, because the decisions are made during the open. Tests that compare several devices go
// through mfReopen, which closes a renderer that is already there and empties the log and the call
// record, so that the helpers below see the latest opening alone.
class DravikCapabilities : public CFakeDDrawTest {
protected:
    // The log and the calls are emptied after the close and before the open, so that what the
    // close writes is dropped too. Settings changed after this call do not count until the next
    // one.
    CRender3D& mfReopen() {
        if (mPlugin->mRenderer) mfRenderer().mfClose(0);
        mLog.mfClear();
        mDD.mCalls.clear();
        return mfOpen();
    }

    std::vector<std::string> mfFormatsInUse() const {
        std::vector<std::string> names;
        for (const std::string& line : mLog.mfAtLevel(4)) {
            // The prefix is 9 characters long with its quote, and the name runs from there to the
            // last quote of the line. For "  Using '8888'" that quote is at 13, so 4 characters
            // are taken.
            if (line.starts_with("  Using '")) names.push_back(line.substr(9, line.rfind('\'') - 9));
        }
        return names;
    }

    void mfExpectLines(std::initializer_list<const char*> lines) const {
        // EXPECT rather than ASSERT, so that one run reports each line that is missing.
        for (const char* line : lines) EXPECT_TRUE(mLog.mfContains(line)) << line;
    }
};

// The array of 5 is four characters and the terminating zero, so a code of another length does not
// compile.
DDPIXELFORMAT sFourCC(const char (&code)[5]) {
    DDPIXELFORMAT format = MaskFormat(DDPF_FOURCC, 0);
    format.dwFourCC = MAKEFOURCC(code[0], code[1], code[2], code[3]);
    return format;
}

TEST_F(DravikCapabilities, ColourFormatsAreEither32BitOr16Bit) {
    const DDPIXELFORMAT kFormatX888 = MaskFormat(DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF);
    // With "0" a device that offers 8888 gets that alone. With "16" the same format is passed
    // over, and 0565 wins over 0555 though it is offered later. With "32" the only 32-bit format
    // has no alpha, so the renderer falls back to 16-bit formats.
    const struct {
        const char* textureBits;
        std::vector<DDPIXELFORMAT> offered;
        std::vector<std::string> used;
    } kCases[] = {
        {"0", {kFormat0565, kFormat4444, kFormat8888, kFormat1555}, {"8888"}},
        {"16", {kFormat0555, kFormat0565, kFormat4444, kFormat8888, kFormat1555}, {"0565", "4444", "1555"}},
        {"32", {kFormatX888, kFormat0555, kFormat4444}, {"4444", "0555"}}};
    for (const auto& row : kCases) {
        mVariables.mfSet("r_TextureBits", row.textureBits);
        mDD.mTextureFormats = row.offered;
        mfReopen();
        EXPECT_THAT(mfFormatsInUse(), ElementsAreArray(row.used));
        // Only the 32-bit row of this table uses a single format, so the size of the list tells
        // which of the two lines to expect.
        mfExpectLines({row.used.size() == 1 ? " Use 32 bits textures\n" : " Use 16 bits textures\n"});
    }
}

TEST_F(DravikCapabilities, PalettesAndCompressionFollowTheirSettings) {
    mDD.mTextureFormats = {{kFormat8888, kFormatU5V5L6, kFormatU8V8, kFormatPal8, sFourCC("DXT1"),
                            sFourCC("DXT2"), sFourCC("DXT3"), sFourCC("DXT5")}};
    constexpr unsigned kBoth = RFT_PALETTED | RFT_COMPRESSED;
    // The first opening leaves both settings as the rig has them. DXT2 is offered but missing from
    // the formats in use, while the other three codes are taken.
    EXPECT_EQ(mfReopen().mFeatures & kBoth, kBoth);
    EXPECT_THAT(mfFormatsInUse(),
                ElementsAre("8888", "BumpU5V5L6", "BumpU8V8", "Paletted8", "DXT1", "DXT3", "DXT5"));

    mVariables.mfSet("r_PalettedTextures", "0");
    mVariables.mfSet("r_CompressTextures", "0");
    EXPECT_EQ(mfReopen().mFeatures & kBoth, 0u);
    EXPECT_THAT(mfFormatsInUse(), ElementsAre("8888", "BumpU5V5L6", "BumpU8V8"));
    // The device's codes are still listed with compression switched off: the setting governs their
    // use, not the report.
    mfExpectLines({"Supports FOURCC DXT2\n", "Supports FOURCC DXT5\n"});
}

TEST_F(DravikCapabilities, BumpMappingNeedsAllOfItsParts) {
    const auto asItIs = [](D3DDEVICEDESC7&) {};
    // The first two rows show what each type gives on a full device. The others take one part
    // away: multitexturing, the third blend stage for type 0, or cube maps for type 1. Each loss
    // must clear both bits, with no change to the other kind of bump mapping.
    const struct {
        const char *type, *multitexture;
        // A plain function pointer, so the edits in the table must be lambdas without captures.
        void (*edit)(D3DDEVICEDESC7&);
        unsigned features;
    } kCases[] = {
        {"0", "1", asItIs, RFT_BUMP_ENV},
        {"1", "1", asItIs, RFT_BUMP_DOT3},
        {"1", "0", asItIs, 0},
        {"0", "1", [](D3DDEVICEDESC7& caps) { caps.wMaxTextureBlendStages = 2; }, 0},
        {"1", "1", [](D3DDEVICEDESC7& caps) { caps.dpcTriCaps.dwTextureCaps &= ~D3DPTEXTURECAPS_CUBEMAP; },
         0}};
    mVariables.mfSet("r_UseBumpmap", "1");
    for (const auto& row : kCases) {
        mVariables.mfSet("d3d_BumpType", row.type);
        mVariables.mfSet("r_UseMultitexture", row.multitexture);
        mDD.mEditDeviceCaps = row.edit;
        // The pointer difference is the row's index, which names the failing case.
        EXPECT_EQ(mfReopen().mFeatures & (RFT_BUMP_ENV | RFT_BUMP_DOT3), row.features) << &row - kCases;
    }

    // The last row took cube maps away, so the edit is dropped to make the device whole again. The
    // variables still ask for type 1 with multitexturing, which leaves the failed surface as the
    // only reason for the missing bit.
    mDD.mEditDeviceCaps = nullptr;
    mDD.mHandlers["DirectDraw.CreateSurface"] = [](const SDDrawCall& call) {
        const bool isCube = call.mfPointer<DDSURFACEDESC2>(0)->ddsCaps.dwCaps2 & DDSCAPS2_CUBEMAP;
        return isCube ? std::optional(DDERR_OUTOFVIDEOMEMORY) : std::nullopt;
    };
    EXPECT_FALSE(mfReopen().mFeatures & RFT_BUMP_DOT3) << "no room for the cube map";
}

/// The texel at a column and row of one face, as 0xRRGGBB.
DWORD sCubeTexel(IDirectDrawSurface7& cube, int face, DWORD x, DWORD y) {
    IDirectDrawSurface7* surface = &cube;
    DDSCAPS2 caps = {};
    // The flags of the six faces are successive bits in the order +X, -X, +Y, -Y, +Z, -Z, so face
    // 4 gives the flag of +Z. The shift binds tighter than the OR.
    caps.dwCaps2 = DDSCAPS2_CUBEMAP | DDSCAPS2_CUBEMAP_POSITIVEX << face;
    // Face 0 is the surface at the root of the cube and needs no lookup. A failure returns all
    // bits set, which no texel can equal, since a texel is masked to 24 bits.
    if (face > 0 && FAILED(cube.GetAttachedSurface(&caps, &surface))) return ~0u;
    DDSURFACEDESC2 locked = {.dwSize = sizeof locked};
    DWORD texel = ~0u;
    if (SUCCEEDED(surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
        // The pitch is in bytes and a texel has 4, so the division turns the row's offset into
        // texels.
        texel = static_cast<const DWORD*>(locked.lpSurface)[y * locked.lPitch / 4 + x] & 0xFFFFFF;
        surface->Unlock(nullptr);
    }
    // GetAttachedSurface added a reference for faces 1 to 5. The root was lent by the caller and
    // must not be released, or the test's count of references would be wrong.
    if (face > 0) surface->Release();
    return texel;
}

TEST_F(DravikCapabilities, TheCubeMapTurnsEachDirectionIntoItsUnitVector) {
    IDirectDrawSurface7* cube = nullptr;
    // The renderer looks up the cube's faces while it opens, and this catches the surface that it
    // asks. No reference is taken, so the pointer is good only while the renderer stays open.
    mDD.mHandlers["Surface.GetAttachedSurface"] = [&](const SDDrawCall& call) {
        if (call.mfPointer<DDSCAPS2>(0)->dwCaps2 & DDSCAPS2_CUBEMAP)
            cube = static_cast<IDirectDrawSurface7*>(call.object);
        return std::optional<HRESULT>();
    };
    mVariables.mfSet("r_UseBumpmap", "1");
    mVariables.mfSet("d3d_BumpType", "1");
    ASSERT_TRUE(mfOpen().mFeatures & RFT_BUMP_DOT3);
    // The helper below looks up faces as well, so the capture ends here.
    mDD.mHandlers.clear();
    ASSERT_TRUE(cube);

    // A corner is a diagonal: each component +-1/sqrt(3), which is 201 or 53.
    constexpr DWORD kCorners[] = {0xC9C9C9, 0x35C935, 0x35C935, 0x3535C9, 0x35C9C9, 0xC9C935};
    // Red, green and blue hold x, y and z as (1 + c) * 127.5, truncated: 0.577 gives 201.1 and so
    // 0xC9, and -0.577 gives 53.9 and so 0x35.
    for (int face = 0; face < 6; ++face) EXPECT_EQ(sCubeTexel(*cube, face, 0, 0), kCorners[face]) << face;
    // The opposite corner of +Z turns the signs of x and y about: 0x35C9C9 at the first texel
    // becomes 0xC935C9 here.
    EXPECT_EQ(sCubeTexel(*cube, 4, 255, 255), 0xC935C9u);
    EXPECT_EQ(sCubeTexel(*cube, 4, 128, 128) & 0xFF, 254u) << "straight ahead, truncated";
}

TEST_F(DravikCapabilities, APoorDeviceSwitchesOffWhatItCannotDoAndStillDraws) {
    mDD.mHasGammaControl = false;
    mDD.mfFail("DirectDraw.GetDeviceIdentifier", DDERR_UNSUPPORTED);
    // Each limit has its own consequence below: no stencil bits end the shadows, linear filtering
    // alone ends mipmapping, and square textures bring the aspect down to 1.
    mDD.mEditDeviceCaps = [](D3DDEVICEDESC7& caps) {
        caps.wMaxSimultaneousTextures = 1;
        caps.dwMaxTextureWidth = 256;
        caps.dwMaxTextureHeight = 128;
        caps.dwStencilCaps = 0;
        caps.dpcTriCaps.dwRasterCaps = 0;
        caps.dpcTriCaps.dwTextureFilterCaps = D3DPTFILTERCAPS_LINEAR;
        caps.dpcTriCaps.dwTextureCaps = D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY;
    };
    mVariables.mfSet("r_Shadows", "1");
    CRender3D& renderer = mfOpen();
    EXPECT_EQ(renderer.mFeatures & (RFT_MULTITEXTURE | RFT_HW_GAMMA | RFT_ANISOTROPIC), 0u);
    EXPECT_EQ(mVariables.mfGet("d3d_UseMipmapping"), "0");
    mfExpectLines({"GetDeviceIdentifier failed (DDERR_UNSUPPORTED)\n", " Driver description: Unknown\n",
                   "Generic 3D accelerator", " Maximum Texture size: 256x128 (Max Aspect: 1)\n",
                   " Gamma control: Software\n"});

    int width = 0, height = 0;
    renderer.mfCreateVideoSurface(640, 480, 32, &width, &height);
    // A texture may be 256x128 at most and must be square, so 128 is the largest side for the
    // 640x480 video.
    EXPECT_EQ(width, 128);
    const CPicture picture = mfDraw([&] { renderer.mfDrawPicForName("T00/notex", 0, 0, 64, 64, 0); });
    EXPECT_EQ(picture.mfAt(16, 16), (SRgb{255, 0, 255}));
    EXPECT_EQ(mVariables.mfGet("r_Shadows"), "0");
    // The list is matched whole: the failed identifier is logged too, but not as a warning.
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Stencil shadows is disabled (No Stencil buffer)\n"));
}

TEST_F(DravikCapabilities, The3dfxBoardsGetTheirLimitsAndStages) {
    mDD.mAdapters = {{.vendor = 0x121A, .device = 2}};
    mfReopen();
    mfExpectLines({"D3D Detected: 3dfx video card\n", "D3D Detected: 3dfx Voodoo2\n", "Max aspect 8\n",
                   " Maximum Resolution: 800x600\n", "(Max Aspect: 2)\n"});

    // The same vendor with another board: the open sets the third stage to modulate by the diffuse
    // colour, and stage 0 takes its alpha from the first argument alone.
    mDD.mAdapters[0].device = 5;
    mfReopen();
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_ALPHAOP), D3DTOP_SELECTARG1);
    EXPECT_EQ(mDD.mfStageState(2, D3DTSS_COLOROP), D3DTOP_MODULATE);
    EXPECT_EQ(mDD.mfStageState(2, D3DTSS_COLORARG2), DWORD(D3DTA_DIFFUSE));

    // The adapter is still the same board, but with this setting its special stages are gone:
    // stage 0 modulates alpha and stage 2 is off.
    mVariables.mfSet("d3d_NoDeviceID", "1");
    mfReopen();
    mfExpectLines({"-nodeviceid specified"});
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_ALPHAOP), D3DTOP_MODULATE);
    EXPECT_EQ(mDD.mfStageState(2, D3DTSS_COLOROP), D3DTOP_DISABLE);
}

TEST_F(DravikCapabilities, EveryKnownVendorAndBoardIsNamed) {
    // A null board means that only the card's line is expected, as for the vendor that gets the
    // generic name.
    const struct {
        DWORD vendor, device;
        const char *card, *board;
    } kCases[] = {{0x1002, 0x5246, "ATI video card", "ATI Rage 128"},
                  {0x121A, 3, "3dfx video card", "3dfx Voodoo Banshee"},
                  {0x8086, 0x1BD3, "Intel video card", "Intel 810 DC100"},
                  {0x10DE, 0x112, "NVidia video card", "GeForce256 (or higher)"},
                  {0x12D2, 0x19, "NVidia video card", "Riva 128"},
                  {0x102B, 0x521, "Matrox video card", "Matrox G200"},
                  {0x5333, 0x8A22, "Generic 3D accelerator", nullptr}};
    for (const auto& row : kCases) {
        mDD.mAdapters = {{.vendor = row.vendor, .device = row.device}};
        mfReopen();
        const std::vector<std::string> detected = mLog.mfAtLevel(4);
        std::vector<std::string> expected = {std::string("D3D Detected: ") + row.card + "\n"};
        if (row.board) expected.push_back(std::string("D3D Detected: ") + row.board + "\n");
        std::vector<std::string> lines;
        std::ranges::copy_if(detected, std::back_inserter(lines),
                             [](const std::string& line) { return line.starts_with("D3D Detected: "); });
        // The whole list is compared, so a second board matched by mistake would fail as well as a
        // missing one.
        EXPECT_EQ(lines, expected) << row.card;
    }
}

TEST_F(DravikCapabilities, TheDeviceStartsInTheStateThatTheStateWordsAssume) {
    mfOpen();
    // Those that differ from the device's own defaults.
    const std::pair<D3DRENDERSTATETYPE, DWORD> kStates[] = {
        {D3DRENDERSTATE_DITHERENABLE, TRUE},
        {D3DRENDERSTATE_ALPHAREF, 0x7F},
        {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATER},
        {D3DRENDERSTATE_ZENABLE, D3DZB_FALSE},
        {D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_LINEAR},
        {D3DRENDERSTATE_FOGEND, std::bit_cast<DWORD>(65535.0f)},
        {D3DRENDERSTATE_LIGHTING, FALSE},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_NONE}};
    // A state word sends only what differs from the word before, so a wrong value at the start
    // could stay unnoticed by the renderer.
    for (const auto& [state, value] : kStates) EXPECT_EQ(mDD.mfRenderState(state), value) << state;
    // Float states travel as their bits in a DWORD, hence the cast instead of a conversion.
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MIPMAPLODBIAS), std::bit_cast<DWORD>(-0.5f));
    EXPECT_EQ(mDD.mfStageState(1, D3DTSS_TEXCOORDINDEX), 1u);
}

TEST_F(DravikCapabilities, OneVendorHasAWBufferOnlyAt16Bits) {
    mDD.mAdapters = {{.vendor = 0x10DE, .device = 0x151}};
    // The device claims a W buffer on both passes, so the colour depth alone makes the difference.
    mDD.mEditDeviceCaps = [](D3DDEVICEDESC7& caps) {
        caps.dpcTriCaps.dwRasterCaps |= D3DPRASTERCAPS_WBUFFER;
    };
    // Strings rather than character pointers, so that the comparison with "16" below compares
    // text.
    for (const std::string bits : {"32", "16"}) {
        mVariables.mfSet("vid_colordepth", bits);
        mfReopen();
        mfExpectLines({"D3D Detected: GeForce256 (or higher)\n"});
        EXPECT_EQ(mLog.mfContains("Supports w-buffering"), bits == "16");
    }
}

}  // namespace
