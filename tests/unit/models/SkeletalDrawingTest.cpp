/*
 * Renders posed models and checks the batches the renderer recorded, one for each drawn bone, or
 * asks the model itself for traces and damage. Many cases call mfPlace, which freezes an object in
 * the action "bend", and then draw a frame. The expected world positions follow from the pole's
 * shape: the foot runs from height 0 to 40, the top from 40 to 80, and the tip is a bone without a
 * mesh.
 */
#include "effectors/FrameState.h"
#include "lumra/BoneQueries.h"
#include "tests/unit/models/SkeletalFixture.h"

using namespace content;
using namespace testing;

class SkeletalDrawing : public CSkeletalTest {
public:
    /// In full view, and held on a key of "bend".
    CCObject& mfPlace(CModel& model, int key = 0, const host::SPose& pose = {{200, 0, 0}}) {
        CCObject& object = mView.mfAddObject(pose, model.mIndex);
        Play(model, object.mAnimState, "bend", key, key);
        return object;
    }
    std::vector<std::string> mfDrawNames() {
        mfDraw();
        return mRenderer.mfBatchNames();
    }
};

TEST_F(SkeletalDrawing, EachObjectHasItsOwnPoseAndNoCrack) {
    for (const auto seam : {SSkeletalFile::ESeam::Weighted, SSkeletalFile::ESeam::Shared}) {
        CRModelMotion& pole = mfLoad(JointedPole(seam));
        mView.mfClear();
        mfPlace(pole, 2);
        mfPlace(pole, 0, {{200, 50, 0}, {0, 90, 0}});
        const auto& batches = mfDraw();
        ASSERT_EQ(batches.size(), 4u);

        // At key 2 the top lies along -y: its vertex (8, 0, 40) swings to (8, -40, 0), and the
        // joint at (200, 0, 40) is added. The second pole is straight but yawed by 90 degrees, so
        // the same vertex becomes (0, 8, 40) above a joint at (200, 50, 40).
        EXPECT_THAT(batches[1].mfWorldPosition(4), IsAt(208, -40, 40));
        EXPECT_THAT(batches[3].mfWorldPosition(4), IsAt(200, 58, 80));
        // Half way between (0, 8, 40) and (0, 0, 48).
        EXPECT_THAT(batches[1].mfWorldPosition(1), IsAt(200, 4, 44));
        // The foot's upper ring, vertices 4 to 7, has to coincide with the top's lower ring, or a
        // gap would show at the bend.
        for (int i = 0; i < 4; i++)
            EXPECT_THAT(batches[0].mfWorldPosition(4 + i), IsAt(batches[1].mfWorldPosition(i)));
    }
    mVariables.mfSet("r_MotModelNoDeform", "1");
    EXPECT_THAT(mfDraw()[1].mfWorldPosition(1), IsAt(200, 0, 48));
}

TEST_F(SkeletalDrawing, AWeightIsHowFarAVertexFollowsTheOtherBone) {
    SSkeletalFile file = JointedPole();
    // Vertex 1 of the top goes a quarter of the way from its own place (0, 0, 48) to where the
    // foot would put it, (0, 8, 40). Vertex 5 of the foot has weight 1 and lands wholly where the
    // top carries it.
    file.joints = {{{{kPoleTop, true, {{1, 0.25f}}}, {kPoleFoot, false, {{5, 1}}}}}};
    mfPlace(mfLoad(file), 2);
    const auto& batches = mfDraw();
    EXPECT_THAT(batches[0].mfWorldPosition(5), IsAt(200, 0, 48));
    EXPECT_THAT(batches[1].mfWorldPosition(1), IsAt(200, 2, 46));
}

TEST_F(SkeletalDrawing, CommandListsGiveTheSameTrianglesAsFaces) {
    SSkeletalFile file = JointedPole();
    file.AddBox(kPoleFoot, {{0, 0, 0}, {1, 1, 1}});
    // The variable acts while a model loads: the poles are drawn in one frame under the last
    // value, yet they differ. The one loaded with "2" adds no batch, so four remain of a possible
    // six.
    for (const char* type : {"1", "0", "2"}) {
        mVariables.mfSet("r_MotModelRenderType", type);
        mfPlace(mfLoad(file));
    }
    const auto& batches = mfDraw();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].mHasCommands);
    EXPECT_TRUE(batches[2].mHasCommands);
    EXPECT_EQ(batches[0].mfNumTris(), 8 + 12);
    EXPECT_EQ(batches[0].mIndices, batches[2].mIndices);
    // The tube's seam doubles two vertices.
    ASSERT_EQ(batches[1].mPositions.size(), 10u);
    EXPECT_THAT(batches[1].mPositions[8], IsAt(batches[1].mPositions[0]));
    EXPECT_THAT(batches[1].mTexCoords[8], FieldsAre(1, 0));
}

