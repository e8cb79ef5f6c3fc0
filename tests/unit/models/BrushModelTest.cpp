/*
 * Places a sub-model as an object in a level and checks which of its surfaces are drawn and with
 * what fog, light and shadow. The object's position differs from the origin where the surfaces
 * were built, so a check that forgets to transform one into the other gives a different answer.
 * Tests move the object or the lights, then either list the drawn names or collect the face's
 * render items.
 */
#include "frontend/RenderList.h"
#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

/// A sub-model built around the origin: a curve, then a face that looks along -x.
class BrushModel : public CLevelTest {
public:
    BrushModel() {
        CLevelBuilder builder;
        CShapes& shapes = builder.AddSubModel();
        std::vector<Vec3> points;
        // Three rows of three points bend from y = 8 to y = -8 through x = -8. The curve is added
        // first and so is surface 0, the face surface 1.
        for (float z : {-8.0f, 0.0f, 8.0f}) points.insert(points.end(), {{0, 8, z}, {-8, 0, z}, {0, -8, z}});
        shapes.AddPatch("curve", 3, points);
        shapes.AddQuad("face", QuadFacing({0, 0, 0}, {-1, 0, 0}, 16, 16));
        builder.AddFog("mist", {{300, 0, 0}, {400, 256, 128}});
        mfLoadBrush(builder);
    }

    /// Loads the level and fills in "*1" as the host does, for one object in front of the eye.
    void mfLoadBrush(const CLevelBuilder& builder) {
        const SWorldModel& record = mfLoad(builder).mSubModels[1];

        mBrush = static_cast<CModelBrush*>(mRenderer.mfLoadModel("*1", 0));
        mBrush->mFirstSurface = record.mHostWord40;
        mBrush->mNumSurfaces = record.mHostWord44;
        mBrush->mMins = record.mMins;
        mBrush->mMaxs = record.mMaxs;
        mBrush->mRadius = record.mRadius;
        mObject = &mView.mfAddObject({{100, 128, 64}}, mBrush->mIndex);
    }

    /// The items that the brush model gives for the face in a new frame.
    std::vector<SRendItem> mfFaceItems() {
        mfDraw();
        // mfDraw has run a whole frame; emptying the list and filling it again leaves the items of
        // this one pass.
        mRenderer.mfResetRenderList();
        mRenderer.mfOccludeScene();
        std::vector<SRendItem> items(gRenderList, gRenderList + RenderListEnd());
        // Items are told apart by the geometry they point to, so a shadow cast by the face is kept
        // along with the face itself.
        std::erase_if(items,
                      [](const SRendItem& item) { return item.mElement != gWorld->mSurfaces[1].mElement; });
        return items;
    }

    CModelBrush* mBrush;
    CCObject* mObject;
};

TEST_F(BrushModel, IsCulledWhereItStandsNotWhereItWasBuilt) {
    EXPECT_THAT(mfDrawnNames(), ElementsAre("curve", "face"));
    // Half a turn points the face away from the eye, while the curve still shows.
    host::Place(*mObject, {{100, 128, 64}, {0, 180, 0}});
    EXPECT_THAT(mfDrawnNames(), ElementsAre("curve"));
    host::Place(*mObject, {{-100, 128, 64}});
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
}

TEST_F(BrushModel, SwitchingCurvesOffKeepsTheFacesAfterThem) {
    // The curve comes first in the range, so it must be passed over without ending the walk.
    mVariables.mfSet("r_Curves", "0");
    EXPECT_THAT(mfDrawnNames(), ElementsAre("face"));
}

TEST_F(BrushModel, ARotatedOneReachesIntoFogByItsRadius) {
    host::Place(*mObject, {{290, 128, 64}});
    EXPECT_EQ(mfFaceItems().at(0).mfFog(), 0);
    // The fog begins at x = 300. Unturned, the model ends near x = 290; once turned it is measured
    // by its radius, and as points such as (0, 8, 8) lie 11.3 from its centre, 290 + 11.3 reaches
    // the fog.
    host::Place(*mObject, {{290, 128, 64}, {0, 10, 0}});
    EXPECT_EQ(mfFaceItems().at(0).mfFog(), 1);
}

TEST_F(BrushModel, CastsShadowsUnlessItCountsAsWorld) {
    mVariables.mfSet("r_Shadows", "1");
    mRenderer.mStencilBits = 8;
    const auto shadow = Property(&SRendItem::mfEffectorId, gStencilShadowEffector->mId);
    EXPECT_THAT(mfFaceItems(), ElementsAre(Property(&SRendItem::mfObject, 1), shadow));

    mObject->mFlags |= OF_AS_WORLD;
    // Counted as world, the face is listed under object 0 and its shadow item is gone.
    EXPECT_THAT(mfFaceItems(), ElementsAre(Property(&SRendItem::mfObject, 0)));
}

TEST_F(BrushModel, IsLitByTheLastOf32LightsAndOnlyWhileItShines) {
    mView.mLights.resize(32);
    for (SDynLight& light : mView.mLights) light.mOrigin = {5000, 0, 0};
    // Index 31 would be the top bit of a 32-bit mask. The light is about 4900 away from the
    // object, within its radius of 6000.
    mView.mLights[31].mRadius = 6000;
    EXPECT_TRUE(mfFaceItems().at(0).mfIsLit());
    mView.mLights.clear();
    EXPECT_FALSE(mfFaceItems().at(0).mfIsLit());
}

TEST_F(BrushModel, IsLitWhereItStandsNotWhereItWasBuilt) {
    mView.mLights = {{.mOrigin = {80, 128, 64}, .mRadius = 30}};
    EXPECT_TRUE(mfFaceItems().at(0).mfIsLit());
    // This is 20 from where the face was built but about 187 from where it stands, beyond the
    // radius of 30.
    mView.mLights[0].mOrigin = {-20, 0, 0};
    EXPECT_FALSE(mfFaceItems().at(0).mfIsLit());
}

TEST_F(BrushModel, LeavesOutAFaceThatOnlyShowsTheSky) {
    CLevelBuilder builder;
    builder.AddSubModel().AddQuad("day", QuadFacing({0, 0, 0}, {-1, 0, 0}, 16, 16));
    mfLoadBrush(builder);
    // The sky face has geometry but no effector, so having an element is not enough for it to be
    // drawn.
    ASSERT_NE(gWorld->mSurfaces[0].mElement, nullptr);
    ASSERT_EQ(gWorld->mSurfaces[0].mEffector, nullptr);
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
}

TEST_F(BrushModel, ARangeOutsideTheLevelDrawsNothing) {
    // The level has two surfaces; a range of three drops the whole model, not just the surplus.
    mBrush->mNumSurfaces = 3;
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
    // With the range valid again, the absent world is the sole reason to draw nothing.
    mBrush->mNumSurfaces = 2;
    gWorld = nullptr;
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
}

}  // namespace
