/*
 * Provides a small scene that draws one textured square and the driver's name, without a world.
 * Preparation writes the base data, loading keeps the floor shader's id, and each animation step
 * submits the floor with that id. The camera's path depends on time alone.
 */
#include "content/SampleScene.h"

#include "content/BaseData.h"
#include "host/Engine.h"
#include "lumra/Effector.h"

namespace content {
namespace {

/// A checkered floor under a circling camera.
class CSampleScene final : public host::CScene {
public:
    void mfPrepare() override { WriteBaseData({"Textures", "System", "Effectors"}); }

    void mfLoad(CRender3D& renderer, host::CView& view) override {
        mFloor = renderer.mfEfForName("T00/notex", LIGHTMAP_NONE, EET_General, 0)->mId;
        view.mParams.mFlags = VF_NO_WORLD;
    }

    float mfDuration() const override { return 12; }

    host::SPose mfCameraAt(float time) const override {
        // One full turn takes mfDuration(), so at 3 of 12 seconds the yaw is 90. Stepping back 300
        // units along the view direction keeps the origin in the centre at any yaw.
        const Vec3 angles{30, 360 * time / mfDuration(), 0};
        Vec3 axes[3];
        host::AxesOfAngles(angles, axes);
        return {axes[0] * -300, angles};
    }

    void mfAnimate(CRender3D& renderer, host::CView&, float) override {
        constexpr SColor8 kWhite{255, 255, 255, 255};
        // Texture coordinates reach 4 across 256 units, which makes one repeat every 64 units.
        constexpr SPolyVertex kCorners[] = {{{-128, -128, 0}, kWhite, {0, 0}},
                                            {{-128, 128, 0}, kWhite, {0, 4}},
                                            {{128, 128, 0}, kWhite, {4, 4}},
                                            {{128, -128, 0}, kWhite, {4, 0}}};
        renderer.mfClearBuffer(0.1f, 0.1f, 0.2f, 1, CLEAR_COLOR);
        renderer.mfAddPoly(mFloor, std::size(kCorners), kCorners);
    }

    void mfDrawOverlay(CRender3D& renderer, float) override {
        host::Engine().mShared.mTextX = host::Engine().mShared.mTextY = 16;
        renderer.mfWriteText(renderer.mfGetDriverName(), 0, 0, 1);
    }

private:
    int mFloor = 0;
};

}  // namespace

std::unique_ptr<host::CScene> MakeSampleScene() {
    return std::make_unique<CSampleScene>();
}

}  // namespace content
