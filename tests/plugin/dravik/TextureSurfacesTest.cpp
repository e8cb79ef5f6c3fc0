// What Dravik's texture manager and lights put on the device, including formats that need the fake.

#include <cstring>
#include <stdexcept>

#include "content/TexturePackWriter.h"
#include "lumra/EffectorLayer.h"
#include "lumra/LightMaterial.h"
#include "lumra/RenderState.h"
#include "lumra/Texture.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Fixture over the fake DirectDraw driver. Its tests set the device's formats, handlers and
// start-up variables first, then open the renderer with a small pack, and judge it by logged
// calls, stage states and texels read back from bound surfaces.
class DravikTextures : public CFakeDDrawTest {
protected:
    /// "P/a" and "P/b" are 0x80FF8040, the first 64 x 16; "P/slope" rises to the right in red alone.
    CRender3D& mfOpenWithPack() {
        constexpr uint32_t kVeil = PackPixel(0xFF, 0x80, 0x40, 0x80);
        content::CTexturePackWriter pack;
        pack.Add("a", content::SolidImage(64, 16, kVeil)).Add("b", content::SolidImage(64, 16, kVeil));
        pack.Add("slope",
                 content::MakeImage(4, 4, [](int x, int) { return PackPixel(uint32_t(16 * x), 0, 0); }));
        // This twin of "slope" is all zero, so slopes computed from it would be flat. The bump
        // test uses that to tell which of the two images the heights came from.
        pack.Add("slope_tc", content::SolidImage(4, 4, 0), content::ETextureFormat::Dxt1);
        // The index 1 at the first texel leads to (200, 100, 50, 9), so a read of texel 0 is
        // non-zero both as an index and as a colour.
        pack.Add("indexed",
                 content::SIndexedImage{2, 2, {1, 1, 1, 0}, {kOpaqueBlack, PackPixel(200, 100, 50, 9)}});
        host::SaveFile("Textures/P.ltx", pack.Build());
        mVariables.mfSet("d3d_SquareTextures", "0");
        CRender3D& renderer = mfOpen();
        // Opening the renderer makes calls and surfaces of its own. They are dropped here so that
        // tests count from zero.
        mDD.mCalls.clear();
        mDD.mSurfacesAskedFor.clear();
        return renderer;
    }

    STexPic* mfLoad(const char* name, uint32_t flags = 0, int type = ETT_Base) {
        return mfRenderer().mfLoadTexture(name, flags, type);
    }

    /// Binds a texture and reads a texel of the surface that lands on the stage.
    uint32_t mfTexel(const STexPic* texture, int type, int x = 0) {
        // Bump maps are read from stage 1, everything else from stage 0. `type` may also be a
        // blend mode, which then decides whether the colour or the alpha version is bound.
        mfRenderer().mfSetTexture(texture->mBind, type);
        IDirectDrawSurface7* surface = mDD.mfTexture(type == ETT_Bump ? 1 : 0);
        DDSURFACEDESC2 locked = {};
        locked.dwSize = sizeof locked;
        if (!surface || FAILED(surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr)))
            throw std::runtime_error("no surface to read");
        const size_t size = locked.ddpfPixelFormat.dwRGBBitCount / 8;
        uint32_t texel = 0;
        // Only the texel's own bytes are copied, into the low end of a zeroed value, so a 16-bit
        // format yields, say, 0xFC08 with nothing above it. `x` counts texels in the first row.
        std::memcpy(&texel, static_cast<uint8_t*>(locked.lpSurface) + size_t(x) * size, size);
        surface->Unlock(nullptr);
        // A copy on the device may set the bit that a format leaves unused.
        return locked.ddpfPixelFormat.dwRBitMask == 0x7C00 && !locked.ddpfPixelFormat.dwRGBAlphaBitMask
                   ? texel & 0x7FFF
                   : texel;
    }
};

}  // namespace

// The expected values are 0x80FF8040 cut down to each format. In 0565, red 0xFF gives 31, green
// 0x80 gives 32 and blue 0x40 gives 8, hence 0xFC08; 4444 keeps the top four bits of each channel,
// hence 0x8F84.
TEST_F(DravikTextures, UseTheBestFormatForColorAndForAlpha) {
    const struct {
        std::vector<DDPIXELFORMAT> formats;
        uint32_t color, alpha;
    } kCases[] = {
        {{kFormat8888, kFormat4444, kFormat0565}, 0x80FF8040, 0x80FF8040},
        {{kFormat1555, kFormat4444, kFormat0565}, 0xFC08, 0x8F84},
        {{kFormat4444, kFormat0555}, 0x7E08, 0x8F84},
        {{kFormat1555, kFormat0565}, 0xFC08, 0xFE08},
        {{kFormat0565}, 0xFC08, 0xFC08},
    };
    mfOpenWithPack();
    // Loaded once, before the loop: the same STexPic has to get a surface in the new format after
    // each restart.
    const STexPic* texture = mfLoad("P/a");
    for (const auto& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        mDD.mTextureFormats = c.formats;
        mfRestart();
        EXPECT_EQ(mfTexel(texture, GS_BLEND_ALPHA), c.alpha);
        EXPECT_EQ(mfTexel(texture, GS_BLEND_ADD), c.color);
        EXPECT_EQ(mfTexel(texture, int(GS_ALPHA_GE128)), c.alpha);
        // Cases 3 and 4 lack 4444 and 8888. The message appears in case 3 too, although the single
        // alpha bit of 1555 is still put to use there.
        EXPECT_EQ(mLog.mfContains("Can't find Pixel formats with alpha components"), &c - kCases >= 3);
    }
}

