// The sky's fans as the driver receives them: what lies outside the view is neither drawn nor bound.

#include <vector>

#include "content/TexturePackWriter.h"
#include "host/DataFolder.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/draw/Stage.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Its sky units are 16 times the world's.
constexpr float kCloudHeight = 512;

class DravikSky : public CFakeDDrawTest {
protected:
    /// A box of grey faces, and a smooth cloud layer 512 above the eye that reaches 1024 to every side.
    void mfOpenSky() {
        content::CTexturePackWriter pack;
        for (const char* side : {"rt", "bk", "lf", "ft", "up", "dn"})
            pack.Add(std::string("c_") + side, content::SolidImage(16, 16, PackPixel(90, 90, 90)));
        pack.Add("white", content::SolidImage(16, 16, PackPixel(255, 255, 255)));
        host::SaveFile("Textures/Sb.ltx", pack.Build());
        WriteProps({{"sky",
                     "Params { SkyBox 'Sb/c' SkySmoothZone0 = 4096 SkySmoothZone1 = 8192 }"
                     "Layer { Map 'Sb/white' CloudsDepth = 8192 }"}});
        content::CLevelBuilder level;
        level.AddRoom(kRoom, content::Sky("sky"));
        WriteStage(level);
        mfOpen();
        LoadStage(*this);

        mDD.mHandlers["Device.DrawPrimitive"] = [this](const SDDrawCall& call) {
            const auto* corners = call.mfPointer<D3DLVERTEX>(2);
            if (call.arguments[0] == D3DPT_TRIANGLEFAN && corners[0].z == kCloudHeight)
                mCloudFans.push_back(int(call.arguments[3]));
            return std::optional<HRESULT>();
        };
    }

    /// The textures set on a stage in a frame seen with these angles; the fans go to mCloudFans.
    int mfFrameFacing(const Vec3& angles) {
        mView.mfLookFrom({{}, angles});
        mDD.mCalls.clear();
        mCloudFans.clear();
        mfFrame([&] { mfRenderView(); });
        int binds = 0;
        for (const auto& arguments : mDD.mfArguments("Device.SetTexture")) binds += arguments[1] != 0;
        return binds;
    }

    std::vector<int> mCloudFans;  ///< their numbers of corners
};

TEST_F(DravikSky, DrawsAndBindsOnlyTheCloudFansInView) {
    mfOpenSky();
    mfFrameFacing({-90, 0, 0});
    std::vector<int> expected(12, 4);
    expected.push_back(6);
    EXPECT_EQ(mCloudFans, expected) << "two rings of six and the middle, all overhead";

    mfFrameFacing({});
    EXPECT_THAT(mCloudFans, ElementsAre(4, 4)) << "the outer ring's two ahead";

    // The floor of the box is drawn last in the view up, which four side planes cannot tell from one down.
    // Looking down, it is again the only texture needed: the clouds' is not even bound.
    mfFrameFacing({-90, 0, 0});
    EXPECT_EQ(mfFrameFacing({90, 0, 0}), 0);
    EXPECT_THAT(mCloudFans, IsEmpty());
}

}  // namespace
