/*
 * Loads small levels made in memory, draws them from an eye at the origin looking along +x, and
 * checks which surfaces reach the recorded batches and with what data. The fixture keeps the
 * level, the view, the variables and the renderer, so a test usually builds a level, loads it,
 * then changes one setting at a time and draws again. The subjects run from visibility and culling
 * through batch splitting and curve detail to light styles and the lighting of objects.
 */
#include "frontend/elements/PolyMesh.h"
#include "tests/unit/frontend/LevelViewTest.h"

using namespace testing;
using WorldView = CLevelViewTest;

static SDynLight sLight(const Vec3& origin, float radius) {
    return {origin, {1, 1, 1}, radius, {}, {}, 0};
}

/// An upright sheet from y = 64 to -64 at x = 200 that bulges both ways by `bulge`.
static std::vector<Vec3> sDome(float bulge) {
    std::vector<Vec3> points;
    for (int row = -1; row <= 1; ++row)
        for (int column = 1; column >= -1; --column)
            points.emplace_back(200 - bulge * (!row + !column), 64.0f * column, 64.0f * row);
    return points;
}

TEST_F(WorldView, RoomsAreHiddenByVisibilityAreaOrFrustum) {
    mLevel.AddRoom({{-64, -64, -64}, {64, 64, 64}}, "here").hidden = {1};
    mLevel.AddRoom({{64, -64, -64}, {128, 0, 64}}, "unseen");
    mLevel.AddRoom({{64, 0, -64}, {128, 64, 64}}, "shut").area = 9;
    mLevel.AddRoom({{-256, -16, -16}, {-64, 16, 16}}, "behind");
    mfLoad();
    // One bit per area, set where the area can be seen. Area 9 is bit 1 of the second byte, which
    // 0xFD leaves clear, so "shut" is hidden.
    const uint8_t areas[] = {0xFF, 0xFD};
    mView.mParams.mAreaMask = areas;
    const auto seen = [&] {
        mfDraw();
        return mRenderer.mfBatchNames();
    };

    EXPECT_THAT(seen(), ElementsAre("here"));
    mView.mParams.mAreaMask = nullptr;
    // The visible set is worked out again only when the cluster changes or something forces it, so
    // dropping the mask has no effect yet.
    EXPECT_THAT(seen(), ElementsAre("here")) << "the eye is in the same cluster";
    mView.mParams.mFlags = VF_FORCE_VIS;
    EXPECT_THAT(seen(), UnorderedElementsAre("here", "shut"));
    mVariables.mfSet("r_NoVis", "1");
    mVariables.mfSet("r_LockPVS", "1");
    // The lock keeps the old set although r_NoVis is on; releasing it lets "unseen" in. "behind"
    // needs r_NoCull as well, because only the frustum hides it.
    EXPECT_THAT(seen(), SizeIs(2));
    mVariables.mfSet("r_LockPVS", "0");
    EXPECT_THAT(seen(), UnorderedElementsAre("here", "shut", "unseen"));
    mVariables.mfSet("r_NoCull", "1");
    EXPECT_THAT(seen(), SizeIs(4));
    mView.mParams.mFlags = VF_NO_WORLD;
    EXPECT_THAT(seen(), IsEmpty());
}

TEST_F(WorldView, ASecondLevelIsSeenFromTheSameCluster) {
    mLevel.AddQuad("poster", mfPoster(100));
    mfLoad();
    mfDraw();
    // The eye's cluster has the same number as before, so loading must forget the remembered one,
    // or the new level's visible set would not be worked out.
    mfLoad("", "second.llv");
    EXPECT_EQ(mfDrawTris("poster"), 2);
}