TEST_F(DravikTextures, ReportADeviceWithoutAUsableFormat) {
    // U8V8 holds slopes only, so it serves neither colour nor alpha, and even the renderer's own
    // 'T00/notex' finds no filler.
    mDD.mTextureFormats = {kFormatU8V8};
    mfOpenWithPack();
    const std::vector<std::string> errors = mfTakeErrors();
    for (const char* text : {"Can't find alpha pixel formats", "Can't find color pixel formats",
                             "Can't find best texture filler for 'T00/notex'"})
        EXPECT_THAT(errors, Contains(HasSubstr(text)));
}

TEST_F(DravikTextures, OfABumpMapAreSlopesOfTheUncompressedImage) {
    constexpr uint32_t kFromRed = 1u << 29;
    mDD.mTextureFormats = {kFormat8888, kFormatU8V8};
    mfOpenWithPack();
    const STexPic* colors = mfLoad("P/slope");
    // Asking for the bump map of a loaded texture returns the same object, now with both surfaces.
    // Loading alone leaves stage 1 empty; the bind in mfTexel fills it.
    EXPECT_EQ(mfLoad("P/slope", kFromRed, ETT_Bump), colors) << "heights are added to the colours";
    EXPECT_EQ(mDD.mfTexture(1), nullptr);
    // Red is 0, 16, 32, 48 along the row, so the neighbours of texel 1 differ by 32 and the slope
    // is -32, in the low byte. The rows are alike, so the high byte, V, is 0.
    EXPECT_EQ(mfTexel(colors, ETT_Bump, 1), uint8_t(-32));
    EXPECT_EQ(mfTexel(colors, ETT_Base, 1), 0xFF100000);

    mDD.mTextureFormats = {kFormat8888, kFormatU5V5L6};
    mfRestart();
    // Five bits of U hold -32 / 8 = -4, which is 0x1C. V is 0, and the six luminance bits on top
    // are all set, which adds 0xFC00.
    EXPECT_EQ(mfTexel(colors, ETT_Bump, 1), 0xFC1Cu);

    mDD.mTextureFormats.reset();
    // A full close rather than a restart, so that "P/slope" is loaded afresh and can now come from
    // its DXT1 twin.
    mfRenderer().mfClose(0);
    mfOpen();
    EXPECT_EQ(mfLoad("P/slope")->mFormat, ETF_DXT1);
    EXPECT_EQ(mfTexel(mfLoad("P/slope", kFromRed, ETT_Bump), ETT_Bump, 1), uint8_t(-32));
}

TEST_F(DravikTextures, StayPalettedForAProcedure) {
    mDD.mTextureFormats = {kFormat8888, kFormatPal8};
    mVariables.mfSet("d3d_MipProcedures", "1");
    CRender3D& renderer = mfOpenWithPack();
    // Wine has paletted surfaces only in system memory.
    mDD.mHandlers["DirectDraw.CreateSurface"] = [](const SDDrawCall& call) {
        // The handler edits the caller's description in place and returns no result of its own, so
        // the real call still runs, with the changed caps. The flags in dwCaps2 go as well, since
        // texture management does not combine with an explicit choice of memory.
        DDSCAPS2& caps = call.mfPointer<DDSURFACEDESC2>(0)->ddsCaps;
        caps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
        caps.dwCaps2 = 0;
        return std::nullopt;
    };
    PALETTEENTRY second = {};
    mDD.mHandlers["DirectDraw.CreatePalette"] = [&](const SDDrawCall& call) {
        // Copied during the call, as the entries belong to the caller. Entry 1 shows that the
        // alpha of 9 travels in peFlags.
        second = call.mfPointer<PALETTEENTRY>(1)[1];
        return std::nullopt;
    };
    STexPic* texture = renderer.mfLoadProcTexture("P/indexed", TF_PALETTED, 0, ETT_Base);
    EXPECT_EQ(std::tuple(second.peRed, second.peGreen, second.peBlue, second.peFlags),
              std::tuple(200, 100, 50, 9));
    // The surface holds indices, not colours: the first texel is 1.
    EXPECT_EQ(mfTexel(texture, ETT_Base), 1u);
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MIPFILTER), DWORD(D3DTFP_NONE));

    // The first update brings mip-maps, and so new surfaces.
    texture->Data[0] = 0;
    // The first index was changed from 1 to 0, and the bound surface has to follow. Building the
    // smaller levels must leave the caller's four indices as they were.
    renderer.mfUpdateTexImage(texture, texture->Data, 2, 2, 1, ETT_Base, 1);
    EXPECT_EQ(mfTexel(texture, ETT_Base), 0u);
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MIPFILTER), DWORD(D3DTFP_POINT));
    EXPECT_THAT(std::span(texture->Data, 4), ElementsAre(0, 1, 1, 0));
}