TEST_F(SkeletalDrawing, ControllersTurnBonesAfreshEachFrameAndTheRootKeepsOnlyItsHeight) {
    CRModelMotion& pole = mfLoad();
    CCObject& object = mView.mfAddObject({{200, 0, 0}}, pole.mIndex);
    object.mControllers[0] = {0, MAX_BONES, {1, 1, 1}};
    object.mControllers[1] = {0, kPoleTop, {90, 0, 0}};
    // Drawn twice, because a turn added to the last frame's result would reach 180 degrees in the
    // second.
    for (int frame = 0; frame < 2; frame++) EXPECT_THAT(mfDraw()[1].mTransform.mAxes[2], IsAt(1, 0, 0));
    Vec3 tip;
    pole.mfGetBoneWorldPos(&object, "Tip", &tip);
    EXPECT_THAT(tip, IsAt(240, 0, 40));

    Play(pole, object.mAnimState, "walk", 3, 3);
    // Key 3 of "walk" moves the root by 60 along x and 3 up. An ordinary object takes the height
    // alone; a view model takes both and arrives at 260.
    EXPECT_THAT(mfDraw()[0].mTransform.mOrigin, IsAt(200, 0, 3));
    object.mFlags = OF_VIEW_MODEL;
    EXPECT_THAT(mfDraw()[0].mTransform.mOrigin, IsAt(260, 0, 3));
}

TEST_F(SkeletalDrawing, ZoneBytesAndSkinNumbersDressTheBones) {
    SSkeletalFile file = JointedPole();
    file.bones[kPoleTop].effectors = {"paint", "rust"};
    CCObject& object = mView.mfAddObject({{200, 0, 0}}, mfLoad(file).mIndex);
    // The top's zone byte and the object's base number add up to an index into the bone's own two
    // effectors. 0 + 1 picks "rust", but 1 + 1 = 2 is past the end, so the top falls back to the
    // model's "wood" with the skin's suffix. Skin 255 adds no suffix, and ZONE_HIDE wins over
    // ZONE_SHOW.
    const struct {
        uint8_t topZone, base, skin;
        std::vector<std::string> names;
    } cases[] = {
        {0, 0, 0, {"wood", "paint"}},         {1, 0, 255, {"wood", "rust"}},
        {0, 1, 3, {"wood_3", "rust"}},        {1, 1, 3, {"wood_3", "wood_3"}},
        {ZONE_HIDE, 0, 0, {"wood"}},          {ZONE_HIDE | ZONE_SHOW, 0, 0, {"wood"}},
        {ZONE_SHOW, 0, 0, {"wood", "paint"}},
    };
    for (const auto& dress : cases) {
        object.mZones[1] = dress.topZone;
        object.mBaseEffector = dress.base;
        object.mSkin = dress.skin;
        EXPECT_EQ(mfDrawNames(), dress.names) << &dress - cases;
    }
}

TEST_F(SkeletalDrawing, BonesAreCulledFoggedAndShadowedOneByOne) {
    CLevelBuilder level;
    level.AddFog("mist", {{100, -50, 41}, {300, 50, 60}});
    mfEnter(level);
    CCObject& object = mfPlace(mfLoad());
    ASSERT_EQ(mfDraw().size(), 2u);
    EXPECT_EQ(mRenderer.mBatches[0].mFog, 0);
    EXPECT_EQ(mRenderer.mBatches[1].mFog, 1);

    // The foot is now below the view.
    object.mOrigin.z = -210;
    EXPECT_THAT(mfDrawNames(), ElementsAre("wood"));
    mVariables.mfSet("r_Shadows", "1");
    mRenderer.mStencilBits = 8;
    mfDraw();
    // One surface for the visible top and two shadows: a bone out of view still casts one. Hiding
    // the foot's zone takes its shadow away too, which leaves two.
    EXPECT_EQ(mRenderer.mNumRendElements, 3);
    object.mZones[0] = ZONE_HIDE;
    mfDraw();
    EXPECT_EQ(mRenderer.mNumRendElements, 2);

    object.mZones[0] = ZONE_SHOW;
    mView.mParams.mFlags = VF_NO_WORLD;
    EXPECT_THAT(mfDrawNames(), ElementsAre("wood", "wood"));
}