TEST_F(WorldView, FacesAreKeptALittleWayBehindTheirPlane) {
    for (const char* name : {"front", "back", "both"}) mLevel.AddQuad(name, mfPoster(100));
    mfLoad(
        ".Effector 'back' { Params { Cull = Back } Layer { Map = a } } .Effector 'both' { Params { Cull = "
        "None } Layer { Map = a } }");
    // Once the eye has passed x = 100 the quads are behind it, and the frustum would hide them
    // before their facing mattered.
    mVariables.mfSet("r_NoCull", "1");
    // The tolerance lies between 5 and 9 units: at 105 the front face is still kept, at 109 it is
    // gone. The back face behaves the same way on the other side, absent at 91.
    const std::pair<float, std::vector<std::string>> cases[] = {
        {91, {"front", "both"}}, {105, {"front", "back", "both"}}, {109, {"back", "both"}}};
    for (const auto& [x, names] : cases) {
        mView.mfLookFrom({{x, 0, 0}, {}});
        mfDraw();
        EXPECT_THAT(mRenderer.mfBatchNames(), UnorderedElementsAreArray(names)) << x;
    }
}

TEST_F(WorldView, AFaceInTwoLeavesIsDrawnOnceWithTheLightsOfBoth) {
    mLevel.AddRoom({{-64, -256, -64}, {256, 0, 64}});
    mLevel.AddRoom({{-64, 0, -64}, {256, 256, 64}});
    mLevel.AddQuad("banner", content::QuadFacing({200, 0, 0}, {-1, 0, 0}, 300, 32));
    mLevel.AddPatch("dome", 3, sDome(16));
    mfLoad();
    // The banner is 10 from the first light, which just reaches it, and 50 from the third, whose
    // radius is 49. The dome ends at y = -64, 36 from the second light and within its 40, but just
    // as far from the first, which reaches only 10.
    mView.mLights = {sLight({190, 100, 0}, 10), sLight({190, -100, 0}, 40), sLight({150, 0, 0}, 49)};

    EXPECT_EQ(mfDrawTris("banner"), 2);
    EXPECT_EQ(mfBatchesOf("banner").at(0).mLights, 0b011u);
    EXPECT_EQ(mfBatchesOf("dome").at(0).mLights, 0b110u);

    // More lights than the mask has bits: the first 32 fill it and the others are left out.
    mView.mLights.assign(40, sLight({200, 0, 0}, 50));
    mfDraw();
    EXPECT_EQ(mfBatchesOf("banner").at(0).mLights, ~0u);
}

TEST_F(WorldView, EveryBatchOfASplitRunKeepsItsLights) {
    // Five quads have 20 vertices, and a batch must stay below its capacity of 20, so the fifth
    // quad starts a second batch, which needs the light mask again.
    mRenderer.mCapacity = {20, 64};
    for (int i = 0; i < 5; ++i) mLevel.AddQuad("poster", mfPoster(100));
    mfLoad();
    mView.mLights = {sLight({90, 0, 0}, 50)};
    EXPECT_EQ(mfDrawTris("poster"), 10);
    EXPECT_THAT(mRenderer.mBatches, AllOf(SizeIs(2), Each(Field(&SRecordedBatch::mLights, 1u))));
}

TEST_F(WorldView, ElementsLargerThanTheBufferAreReportedAndSkipped) {
    // Room for 16 triangles, or 48 indices.
    mRenderer.mCapacity = {20, 16};
    const std::vector<content::SLevelFile::SVertex> corners = {{{100, 0, 0}}, {{100, 0, 9}}, {{100, -9, 0}}};
    std::vector<int> indices;
    for (int i = 0; i < 60; ++i) indices.push_back(i % 3);
    mLevel.AddMesh("mesh", corners, indices);
    mLevel.AddQuad("face", mfPoster(100));
    mLevel.AddPatch("dome", 3, sDome(64));
    mLevel.AddQuad("poster", mfPoster(100));
    mVariables.mfSet("r_CurveSubdivisions", "1");
    mfLoad();
    auto& face = *static_cast<CREPolyMesh*>(gWorld->mSurfaces[1].mElement);
    // Only the counts grow, not the arrays, so the size check has to come before anything is
    // copied.
    face.mNumVerts = 20;
    face.mNumIndices = 60;

    mfDraw();
    EXPECT_THAT(mRenderer.mfBatchNames(), ElementsAre("poster"));
    // The list is complete: the dome is left out without a message.
    EXPECT_THAT(mLog.mfErrors(),
                UnorderedElementsAre("CRender3D::mfRB_CheckOverflow: indices > MAX (60 > 48)\n",
                                     "CREPolyMesh::mfFillRB: verts > MAX_VERTS (20 > 20)\n",
                                     "CREPolyMesh::mfFillRB: indices > MAX_INDICES (60 > 48)\n"));
}