TEST_F(DravikTextures, ShareStagingSurfacesAndUploadOncePerChange) {
    CRender3D& renderer = mfOpenWithPack();
    const STexPic* a = mfLoad("P/a");
    const STexPic* b = mfLoad("P/b");
    // Both textures have the same size and format, so the second reuses the staging chain of the
    // first. With another size or format the count would be 4.
    ASSERT_EQ(mDD.mSurfacesAskedFor.size(), 3u) << "two textures, one staging chain";
    EXPECT_EQ(mDD.mSurfacesAskedFor[0].dwMipMapCount, 5u) << "down to 4 x 1";
    EXPECT_EQ(mDD.mfCount("Device.Load"), 2);

    mDD.mCalls.clear();
    // Loading left b bound, so the first bind costs nothing, a is set once for its two binds, and
    // the return to b is the second call.
    for (const STexPic* texture : {b, a, a, b}) renderer.mfSetTexture(texture->mBind, GS_BLEND_ALPHA);
    EXPECT_EQ(mDD.mfCount("Device.SetTexture"), 2);
    EXPECT_EQ(mDD.mCalls.size(), 2u);

    // The call log was emptied above, so these two loads are the invalidation's own: one for each
    // pack texture, into the surfaces that already exist.
    renderer.mfInvalidateTextures();
    EXPECT_EQ(mDD.mfCount("Device.Load"), 2) << "the permanent ones are left alone";
    EXPECT_EQ(mDD.mSurfacesAskedFor.size(), 3u);
}

TEST_F(DravikTextures, ComeFromTheFirstImageFileThatCanBeUsed) {
    const auto image = [](int side) { return content::SolidImage(side, side, kOpaqueBlack); };
    content::Bytes foreign = content::EncodeDds(image(4), content::ETextureFormat::Dxt1);
    // The four-character code of a DDS file occupies bytes 84 to 87, so this changes its last
    // character.
    foreign[87] = '2';  // "DXT2"
    host::SaveFile("Textures/x.dds", foreign);
    host::SaveFile("Textures/x.jpg", "no picture");
    host::SaveFile("Textures/x.jpeg", content::EncodeJpeg(image(8), 90));
    host::SaveFile("Textures/x.png", content::EncodePng(image(16), false));
    mfOpenWithPack();
    // The width tells which file was used: 4 is the .dds, whose format is refused, 8 the .jpeg and
    // 16 the .png. The .jpg is no image and is passed over, and the .png is not reached.
    EXPECT_EQ(mfLoad("x")->mSrcWidth, 8);
    EXPECT_THAT(mLog.mfWarnings(), Contains(" Unknown DXT format for 'x'\n"));
}

TEST_F(DravikTextures, ThatAreKeptOutliveAFreeAndAreNotOverwritten) {
    CRender3D& renderer = mfOpenWithPack();
    SEfStage stage = {};
    stage.mTexture = mfLoad("P/a", TF_KEEP);
    renderer.mfFreeResources(FREE_ALL | FREE_REBUILD);
    // If the kept texture's slot had been released, one of these loads could be given the same
    // object.
    for (const char* name : {"P/slope", "P/indexed", "P/b"}) EXPECT_NE(mfLoad(name), stage.mTexture);
    EXPECT_EQ(mfTexel(stage.mTexture, ETT_Base), 0x80FF8040);

    // A stage without a sequence just binds its texture, here to stage 1. It must be the surface
    // that mfTexel has put on stage 0.
    renderer.mfStepTexSequence(&stage, ETT_Base, 1);
    EXPECT_EQ(mDD.mfTexture(1), mDD.mfTexture(0));
}

