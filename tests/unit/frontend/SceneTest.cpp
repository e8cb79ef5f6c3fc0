/*
 * Draws whole frames of small scenes and checks culling, transforms, entities, sprites, fog and,
 * above all, mirrors and portals. A test adds quads, rooms or fog to mLevel, loads them with
 * mfLoad, puts objects, sprites and lights into mView and calls mfDraw; then it reads the recorded
 * batches, the cameras in mViews or the frame's globals. Level content must be in place before
 * mfLoad, while the view may change between frames. Tests without a level call mfOpen and set
 * VF_NO_WORLD instead.
 */
#include "frontend/elements/ClientPoly.h"
#include "models/ModelRegistry.h"
#include "tests/unit/frontend/LevelViewTest.h"

using namespace testing;

/// Notes for which entity, and how deep in portals, it is asked to list itself.
class CSpyModel : public CModel {
public:
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfOcclude() override { mSeen.emplace_back(gCurObjectNum, gRenderer->mPortalDepth); }

    std::vector<std::pair<int, int>> mSeen;
};

class Scene : public CLevelViewTest {
public:
    static constexpr const char* kMirror =
        ".Effector 'mirror' { Params { Sort = Portal } Layer { Map = glass } }";

    CSpyModel& mfAddSpy() {
        CModel::mfFindName("other");
        auto* spy = new CSpyModel;
        spy->mLoaded = 1;
        // Objects refer to a model by number, so mIndex must be its place in gModels.
        spy->mIndex = gModels.Add(spy);
        return *spy;
    }

    SSprite& mfAddSprite(const Vec3& origin) {
        // One effector serves both ids; the second is the one for the glow, which the beam below
        // switches off with -1.
        const auto id = int16_t(mfEffector("sprite")->mId);
        return mView.mSprites.emplace_back(
            SSprite{0, 0, 10, origin, {}, {1, 2, 3, 4}, {5, 6, 7, 8}, id, id, 0});
    }
};

TEST_F(Scene, FrustumTestsTellInsideFromClippedFromOutside) {
    mfOpen();
    mView.mParams.mFlags = VF_NO_WORLD;
    mfDraw();
    const Vec3 extent = {5, 5, 5};
    // The eye looks along x with the side planes at 45 degrees. At y = 80 the centre is 20 / 1.41
    // = 14 inside the plane, more than the radius of 5; at 100 it lies on the plane, and at 120 it
    // is 14 outside. The view is lower than it is wide, so z = -95 is out although y = -95 would
    // be clipped.
    const std::pair<Vec3, ECullResult> cases[] = {{{100, 80, 0}, CULL_IN},
                                                  {{100, -100, 0}, CULL_CLIP},
                                                  {{100, 120, 0}, CULL_OUT},
                                                  {{100, 0, -95}, CULL_OUT},
                                                  {{-100, 0, 0}, CULL_OUT}};
    for (const auto& [center, expected] : cases) {
        // The last round left an object's matrix behind.
        CRender3D::mfSetIdentityMatrix();
        EXPECT_EQ(CRender3D::mfCullSphere(center, 5), expected);
        // This test gives a plain yes or no, and a clipped box counts as visible.
        EXPECT_EQ(CRender3D::mfCullBox(center - extent, center + extent), expected == CULL_OUT);

        // The same box, 50 along the y axis of an object that is turned a quarter to the left.
        const Vec3 axes[] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
        // Under these axes 50 along local y is -50 along world x, which brings the box back to
        // center, so the answers must agree.
        CRender3D::mfSetModelMatrix(center + Vec3(50, 0, 0), axes);
        EXPECT_EQ(CRender3D::mfCullModelBox(Vec3(0, 50, 0) - extent, Vec3(0, 50, 0) + extent), expected);
    }
}