TEST_F(WorldView, CurvesThinOutWithDistanceAndSplitWithoutGaps) {
    mLevel.AddPatch("dome", 3, sDome(64));
    mfLoad();
    const int near = mfDrawTris("dome");
    // More than a grid of 5 x 5 vertices, which has 4 * 4 * 2 = 32 triangles.
    ASSERT_GT(near, 32);

    mRenderer.mCapacity = {48, 2048};
    mRenderer.mfRB_Alloc();
    EXPECT_EQ(mfDrawTris("dome"), near);
    ASSERT_GT(mRenderer.mBatches.size(), 1u);
    // The second batch repeats the last row of the first. Without it, the strip between the two
    // rows would be missing.
    EXPECT_THAT(mRenderer.mBatches[1].mPositions, Contains(mRenderer.mBatches[0].mPositions.back()));

    mVariables.mfSet("r_CurveLodBias", "0");
    // Three lines each way make 2 x 2 cells of two triangles.
    EXPECT_EQ(mfDrawTris("dome"), 8) << "the border and the middle lines stay";
    EXPECT_THAT(mRenderer.mBatches[0].mPositions, IsSupersetOf({Vec3(200, 64, 64), Vec3(200, -64, -64)}));
    mVariables.mfSet("r_Curves", "0");
    EXPECT_EQ(mfDrawTris("dome"), 0);
}

TEST_F(WorldView, FillsWriteWhatTheEffectorAsksFor) {
    mLevel.AddQuad("shiny", mfPoster(100)).color = {1, 2, 3, 4};
    mLevel.AddQuad("custom", mfPoster(100));
    mLevel.AddMesh("shiny", {{{-100, 0, 0}}, {{-100, 0, 9}}, {{-100, 9, 0}}}, {0, 1, 2});
    mfLoad(R"(.Effector 'shiny' { Layer { Map = a tcGen = Environment rgbGen = FromClient } }
              .Effector 'custom' { Params { Normal 'Custom' (0 0 1) } Layer { Map = a tcGen = Environment } })");
    EXPECT_EQ(mfDrawTris("shiny"), 2) << "the mesh is behind the eye";
    EXPECT_THAT(mfBatchesOf("shiny").at(0).mNormals, Each(IsAt(-1, 0, 0)));
    EXPECT_THAT(mfBatchesOf("shiny").at(0).mColors, Each(Field(&SColor8::a, 4)));
    // The effector's own normal replaces that of the face, which would be (-1, 0, 0) here as well.
    EXPECT_THAT(mfBatchesOf("custom").at(0).mNormals, Each(IsAt(0, 0, 1)));

    // A copy borrows its source's arrays, and must leave them alive.
    for (const SWorldSurface& surface : gWorld->mfSurfaces())
        surface.mElement->mfCopy()->mfDelete(kFreeMemory);
    EXPECT_EQ(mfDrawTris("shiny"), 2);
}