TEST_F(DravikTextures, SetTheFiltersOfTheirStage) {
    // The device claims 16 so that its limit does not cap the result. The setting is not the
    // degree itself: 4 comes out as 8.
    mDD.mEditDeviceCaps = [](D3DDEVICEDESC7& caps) { caps.dwMaxAnisotropy = 16; };
    mVariables.mfSet("d3d_UseTrilinear", "1");
    mfOpenWithPack();
    mVariables.mfSet("r_Texture_Filter_Anisotropic", "4");
    mfLoad("P/a");
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MIPFILTER), DWORD(D3DTFP_LINEAR));
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MAXANISOTROPY), 8u);
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MINFILTER), DWORD(D3DTFN_ANISOTROPIC));

    mVariables.mfSet("r_Texture_Filter_Anisotropic", "0");
    // This flag leaves the texture without mip-maps, so the mip filter goes off although trilinear
    // filtering is still set.
    mfLoad("P/b", TF_TRUECOLOR);
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MIPFILTER), DWORD(D3DTFP_NONE));
    EXPECT_EQ(mDD.mfStageState(0, D3DTSS_MINFILTER), DWORD(D3DTFN_LINEAR));
}

TEST_F(DravikTextures, ComeBackAfterAFailedUpload) {
    const struct {
        const char* call;
        const char* texture;
        uint32_t flags;
        const char* message;
    } kCases[] = {
        {"Surface.Lock", "P/indexed", 0,
         "D3D Driver: Lock failed while loading system surface (DDERR_GENERIC)"},
        {"Surface.Blt", "P/a", TF_NOMIPS, "Failed blt"},
        {"Device.Load", "P/b", 0, "Failed Load"},
    };
    mfOpenWithPack();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.call);
        // Only the first such call fails, so the later attempt and the lock in mfTexel get
        // through. Each case takes a texture not loaded before, because a loaded one would not be
        // uploaded again.
        mDD.mfFail(c.call, DDERR_GENERIC, 0, 1);
        const STexPic* texture = mfLoad(c.texture, c.flags);
        EXPECT_TRUE(mLog.mfContains(c.message));
        EXPECT_THAT(mfTakeErrors(), Contains("Texture management error"));
        mfFrame([&] { EXPECT_NE(mfTexel(texture, ETT_Base), 0u); });
    }
}

TEST_F(DravikTextures, CopeWithSurfacesThatCannotBeMade) {
    mfOpenWithPack();
    // The first surface asked for is the texture's own, so nothing can be bound. This failure adds
    // no error to the list checked at the end.
    mDD.mfFail("DirectDraw.CreateSurface", DDERR_OUTOFMEMORY, 0, 1);
    const STexPic* texture = mfLoad("P/a");
    EXPECT_EQ(mDD.mfTexture(0), nullptr);

    // The next bind tries again; without staging surfaces it writes to the texture itself.
    mDD.mfFail("DirectDraw.CreateSurface", DDERR_OUTOFMEMORY, 1, 1);
    EXPECT_EQ(mfTexel(texture, ETT_Base), 0x80FF8040);
    EXPECT_THAT(mfTakeErrors(), ElementsAre("D3D Driver: CreateSurface for system failed '8888'"));
}

TEST_F(DravikTextures, AMaterialLightsWithTheDynamicLights) {
    CRender3D& renderer = mfOpenWithPack();
    // Nine lights are more than the material can use: device lights 2 to 7 come on, while 0 and 1
    // stay off.
    mView.mLights.resize(9, {.mOrigin = {100, 0, 0}, .mColor = {1, 0.5f, 0}, .mRadius = 50});
    mView.mLights[0].mFlags = DLF_DETAIL;
    SLightMaterial material;
    const auto enabledLights = [&] {
        std::vector<int> numbers;
        for (int number = 0; number < 10; ++number) {
            BOOL on = FALSE;
            // Asking about a light that was never set fails, which counts as off. The loop runs to
            // 9 so that a light beyond 7 would be noticed.
            if (SUCCEEDED(mDD.mDevice->GetLightEnable(DWORD(number), &on)) && on) numbers.push_back(number);
        }
        return numbers;
    };

    mfFrame([&] {
        mfRenderView();
        renderer.mfSetMaterial(&material, 1);
        EXPECT_THAT(enabledLights(), ElementsAre(2, 3, 4, 5, 6, 7));
        EXPECT_TRUE(mDD.mfRenderState(D3DRENDERSTATE_LIGHTING));
        D3DLIGHT7 light = {};
        mDD.mDevice->GetLight(2, &light);
        // Position and colour reach the device as the view gave them, without conversion.
        EXPECT_EQ(std::pair(light.dvPosition.x, light.dcvDiffuse.g), std::pair(100.0f, 0.5f));

        renderer.mfSetMaterial(nullptr, 0);
        EXPECT_THAT(enabledLights(), testing::IsEmpty());
        EXPECT_FALSE(mDD.mfRenderState(D3DRENDERSTATE_LIGHTING));
    });
}
