/*
 * Checks how a flare on a world surface puts its corona into the render list, and how angle,
 * visibility and light style change its colour. The fixture links the lamp's prototype to the
 * corona's effector. A test first sets mRecord, mPrototype or mLamp, then calls mfPlace to make a
 * flare from them, then mfIsListed. Listing also updates the flare's current view, so it has to
 * come before a look at the view or a fill of the corona.
 */
#include "frontend/elements/Flare.h"

#include "frontend/elements/PolyBlend.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

class Flares : public CEffectTest {
protected:
    Flares() {
        auto* blend = new CREPolyBlend;
        blend->mParams.mNumOrients = 1;
        blend->mParams.mOrients[0] = &mOrient;
        mCorona.reset(blend);
        mEffector.mClientEffect = blend;

        mPrototype.mParams.mCorona = &mEffector;
        mLamp.mClientEffect = &mPrototype;
        mSurface.mEffector = &mLamp;
        mRecord.mOrigin = {100, 50, 0};
        mRecord.mColor = {1, 0.5f, 0};
        mRecord.mNormal = {-1, 0, 0};
    }
    ~Flares() { DeleteTagged(mSurface.mObject); }

    void mfPlace() {
        // Creating a flare gives the surface a new object, so the old one is freed first or its
        // pointer would be lost. On the first call the pointer is still null.
        DeleteTagged(mSurface.mObject);
        mFlare.reset(static_cast<CREFlare*>(mPrototype.mfCreateObject(&mLamp, &mSurface, &mRecord)));
    }

    bool mfIsListed() {
        // A flare counts as listed if the global item count grew. Earlier items stay, so one test
        // can list several times.
        const int before = gNumRenderItems;
        mFlare->mfAddToListLit(&mSurface, 0);
        return gNumRenderItems > before;
    }

    SOrient mOrient{};
    TElementPtr<CRendElement> mCorona;
    CREFlareProp mPrototype;
    SEffector mLamp;
    SWorldSurface mSurface{};
    SFileSurface mRecord{};
    TElementPtr<CREFlare> mFlare;
};

TEST_F(Flares, ListTheirCoronaWithAnObjectOfTheirOwn) {
    gCamera.mViewport.x = 10;
    mRecord.mOrigin = {100, 49.5f, 0};
    mfPlace();
    ASSERT_TRUE(mfIsListed());

    EXPECT_EQ(gRenderList[0].mElement, mCorona.get());
    EXPECT_EQ(gRenderList[0].mfEffectorId(), mEffector.mId);
    EXPECT_EQ(gFrameView.mObjects[gRenderList[0].mfObject()], mSurface.mObject);
    const SFlareView& view = mFlare->mfCurrentView();
    // The view is 200 wide and 45 degrees to each side, so y = 49.5 at a distance of 100 lies 49.5
    // pixels left of the centre: 50.5, cut to 50. The viewport's 10 is added to it.
    EXPECT_EQ(view.mWindowX, 10 + 50);
    EXPECT_EQ(view.mWindowY, 100);
    EXPECT_FLOAT_EQ(view.mEyeDepth, -100);
}

TEST_F(Flares, AreDimmedByTheirVisibilityAndVanishWithoutAny) {
    // A point shines the same in all directions, so no angle enters the colours below.
    mPrototype.mParams.mEmitType = EFE_Point;
    mfPlace();
    ASSERT_TRUE(mfIsListed());
    // The corona is shared, and finds the flare it draws for through the current world object.
    gCurWorldObject = mSurface.mObject;

    gRecordedEffects.mFlareVisibility = 0.5f;
    mfFillNewBatch(*mCorona);
    // 1 * 0.5 * 255 = 127.5 and 0.5 * 0.5 * 255 = 63.75, both cut to whole numbers. Alpha is not
    // dimmed.
    EXPECT_EQ(gRB.mSrcColors[0], (SColor8{127, 63, 0, 255}));
    gRecordedEffects.mFlareVisibility = 0;
    mfFillNewBatch(*mCorona);
    EXPECT_EQ(gRB.mNumVerts, 0);
}

TEST_F(Flares, OfAPolygonDimWithTheAngleAndAreDarkFromBehind) {
    // The lamp at (100, 50, 0) is 111.8 from the eye. The factor is the cosine between its normal
    // and the way to the eye: 100 / 111.8 = 0.894, 50 / 111.8 = 0.447, and 0 when it faces away.
    for (auto [normal, red] :
         {std::pair{Vec3(-1, 0, 0), 0.894f}, {Vec3(0, -1, 0), 0.447f}, {Vec3(1, 0, 0), 0.0f}}) {
        mRecord.mNormal = normal;
        mfPlace();
        ASSERT_TRUE(mfIsListed());
        EXPECT_NEAR(mFlare->mfCurrentView().mColor.r, red, 0.003f);
    }
}

