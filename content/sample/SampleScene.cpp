/*
 * Builds and plays the demo scene. mfPrepare writes the textures, effector script, models and
 * level to the data folder, and mfLoad then loads the level and the mannequin from there and fills
 * the view with objects, a light and a sprite. After that mfAnimate moves them as a function of
 * time alone, the tour supplies the camera, and mfDrawOverlay writes a caption bar. The scene
 * keeps bare pointers to what mfLoad obtained, so loading has to come before animating or drawing.
 */
#include "content/sample/SampleScene.h"

#include <stdexcept>

#include "content/BaseData.h"
#include "content/sample/Assets.h"
#include "content/sample/Daylight.h"
#include "content/sample/Mannequin.h"
#include "content/sample/Plan.h"
#include "content/sample/Tour.h"
#include "content/sample/Villa.h"
#include "foundation/ScalarMath.h"
#include "host/DataFolder.h"
#include "lumra/Effector.h"
#include "lumra/Model.h"

namespace content::sample {
namespace {

constexpr const char* kLevelName = "villa.llv";

constexpr std::pair<const char*, const char*> kSettings[] = {
    {"r_Shadows", "1"},           {"r_AmbientLightScale", "1"},
    {"r_SkyRendType", "0"},  // blends the sky box, whose haze fades out
    {"r_CurveSubdivisions", "1"}, {"r_CurveLodBias", "4000"},
    {"r_CompressTextures", "0"},
};

void sWriteLevel() {
    CLevelBuilder level;
    AddHouseFronts(level);
    AddGarden(level);
    AddHall(level);
    AddCellar(level);

    // Made once all four parts are in the level, since it takes the level's walls as they are at
    // this moment. The two lambdas hold it by reference, so it has to live until Build has
    // returned.
    const CDaylight daylight(level.WithWalls());
    level.light = [&](const Vec3& point, const Vec3& normal) { return daylight.OnSurface(point, normal); };
    level.gridLight = [&](const Vec3& point) { return daylight.InAir(point); };
    level.lightmapTexelSize = 5;
    host::SaveFile(std::string("Levels/") + kLevelName, level.Build());
}

/// The renderer asks the engine whether the sun is hidden.
void sAddSunShades() {
    // Three boxes stand in for the house: one above the arcade from z 144, one filling the strip
    // between yard and hall from the ground up, and one above hall and cellar from z 168. They all
    // end at z 236, which is the cellar's top of 136 plus 100. The assignment replaces any boxes
    // that were there.
    const Vec3 low(kYard.mins.x, kArcadeFront, kYard.maxs.z), high = kCellar.maxs + Vec3(0, 100, 100);
    host::Engine().mCollision.mBoxes = {{low, {kYard.maxs.x, kYard.maxs.y, high.z}},
                                        {{low.x, kYard.maxs.y, 0}, {high.x, kHall.mins.y, high.z}},
                                        {{low.x, kHall.mins.y, kHall.maxs.z}, high}};
}

CModel& sLoadModel(CRender3D& renderer, const char* name) {
    CModel* model = renderer.mfLoadModel(name, 0);
    // A model can come back and still not be loaded, so both are checked. Callers may use the
    // reference without a test.
    if (!model || !model->mLoaded) throw std::runtime_error(std::string("cannot load ") + name);
    return *model;
}

/// Round the fountain, anticlockwise.
host::SPose sWalkerAt(float time) {
    constexpr float kRadius = 112, kStartAngle = 2.55f;
    // Speed over radius gives radians a second, so that the feet keep to the ground: 33 / 112 is
    // about 0.295, or a lap in 21.3 seconds. Three laps take almost exactly the tour's 64 seconds,
    // which hides the jump when the tour starts again.
    const float angle = kStartAngle + time * kWalkingSpeed / kRadius;
    // The figure faces along the circle's tangent, 90 degrees ahead of its bearing from the
    // fountain.
    return {kFountain + Vec3(std::cos(angle), std::sin(angle), 0) * kRadius,
            {0, angle * (180 / kPi) + 90, 0}};
}

/// A light that drifts over the cellar's mist.
Vec3 sWispAt(float time) {
    // The three rates share a period of about 126 seconds, so the path does not repeat within one
    // tour.
    const Vec3 drift(70 * std::sin(0.55f * time), 40 * std::sin(0.9f * time), 12 * std::sin(1.3f * time));
    return kCellar.Centre() - Vec3(24, 0, 16) + drift;
}

SEffector* sEffector(CRender3D& renderer, const char* name) {
    return renderer.mfEfForName(name, LIGHTMAP_NONE, EET_General, 0);
}

void sWriteAt(CRender3D& renderer, int x, int y, int font, const char* text) {
    // The place of the text goes through the engine's shared state and not through the call, so it
    // has to be set before the text is written.
    host::Engine().mShared.mTextX = x;
    host::Engine().mShared.mTextY = y;
    renderer.mfSetFont(font);
    renderer.mfWriteText(text, 0, 0, 0);
}

class CSampleScene final : public host::CScene {
public:
    void mfPrepare() override {
        WriteBaseData({"Textures", "System", "Effectors"});
        WriteBuildingTextures();
        WriteDecorTextures();
        WritePlantTextures();
        WriteEffectTextures();
        WriteSkyTextures();
        WriteEffectorScript();
        WriteMannequin();
        sWriteLevel();
        sAddSunShades();
        for (const auto& [name, value] : kSettings) host::Engine().mVariables.mfSet(name, value);
    }