TEST_F(Scene, ObjectPointsReachTheScreen) {
    mfOpen();
    mView.mParams.mFlags = VF_NO_WORLD;
    mView.mfLookFrom({{10, 0, 0}, {0, 90, 0}});
    mView.mLights = {{{10, 110, 3}, {}, 1, {}, {}, 0}};
    mfDraw();
    const Vec3 axes[] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    CRender3D::mfSetModelMatrix({10, 100, 0}, axes);
    // Works with the matrix set just above. The light is 10 further along world y than the object,
    // which is the object's x axis, hence 10, 0, 3.
    CRender3D::mfTransformDLights();
    EXPECT_THAT(gTransform.mEye, IsAt(-100, 0, 0));
    EXPECT_THAT(FrameLights()[0].mLocalOrigin, IsAt(10, 0, 3));

    float eye[4], clip[4];
    Vec3 normalized, window;
    // The point is 100 ahead, 49.9 to the left and 25.1 up. With 320 pixels to a slope of 1 it
    // lands at 320 - 159.7 = 160.3 and 240 + 80.3 = 320.3, clear of the pixel's edge.
    CRender3D::mfTransformPoint({0, 49.9f, 25.1f}, gTransform.mModelView, gCamera.mProjection, eye, clip);
    CRender3D::mfProjectToScreen(clip, normalized, window);
    EXPECT_THAT(window, IsAt(160, 320, 0));
}