TEST_F(SkeletalDrawing, ABareBoneCarriesItsClientEffect) {
    SSkeletalFile file = JointedPole();
    file.bones[kPoleTip].effectors = {"spark"};
    CCObject& object = mfPlace(mfLoad(file), 2);
    mfDraw();
    ASSERT_EQ(mRenderer.mNumRendElements, 3);
    // The effect hangs on an object of its own, set at the posed tip; the pole's origin must not
    // be moved for it.
    EXPECT_THAT(gFrameView.mObjects[4]->mOrigin, IsAt(200, -40, 40));
    EXPECT_EQ(gFrameView.mObjects[4]->mParent, &object);
    EXPECT_THAT(object.mOrigin, IsAt(200, 0, 0));

    // The effect culls itself, at the bone: here that is out of view, and the object's origin is not.
    file.bones[kPoleTip].position.z = 900;
    object.mModel = uint8_t(mfLoad(file).mIndex);
    mfDraw();
    EXPECT_EQ(mRenderer.mNumRendElements, 2);
}

TEST_F(SkeletalDrawing, ACoarserModelLendsItsSurfaceWhateverItsBonesAndIndex) {
    // The base model gets an index that an object can name; its levels of detail do not.
    CModel::mfFindName("m0.lmd");
    // An object names its model in one byte; these names use up such indices, so the coarser
    // models lie beyond 255.
    for (int i = 0; i < 256; i++) CModel::mfFindName(std::to_string(i).c_str());
    SSkeletalFile stump = JointedPole(SSkeletalFile::ESeam::Weighted, 3);
    host::SaveFile("Models/m0_1.lmd", stump.Build());
    stump.bones.resize(1);
    stump.joints.clear();
    host::SaveFile("Models/m0_2.lmd", stump.Build());

    CCObject& object = mfPlace(mfLoad(), 2);
    EXPECT_EQ(mfDraw()[1].mfNumTris(), 8);
    object.mOrigin.x = 300;
    // Three sides of two triangles. Vertex 3 opens the upper ring of such a tube and lies at the
    // bent end, so the base model's animation poses the coarser mesh.
    EXPECT_EQ(mfDraw()[1].mfNumTris(), 6);
    EXPECT_THAT(mRenderer.mBatches[1].mfWorldPosition(3), IsAt(308, -40, 40));
    object.mOrigin.x = 3000;
    EXPECT_EQ(mfDraw().size(), 1u);
}

TEST_F(SkeletalDrawing, AnAttachmentFollowsItsBoneAndFlashesOnRequest) {
    SSkeletalFile gun;
    gun.effector = "steel";
    gun.AddBox(gun.AddBone("barrel", kNoParent, {0, 0, 0}), {{0, 0, 0}, {2, 2, 2}});
    gun.AddBox(gun.AddBone("flash", 0, {0, 0, 5}), {{0, 0, 0}, {2, 2, 2}});
    SAnimationFile names;
    names.aliases = {{"WeapFlash", "flash"}};
    names.zones = {{"flash", {"flash"}}};

    CCObject& object = mfPlace(mfLoad(), 2);
    object.mFlags = OF_ATTACHMENT;
    object.mAttachBone = kPoleTip;
    object.mAttachModel = int16_t(mfLoad(gun, names).mIndex);
    EXPECT_THAT(mfDrawNames(), ElementsAre("wood", "wood", "steel"));
    object.mFlags |= OF_SHOW_FLASH;
    ASSERT_EQ(mfDraw().size(), 4u);
    EXPECT_THAT(mRenderer.mBatches[3].mTransform.mOrigin, IsAt(200, -45, 40));
    // Hiding the gun's zone must not leak into the zone bytes of the object that carries it.
    EXPECT_EQ(object.mZones[0], 0);

    object.mAttachModel = object.mModel;
    EXPECT_EQ(mfDraw().size(), 4u);
    object.mAttachModel = -1;
    EXPECT_EQ(mfDraw().size(), 2u);
}

TEST_F(SkeletalDrawing, TheKeyboardMovesAViewModel) {
    CCObject& object = mfPlace(mfLoad());
    object.mFlags = OF_VIEW_MODEL;
    mVariables.mfSet("r_Custom_Offs_Viewmodel", "1");
    // The offset lasts from frame to frame: '6' lowers it by 1, '7' changes nothing and '5' brings
    // it back to 0. A key that was used is cleared, while '7' stays in gKey.
    for (const auto& [key, height] : {std::pair{'6', -1}, {'7', -1}, {'5', 0}}) {
        mRenderer.mfLock(0, 0, 0, 0);
        gKey = key;
        mRenderer.mfRenderFrame(mView.mfPrepare(0));
        EXPECT_THAT(mRenderer.mBatches[0].mTransform.mOrigin, IsAt(200, 0, height));
        EXPECT_EQ(gKey, key == '7' ? key : 0);
    }
    mVariables.mfSet("r_Hand", "0");
    EXPECT_THAT(mfDraw(), IsEmpty());
}