TEST_F(Flares, FollowTheirLightStyle) {
    mPrototype.mParams.mColorMode = EFC_LightStyle;
    mPrototype.mParams.mEmitType = EFE_Point;
    // The 3 is above the range and has to come out as 1. The styles -1 and 9999 lie outside the
    // table and give white.
    mStyles[5].mColor = {0.25f, 3, 0};
    for (auto [style, color] :
         {std::pair{5, SColorF{0.25f, 1, 0, 1}}, {-1, {1, 1, 1, 1}}, {9999, {1, 1, 1, 1}}}) {
        mRecord.mLinkedStyle = mRecord.mStyle = style;
        mfPlace();
        ASSERT_TRUE(mfIsListed());
        EXPECT_EQ(mFlare->mfCurrentView().mColor, color) << style;
    }
}

TEST_F(Flares, LinkSwitchedStylesWithTheHostUnlessUnbreakable) {
    // Styles from 128 on are switched, so 127 is not linked. 130 is linked to itself already and
    // is kept without asking the host, and the flag rules out a link altogether. Only the second
    // case reaches the host.
    const struct {
        int mFrom, mStyle;
        uint32_t mFlags;
        int mLinked;
    } cases[] = {{3, 127, 0, -1}, {3, 128, 0, 128}, {130, 130, 0, 130}, {3, 131, EF_NOBREAKABLE, -1}};
    for (const auto& c : cases) {
        mRecord.mLinkedStyle = c.mFrom;
        mRecord.mStyle = c.mStyle;
        mLamp.mFlags = c.mFlags;
        mfPlace();
        EXPECT_EQ(mFlare->mLinkedStyle, c.mLinked);
    }
    EXPECT_THAT(mEngine.mLightStyles.mLinks, testing::ElementsAre(testing::Pair(3, 128)));
}

TEST_F(Flares, StartHiddenAfterAnAbsenceAtEachPortalDepth) {
    mfPlace();
    // Marks the flare visible, lets frames pass, lists it again and tells whether the mark
    // survived.
    const auto staysVisible = [&](int framesLater) {
        mFlare->mfCurrentView().mVisible = 1;
        gFrameCount += framesLater;
        mfIsListed();
        return mFlare->mfCurrentView().mVisible;
    };
    gFrameView.mTime = 50;
    EXPECT_FALSE(staysVisible(5));
    // The change is dated 2 before the current time of 50.
    EXPECT_EQ(mFlare->mfCurrentView().mChangeTime, 48);
    EXPECT_TRUE(staysVisible(1));
    EXPECT_TRUE(staysVisible(0));
    // Two frames later means that one frame went by without the flare, which is enough to hide it.
    EXPECT_FALSE(staysVisible(2));
    // Each portal depth has a view of its own. This one was not listed in the frame before,
    // whatever happened at depth 0.
    gRenderer->mPortalDepth = 1;
    EXPECT_FALSE(staysVisible(1));
}

TEST_F(Flares, AreNotListedWhenTheyCannotBeDrawn) {
    // Behind the eye, just past the left edge and just below the bottom: at a distance of 100 the
    // view ends at 100 to each side.
    for (const Vec3& offScreen : {Vec3(-100, 0, 0), Vec3(100, 101, 0), Vec3(100, 0, -101)}) {
        mRecord.mOrigin = offScreen;
        mfPlace();
        EXPECT_FALSE(mfIsListed());
    }
    // The flare follows its object, so moving that is enough; the record still holds the old
    // place.
    mSurface.mObject->mOrigin = {100, 0, 0};
    ASSERT_TRUE(mfIsListed());

    // Each condition is put back before the next one is tried, so that a refusal has one cause.
    r_Coronas.mInt = 0;
    EXPECT_FALSE(mfIsListed());
    r_Coronas.mInt = 1;
    mEffector.mClientEffect = nullptr;
    EXPECT_FALSE(mfIsListed());
    mEffector.mClientEffect = mCorona.get();
    // With the view's object list full there is no room for the flare's own object.
    gFrameView.mNumObjects = MAX_VIEW_OBJECTS;
    EXPECT_FALSE(mfIsListed());
}

}  // namespace