TEST_F(Scene, EntitiesAreListedFromTheSecondOnAndTheViewerOnlyInMirrors) {
    mLevel.AddQuad("mirror", mfPoster(100));
    mfLoad(kMirror);
    CSpyModel& spy = mfAddSpy();
    // Entity 0 gets the spy as well, so its absence from the list proves that it is skipped.
    mView.mObjects[0].mModel = uint8_t(spy.mIndex);
    mView.mfAddObject({{30, 40, 0}, {}}, spy.mIndex).mFlags = OF_SKY;
    CCObject& viewer = mView.mfAddObject({}, spy.mIndex);
    viewer.mFlags = 0x2000;

    mfDraw();
    // Pairs of entity and portal depth: entity 1 in both views, the viewer, entity 2, only in the
    // mirror.
    EXPECT_THAT(spy.mSeen, ElementsAre(Pair(1, 0), Pair(1, 1), Pair(2, 1)));
    EXPECT_EQ(gViewerObject, &viewer);
    EXPECT_THAT(gSunPos, IsAt(30, 40, 2000)) << "the mirror's view must not move the main view's sun";

    // Without the mirror's view the bad number is met once, so one warning is expected.
    mVariables.mfSet("r_NoPortals", "1");
    mView.mfAddObject({}, spy.mIndex + 1);
    mfDraw();
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Model number: 4 (> 4\n"));
}

TEST_F(Scene, SpritesFaceTheEye) {
    mfOpen();
    mView.mParams.mFlags = VF_NO_WORLD;
    SSprite& sprite = mfAddSprite({100, 0, 0});
    EXPECT_THAT(mfDraw().at(0).mPositions,
                ElementsAre(IsAt(100, 10, 10), IsAt(100, -10, 10), IsAt(100, -10, -10), IsAt(100, 10, -10)));
    // A quarter turn moves each corner to the place of the next one.
    sprite.mRotation = 90;
    EXPECT_THAT(mfDraw().at(0).mPositions,
                ElementsAre(IsAt(100, -10, 10), IsAt(100, -10, -10), IsAt(100, 10, -10), IsAt(100, 10, 10)));

    // The right side is built before it is assigned, so sprite.mEffector still reads the old id.
    sprite = {SPF_REPEAT,       0,  10, {100, 0, 0}, {260, 0, 0}, {1, 2, 3, 4}, {5, 6, 7, 8},
              sprite.mEffector, -1, 1};
    const SRecordedBatch beam = mfDraw().at(0);
    ASSERT_EQ(beam.mfNumTris(), 4) << "two ribbons, and no glow for a bad id";
    EXPECT_EQ(beam.mPositions[2].x, 260);
    // SPF_REPEAT repeats the texture every 64 units: the beam is 260 - 100 = 160 long, which makes
    // 2.5.
    EXPECT_EQ(beam.mTexCoords[2].t, 160 / 64.0f);
    EXPECT_EQ(beam.mColors[2], sprite.mEndColor);
}

TEST_F(Scene, PolygonsAreCulledAndFogged) {
    mLevel.AddFog("mist", {{150, -64, -64}, {250, 64, 64}});
    mLevel.AddQuad("wall", mfPoster(300));
    mfLoad();
    // The first sprite is behind the eye and is culled, the second stands before the fog and the
    // third inside it. Fog 0 means none, and differing fogs keep the two in separate batches.
    for (const float x : {-100.0f, 100.0f, 200.0f}) mfAddSprite({x, 0, 0});
    mfDraw();
    EXPECT_THAT(mfBatchesOf("sprite"),
                ElementsAre(Field(&SRecordedBatch::mFog, 0), Field(&SRecordedBatch::mFog, 1)));
    EXPECT_EQ(gNumClientPolys, 0);
}

TEST_F(Scene, AMirrorViewHasItsOwnSpritesAndSharesTheDetailLight) {
    mLevel.AddQuad("mirror", mfPoster(100, 16));
    mLevel.AddQuad("mirror", mfPoster(100, -16));
    mfLoad(kMirror);
    mRenderer.mFeatures |= RFT_DETAIL;
    mVariables.mfSet("r_DetailTextures", "1");
    mfAddSprite({50, 0, 0}).mRotation = 0.001f;

    // Two triangles in the main view and two in the mirror's. Each batch must hold the corner
    // once, or one view would be drawing the other's sprite too.
    EXPECT_EQ(mfDrawTris("sprite"), 4);
    EXPECT_THAT(mfBatchesOf("sprite"),
                Each(Field(&SRecordedBatch::mPositions, Contains(IsAt(50, 10, 10)).Times(1))));
    EXPECT_THAT(mfBatchesOf("sprite").at(0).mPositions[0], IsAt(50, -10, 10)) << "its front faces the mirror";
    EXPECT_EQ(gFrameView.mNumLights, 1);
    EXPECT_EQ(mRenderer.mNumPortals, 1) << "faces of one plane are one portal";

    const SCamera& reflected = mRenderer.mViews.at(0);
    // The mirror's view is recorded before the main one. Reflecting x = 0 in the plane x = 100
    // gives 200.
    EXPECT_THAT(reflected.mOrigin, IsAt(200, 0, 0));
    // Visibility is taken from a point 0.2 in front of the mirror, since the reflected eye lies
    // behind it.
    EXPECT_THAT(reflected.mVisOrigin, IsAt(99.8, 0, 0));
    EXPECT_THAT(mRenderer.mViews.at(1).mOrigin, IsAt(0, 0, 0));
}

TEST_F(Scene, EveryMirrorViewHasRoomForAllItsSprites) {
    constexpr int kMirrors = 3;
    for (int i = 0; i < kMirrors; ++i) mLevel.AddQuad("mirror", mfPoster(100.0f + 20 * float(i)));
    mfLoad(kMirror);
    // More than the polygon pool holds in the main view and all the mirror views together.
    const int numSprites = MAX_CLIENT_POLYS / 3;
    for (int i = 0; i < numSprites; ++i) mfAddSprite({50, 0, 0});

    // Two triangles a sprite in four views, which comes to 4/3 of the pool.
    EXPECT_EQ(mfDrawTris("sprite"), 2 * numSprites * (1 + kMirrors));
    EXPECT_EQ(mRenderer.mNumPortals, kMirrors);
}

TEST_F(Scene, FacingMirrorsNestThreeDeepOnRequest) {
    mLevel.AddQuad("mirror", mfPoster(100));
    mLevel.AddQuad("mirror", mfPoster(-100));
    mLevel.AddRoom({{-128, -64, -64}, {-90, 64, 64}});  // out of the eye's own frustum
    mLevel.AddRoom({{-90, -64, -64}, {128, 64, 64}});
    mfLoad(kMirror);
    const auto mirrored = [&] {
        mfDraw();
        std::vector<int> flags;
        for (const SCamera& camera : mRenderer.mViews) flags.push_back(camera.mMirrored);
        return flags;
    };
    EXPECT_THAT(mirrored(), ElementsAre(1, 0));
    mVariables.mfSet("r_PortalsRecursive", "1");
    // The deepest view comes first: three reflections, two, one, none. An odd number of them is
    // mirrored.
    EXPECT_THAT(mirrored(), ElementsAre(1, 0, 1, 0));
    EXPECT_EQ(mRenderer.mPortalDepth, 0);
}

TEST_F(Scene, PortalsBeyondTheEighthArePassedOver) {
    // Ten planes, of which the last two find no place.
    for (int i = 0; i < 10; ++i) mLevel.AddQuad("mirror", mfPoster(100.0f + 20 * i));
    mfLoad(kMirror);
    mfDraw();
    EXPECT_EQ(mRenderer.mNumPortals, 8);
}

TEST_F(Scene, APortalEntityShowsItsTurningCamera) {
    mLevel.AddQuad("mirror", mfPoster(20));
    mfLoad(kMirror);
    CCObject& portal = mView.mfAddObject({{0, 100, 0}, {0, 90, 0}});
    portal.mFlags = OF_PORTAL;
    portal.mOldOrigin = {500, 0, 0};
    // Turning at 10 until time 9 makes 90 degrees, which rolls the camera about its line of sight.
    portal.mPortalTurnRate = 10;
    mfDraw(9);

    SOrientation surface, camera;
    Vec3 visOrigin;
    int mirror;
    // The 1 is the portal's entity number. Its position and yaw of 90 carry the quad's centre from
    // (20, 0, 0) to (0, 120, 0).
    CRender3D::mfGetPortalOrientation(gWorld->mSurfaces[0].mElement, 1, &surface, &camera, &visOrigin,
                                      &mirror);
    EXPECT_FALSE(mirror);
    EXPECT_THAT(surface.mOrigin, IsAt(0, 120, 0));
    EXPECT_THAT(surface.mAxes[0], IsAt(0, -1, 0));
    EXPECT_THAT(visOrigin, IsAt(500, 0, 0));
    EXPECT_THAT(camera.mAxes, ElementsAre(IsAt(1, 0, 0), IsAt(0, 0, 1), IsAt(0, -1, 0)));
}

TEST_F(Scene, ASteadyFrameAllocatesNothingAndNullListsAreEmpty) {
    mLevel.AddRoom({{-64, -64, -64}, {128, 64, 64}}, "wall");
    mLevel.AddQuad("mirror", mfPoster(100));
    mfLoad(kMirror);
    mfAddSprite({50, 0, 0});
    mfDraw();
    // Counted after a first frame, which may still have to allocate.
    const size_t requests = mMemory.mfRequests();
    mfDraw(1);
    EXPECT_EQ(mMemory.mfRequests(), requests);

    SViewParams view = mView.mPrepared;
    // The counts claim five of each while the lists are null, so the pointer has to be tested, not
    // just the count.
    view.mNumObjects = view.mNumSprites = view.mNumLights = 5;
    view.mObjects = nullptr, view.mSprites = nullptr, view.mLights = nullptr, view.mLightStyles = nullptr;
    mRenderer.mfLock(0, 0, 2, 2);
    mRenderer.mfRenderFrame(&view);
    EXPECT_THAT(mRenderer.mfBatchNames(), AllOf(Contains("wall"), Not(Contains("sprite"))));
}