TEST_F(SkeletalDrawing, ACrowdFillsThePoolAndAllocatesNothing) {
    CRModelMotion& pole = mfLoad();
    for (int i = 0; i < 200; i++) mfPlace(pole, i % 3);
    mRenderer.mRecording = false;
    const size_t requests = mMemory.mfRequests();
    for (CCObject& object : mView.mObjects) pole.mfUpdateAnim(&object.mAnimState, &object, 1);
    mfDraw(1);
    EXPECT_EQ(mMemory.mfRequests(), requests);
    // Each pole takes three elements, one for each bone, so 200 poles would need 600. Just 170
    // poles get a place, and each of those draws two meshes of 8 triangles, or 24 indices.
    EXPECT_EQ(gNumMotionElems, 510);
    EXPECT_EQ(gNumBspOccludedModels, 200);
    EXPECT_EQ(gNumRendBones, 2 * 170);
    EXPECT_EQ(gNumModelIndices, 2 * 170 * 24);
}

using SkeletalQueries = CSkeletalTest;

TEST_F(SkeletalQueries, ATraceFindsTheNearestPosedBone) {
    CRModelMotion& pole = mfLoad();
    SAnimState state{};
    Play(pole, state, "bend", 2, 2);
    SPlacement placement{};
    placement.mOrigin = {100, 0, 0};
    placement.mAngles = {0, 90, 0};  // The top now points along +x.

    const Vec3 point(0, 0, 0);
    Vec3 start(200, 0, 36), end(0, 0, 36);
    STraceRequest request{};
    request.mMins = request.mMaxs = &point;
    request.mStart = &start;
    request.mEnd = &end;
    STraceResult hit{};
    ASSERT_EQ(pole.mfTraceBones(&state, &hit, &request, &placement), 1);
    EXPECT_EQ(hit.mBone, kPoleTop);
    // The top's far end is at 100 + 40 = 140, so the ray covers 60 of its 200 units before the
    // hit.
    EXPECT_NEAR(hit.mFraction, 0.3f, 1e-5f);
    EXPECT_THAT(hit.mEndPos, IsAt(140, 0, 36));
    EXPECT_THAT(hit.mNormal, IsAt(1, 0, 0));

    std::swap(start, end);
    pole.mfTraceBones(&state, &hit, &request, &placement);
    EXPECT_EQ(hit.mBone, kPoleFoot);
    start.z = end.z = 60;
    EXPECT_EQ(pole.mfTraceBones(&state, &hit, &request, &placement), 0);
    EXPECT_EQ(hit.mBone, -1);
}

TEST_F(SkeletalQueries, ZonesTakeDamage) {
    SAnimationFile moves = PoleMoves();
    moves.zones[1].bones = {"top"};
    moves.zones.resize(MAX_DAMAGE_ZONES + 2);
    CRModelMotion& pole = mfLoad(JointedPole(), moves);
    EXPECT_EQ(pole.mfGetZoneType(kPoleFoot), EZT_Leg);
    EXPECT_EQ(pole.mfGetZoneFactor(kPoleFoot), 1);
    EXPECT_EQ(pole.mfGetZoneFactor(kPoleTop), 2.5f);

    SDamageState state{};
    state.mResult = 7;
    for (int bone : {-1, int(kPoleTip), 3}) {
        EXPECT_EQ(pole.mfGetBoneZone(bone), -1);
        EXPECT_EQ(pole.mfGetZoneType(bone), -1);
        EXPECT_EQ(pole.mfAddDamage(&state, 1, bone, 0, 100), -1);
    }
    // The level changes at totals of 30 and 50, and the total stays within 0 and 100: 50 + 70 ends
    // at 100, and 100 - 110 at 0. The top's factor of 2.5 is not applied.
    const float steps[][3] = {{29.5f, 29.5f, 0}, {0.5f, 30, 1}, {19.5f, 49.5f, 1},
                              {0.5f, 50, 2},     {70, 100, 2},  {-110, 0, 0}};
    for (const auto& [amount, total, level] : steps) {
        EXPECT_EQ(pole.mfAddDamage(&state, amount, kPoleTop, 0, 100), 7);
        EXPECT_EQ(state.mZones[1].mDamage, total);
        EXPECT_EQ(state.mLevels[1], level);
    }
    EXPECT_EQ(pole.mfAddDamageAll(&state, 40, 0, 100), 0);
    EXPECT_THAT(state.mLevels, Each(DAMAGE_MEDIUM));
    EXPECT_EQ(state.mResult, 7);
}