TEST_F(WorldView, ChangedStylesQueueEachSurfaceOnce) {
    mLevel.light = content::EvenLight({0.2f, 0.2f, 0.2f});
    mLevel.AddQuad("a", mfPoster(100)).styles = {{1, mLevel.light}, {2, mLevel.light}};
    mLevel.AddQuad("a", mfPoster(120)).styles = {{130, mLevel.light}};
    mfLoad();
    SWorldSurface *plain = &gWorld->mSurfaces[0], *flare = &gWorld->mSurfaces[1];
    // A reference to the renderer's own list, so it grows with every rebuild until the test clears
    // it.
    std::vector<SWorldSurface*>& rebuilt = mRenderer.mLight.mRebuilt;
    mfDraw();

    rebuilt.clear();
    mfDraw();
    EXPECT_THAT(rebuilt, IsEmpty());

    // Nothing is bound while nothing is drawn, so the second change finds both surfaces still queued.
    for (const int style : {1, 2, 130}) mEngine.mLightStyles.mPatterns[style] = "abcdefgh";
    mVariables.mfSet("r_NoDraw", "1");
    // The styles change and queue the surfaces, but with nothing drawn the queue stays. The next
    // draw changes them again and must not queue a surface twice, not even the first one with its
    // two styles.
    mfDraw(0.15f);
    mVariables.mfSet("r_NoDraw", "0");
    mfDraw(0.25f);
    EXPECT_THAT(rebuilt, UnorderedElementsAre(plain, flare));

    rebuilt.clear();
    mVariables.mfSet("r_NoLightStylesFlare", "1");
    mfDraw(0.25f);
    // The time is the same as before, so only the flare style changes, to black. At 0.35 it stays
    // black and just the plain surface is rebuilt.
    EXPECT_THAT(rebuilt, ElementsAre(flare));
    mfDraw(0.35f);
    EXPECT_THAT(rebuilt, ElementsAre(flare, plain));
    EXPECT_THAT(flare->mLightStyles[0].mColor, IsAt(0, 0, 0));

    mVariables.mfSet("r_NoLightStylesFlare", "0");
    mRenderer.mfLock(0, 0, 0.35f, 0.35f);
    EXPECT_THAT(rebuilt, ElementsAre(flare, plain, flare)) << "at once, whether or not it is in view";
    EXPECT_GT(flare->mLightStyles[0].mColor.x, 0);
}

TEST_F(WorldView, ObjectsAreLitByTheGridAndByDynamicLights) {
    mfOpen();
    CCObject& object = mView.mfAddObject();
    object.mFlags = OF_VIEW_MODEL;
    const auto sample = [&](const Vec3& point) {
        mfDraw();
        // Set after the draw, so that mfLightPoint works on this object.
        gCurObject = &object;
        mRenderer.mfLightPoint(point);
    };
    mView.mParams.mFlags = VF_NO_WORLD;
    mRenderer.mOverbrightScale = 0.5f;
    sample({});
    EXPECT_EQ(gObjectLight.mAmbientColor, (SColor8{91, 91, 91, 255}));

    mLevel.AddRoom({{-128, -128, -256}, {128, 128, 256}});
    mLevel.lights.ambient = {1, 1, 1};
    mfLoad();
    ASSERT_GT(gWorld->mNumGridPoints, 0);
    // Red grows along x, and the light comes from +y; everything above z = 0 is in a wall.
    for (int i = 0; i < gWorld->mNumGridPoints; ++i) {
        const int* bounds = gWorld->mGridBounds;
        // Points are stored x first, then y, then z, 64 apart sideways and 128 apart in height.
        const float x = gWorld->mGridOrigin.x + 64 * (i % bounds[0]),
                    z = gWorld->mGridOrigin.z + 128 * (i / bounds[0] / bounds[1]);
        gWorld->mGridPoints[i] =
            z > 0 ? SGridPoint{} : SGridPoint{{uint8_t(130 + x / 2), 8, 0}, {0, 0, 100}, 64, 64};
    }
    mVariables.mfSet("r_ShowLightInfo", "1");
    sample({32, 0, 64});
    // Red at x = 32 is 130 + 16 = 146, halved by the overbright scale, plus 16. The sample lies
    // between lit points and points in the wall; the latter must not count, or the light would be
    // darker.
    EXPECT_THAT(gObjectLight.mAmbient, IsAt(146 / 2 + 16, 4 + 16, 16));
    EXPECT_NEAR(object.mLightDir.y, 1, 1e-3);
    EXPECT_TRUE(mLog.mfContains("Ambient: 89, Direct: 100\n"));

    mView.mLights = {{{32, 0, 104}, {1, 0, 0}, 100, {}, {}, 0}};
    gSwapRB = 1;
    sample({32, 0, 64});
    EXPECT_THAT(gObjectLight.mDirected, IsAt(100, 0, 100));
    // Both lights are 100 strong, one from +y and one from straight above, so the direction is
    // midway between them and its z is sqrt(0.5).
    EXPECT_NEAR(object.mLightDir.z, std::sqrt(0.5f), 1e-2);
    // These must return without reading outside the grid. Converting such a float to an int is
    // undefined, so it has to be limited first.
    for (const float far : {1e30f, -1e30f, NAN}) sample({far, far, far});
}