    void mfLoad(CRender3D& renderer, host::CView& view) override {
        sLoadModel(renderer, kLevelName);
        view.mParams.mFlags &= ~VF_NO_WORLD;
        view.mParams.mFovX = 80;

        // The renderer puts the sun this high above the sky object's place on the map.
        constexpr float kSunHeight = 2000;
        // Stretches the sun's direction until its height is 2000: the factor is about 3785, which
        // puts the object near (2195, -2347, 2000).
        view.mfAddObject({kToSun * (kSunHeight / kToSun.z)}).mFlags = OF_SKY;
        view.mfAddObject({kFountainSpout}).mEffector = sEffector(renderer, "Sample/Fountain");

        // Has to be set before the two calls below, which read the model's index and start its
        // actions.
        mMannequin = &sLoadModel(renderer, kMannequinName);
        mWalker = &mfAddMannequin(view, sWalkerAt(0), "walk");
        mWaver = &mfAddMannequin(view, {{-140, 500, 0}, {0, 200, 0}}, "wave");

        // Exactly one light and one sprite, which mfAnimate reaches by index 0.
        view.mLights = {{.mColor = {0.5f, 0.9f, 1}, .mRadius = 170}};
        view.mSprites = {{.mSize = 22,
                          .mColor = {150, 230, 255, 255},
                          .mEffector = int16_t(sEffector(renderer, "Sample/Wisp")->mId)}};
        mCaptionBar = sEffector(renderer, "Sample/Caption");
    }

    float mfDuration() const override { return kTourSeconds; }
    host::SPose mfCameraAt(float time) const override { return TourPose(time); }

    void mfAnimate(CRender3D&, host::CView& view, float time) override {
        host::Place(*mWalker, sWalkerAt(time));
        // Both figures share one model, but each has its own animation state. The waver is
        // animated without being moved.
        for (CCObject* figure : {mWalker, mWaver})
            mMannequin->mfUpdateAnim(&figure->mAnimState, figure, time);
        // Light and sprite share one origin, so that the glow on the walls seems to come from the
        // wisp.
        view.mLights[0].mOrigin = view.mSprites[0].mOrigin = sWispAt(time);
        view.mSprites[0].mRotation = 20 * time;
    }

    void mfDrawOverlay(CRender3D& renderer, float time) override {
        constexpr int kBarHeight = 28, kSmallFont = 0, kLargeFont = 1;
        constexpr SColorF kBarColor{0.05f, 0.04f, 0.04f, 0.55f};
        host::CVariables& variables = host::Engine().mVariables;
        // Looked up on each draw, so the bar follows a change of the screen's size. At a height of
        // 480 it starts at 452.
        const int top = variables.mfFind("vid_height")->mInt - kBarHeight;
        const bool isOssel = renderer.mfGetType() == ERT_OpenGL;  // only it draws stencil shadows
        // The bar goes first, so that both texts lie over it.
        renderer.mfDrawEf(mCaptionBar, 0, top, variables.mfFind("vid_width")->mInt, kBarHeight, &kBarColor);
        sWriteAt(renderer, 10, top + 5, kLargeFont, isOssel ? "Ossel" : "Dravik");
        sWriteAt(renderer, 100, top + 10, kSmallFont, TourCaption(time, isOssel));
    }

private:
    // Adds a figure to the view and sets it looping through `action` from key 0 to the last key.
    // The view owns the figure, and the caller gets a reference to it.
    CCObject& mfAddMannequin(host::CView& view, const host::SPose& pose, const char* action) {
        CCObject& figure = view.mfAddObject(pose, mMannequin->mIndex);
        mMannequin->mfStartAction(&figure.mAnimState, action, ACF_LOOP, 0, kMannequinLastKey, -1, -1, nullptr,
                                  nullptr, 0, 0);
        return figure;
    }

    // These stay null until mfLoad has run. The scene owns none of them.
    CModel* mMannequin = nullptr;
    CCObject* mWalker = nullptr;
    CCObject* mWaver = nullptr;
    SEffector* mCaptionBar = nullptr;
};

}  // namespace
}  // namespace content::sample

std::unique_ptr<host::CScene> content::MakeSampleScene() {
    return std::make_unique<sample::CSampleScene>();
}
