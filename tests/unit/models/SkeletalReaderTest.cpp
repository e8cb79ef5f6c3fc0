/*
 * Writes model files, some of them damaged on purpose, loads them and checks what the reader makes
 * of them or how it complains. A case usually starts from JointedPole, changes the description or
 * the packed members, and hands it to mfLoad, which uses a new file name and clears the log, so
 * the warnings belong to that one load. Later cases turn to the list file that links a model to
 * its animations, then to reloading, freeing and refused allocations.
 */
#include "content/ZipWriter.h"
#include "effectors/EffectorStore.h"
#include "foundation/VectorMath.h"
#include "foundation/resources/DataPack.h"
#include "foundation/resources/ResFile.h"
#include "tests/unit/models/SkeletalFixture.h"

using namespace content;
using namespace testing;

using SkeletalReader = CSkeletalTest;

static void sPatchI16(Bytes& member, size_t offset, int value) {
    member[offset] = uint8_t(value);
    member[offset + 1] = uint8_t(value >> 8);
}

TEST_F(SkeletalReader, TheThreeBoneLayoutsGiveOneScaledSkeleton) {
    using enum SSkeletalFile::ELayout;
    SSkeletalFile file = JointedPole();
    file.scale = 2;
    file.bones[kPoleTop].angles = {0, 0, 90};
    file.bones[kPoleTop].effectors = {"paint", "rust"};
    for (const auto layout : {Plain, WithEffectors, Wide}) {
        file.layout = layout;
        CRModelMotion& model = mfLoad(file);
        ASSERT_TRUE(model.mLoaded);
        EXPECT_EQ(mLog.mfProblems(), "");

        SAnimState state{};
        Vec3 frame[4];
        ASSERT_EQ(model.mfGetBoneAxes(&state, "tip", frame), 1);
        // The top is rolled by 90 degrees, so the tip goes 2 * 40 along -y from a joint at height
        // 2 * 40. The axes keep unit length: the scale acts on positions alone.
        EXPECT_THAT(frame, ElementsAre(IsAt(0, -80, 80), IsAt(1, 0, 0), IsAt(0, 0, 1), IsAt(0, -1, 0)));
        EXPECT_THAT(model.mMins, IsAt(-16, -80, 0));
        EXPECT_THAT(model.mMaxs, IsAt(16, 16, 96));
        // Plain has no place for a bone's own effectors, so the bone counts none and wears the
        // model's "wood".
        EXPECT_EQ(model.mfGetBoneValue(kPoleTop), layout == Plain ? 0 : 2);
        EXPECT_STREQ(model.mBones[kPoleTop].mEffector->mName, layout == Plain ? "wood" : "paint");
    }
}

// From raw numbers, since the writer undoes what the reader does.
TEST_F(SkeletalReader, TurnsTheFilesNumbersIntoModelAxes) {
    Members members = JointedPole().ToMembers();
    const auto overwrite = [&](const char* member, size_t offset, std::vector<float> values) {
        std::ranges::copy(CByteWriter().Floats(values).Data(), members[member].begin() + offset);
    };
    // A scale of 0 is read as 1.
    overwrite("MModelInfo", 160, {0});
    overwrite("MVertexes", 0, {1, 2, 3, 0, 0, 1});
    overwrite("MTexCoords", 0, {0.25f, 0.25f});
    overwrite("MBones", 64, {1, 1, 1});
    overwrite("MBones", 112, {-8192, 0, 0, 5, 0, 0});
    overwrite("MBones", 292 + 112, {-8193, 0, 0, 5, 0, 0});
    // The last row of this matrix, (4, 5, 6), is added to the (1, 1, 1) written above, and the sum
    // changes sign: (-5, -6, -7).
    overwrite("MBones", 220, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1});

    CRModelMotion& model = mfLoad(members);
    EXPECT_EQ(model.mScale, 1);
    EXPECT_THAT(model.mVerts[0].mPosition, IsAt(-1, -2, -3));
    EXPECT_THAT(model.mVerts[0].mNormal, IsAt(0, 0, -1));
    EXPECT_THAT(model.mSt[0], FieldsAre(0.25f, 0.75f));
    EXPECT_THAT(model.mBones[0].mPosition, IsAt(-5, -6, -7));
    EXPECT_THAT(model.mBones[0].mAngles, IsAt(0, 0, -90));

    Vec3 box[2];
    model.mfGetBoneBox(0, &box[0], &box[1]);
    // Changing the sign swaps the ends of the box: the upper end 5 becomes the lower -5, and -8192
    // becomes the upper 8192. The next bone, one unit beyond that, is given an empty box.
    EXPECT_THAT(box, ElementsAre(IsAt(-5, 0, 0), IsAt(8192, 0, 0)));
    model.mfGetBoneBox(1, &box[0], &box[1]);
    EXPECT_THAT(box, Each(IsAt(0, 0, 0)));
}

TEST_F(SkeletalReader, TheOrderCodeSequencesTheTurnsAndSwitchesThePosition) {
    // The low three bits of the code choose the order, and 0 and 7 make no turn at all. Bit 3 adds
    // the bone's position, here 40 up. Code 10 is 2 + 8: it turns about z, then y, then x, and
    // then raises the result by 40.
    constexpr const char* kOrders[] = {"", "yzx", "xyz", "zxy", "xzy", "yxz", "zyx", ""};
    SSkeletalFile file = JointedPole();
    file.bones[kPoleTop].angles = {20, 50, 70};
    for (int code = 0; code < 16; code++) {
        file.bones[kPoleTop].orderCode = code;
        // The turn named last is the first to act on a point.
        Vec3 tip(0, 0, 40);
        const std::string order = kOrders[code % 8];
        for (auto axis = order.rbegin(); axis != order.rend(); ++axis)
            RotatePointAboutAxis(tip, Vec3(*axis == 'x', *axis == 'y', *axis == 'z'), tip,
                                 *axis == 'y'   ? 20
                                 : *axis == 'z' ? 50
                                                : 70);
        EXPECT_THAT(mfLoad(file).mBones[kPoleTip].mMatrix.mOrigin, IsAt(tip + Vec3(0, 0, code & 8 ? 40 : 0)))
            << code;
    }
}

TEST_F(SkeletalReader, RefusesAMemberOfTheWrongSize) {
    const std::pair<const char*, std::string> cases[] = {{"MVertexes", "Vertexes"},
                                                         {"MTexCoords", "TexCoords"},
                                                         {"MBones", "Bones"},
                                                         {"MFaces", "Faces"},
                                                         {"MBoneEffectors", "Bone Effectors"},
                                                         {"MNameEffectors", "Bone Effector Names"},
                                                         {"MChilds", "Childs"},
                                                         {"MParents", "Parents"},
                                                         {"MWeights", "Weights"},
                                                         {"MJoints", "Joints"},
                                                         {"MRendCmds", "RendCmds"},
                                                         {"MDepends", "Depends"},
                                                         {"MModelInfo", ""}};
    SSkeletalFile file = JointedPole();
    // The shared seam and the effectors give their members some content, so that pop_back finds a
    // byte to remove; on an empty member it would be undefined.
    file.Stitch(kPoleTop, SSkeletalFile::ESeam::Shared);
    file.bones[0].effectors = {"paint"};
    for (const auto& [member, kind] : cases) {
        Members members = file.ToMembers();
        members[member].pop_back();
        CRModelMotion& model = mfLoad(members);
        EXPECT_FALSE(model.mLoaded);
        EXPECT_EQ(model.mfGetNumBones(), 0);
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(kind.empty() ? "Incorrect LMD file <" + mName + ".lmd>"
                                                                : "Incorrect size of " + kind + " in file <" +
                                                                      mName + ".lmd>\n"));
    }
}

TEST_F(SkeletalReader, ChecksEveryIndex) {
    // Damage to the structure refuses the whole model. A bad face, weight, joint, dependency or
    // command is reported once, and the model still loads and draws. An index is bad from the
    // count upwards, so 3 fails for three bones.
    const struct {
        const char* member;
        size_t offset;
        int value;
        std::string kind;
        bool loads;
    } cases[] = {
        {"MModelInfo", 64, 2, "LMD file", false},
        {"MModelInfo", 156, 3, "Childs", false},  // the root
        {"MChilds", 4, 0, "Childs", false},       // a cycle
        {"MChilds", 2, 3, "Childs", false},
        {"MBones", 206, 17, "Bones", false},  // the vertex count
        {"MBones", 194, -1, "Bones", false},  // the first face
        {"MBones", 288, 1, "Bones", false},   // the first effector
        {"MBoneEffectors", 0, 7, "Bone Effectors", false},
        {"MVertexes", 2, 0x7fc0, "Vertexes", false},  // NaN
        {"MFaces", 0, 8, "Faces", true},              // another bone's vertex
        {"MFaces", 6, 999, "Faces", true},
        {"MWeights", 0, 8, "Joints", true},
        {"MJoints", 12, 0x0900, "Joints", true},
        {"MJoints", 18, 99, "Joints", true},
        {"MDepends", 0, 5, "Depends", true},
        {"MDepends", 2, -1, "Depends", true},
        {"MRendCmds", 0, 99, "RendCmds", true},
        {"MRendCmds", 4, 8, "RendCmds", true},
    };
    SSkeletalFile file = JointedPole();
    file.Stitch(kPoleTop, SSkeletalFile::ESeam::Shared);
    file.bones[0].effectors = {"paint", "rust"};
    for (const auto& damage : cases) {
        SCOPED_TRACE(Message() << damage.member << " at " << damage.offset);
        // Command lists are checked in the mode that draws them, so their cases load under "0" and
        // the others under "1".
        mVariables.mfSet("r_MotModelRenderType", damage.kind == "RendCmds" ? "0" : "1");
        Members members = file.ToMembers();
        // Two bytes are enough for the NaN as well: they are the upper half of a little-endian
        // float, and 0x7fc0 there makes it NaN whatever the lower half holds.
        sPatchI16(members[damage.member], damage.offset, damage.value);
        const CRModelMotion& model = mfLoad(members);
        EXPECT_EQ(model.mLoaded, damage.loads);
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith("Incorrect " + damage.kind)));

        mView.mfClear();
        mView.mfAddObject({{200, 0, 0}}, model.mIndex);
        EXPECT_EQ(mfDraw().empty(), !damage.loads);
    }
}

TEST_F(SkeletalReader, ReportsEachUselessJointOnce) {
    SSkeletalFile file = JointedPole();
    const std::vector<SSkeletalFile::SWeight> some{{0, 0.5f}};
    // Each half of a joint names a bone, says whether it is the child, and lists its weights. In
    // turn: two children, no child, one bone twice, no weights at all, which is reported for the
    // child, and none for the parent.
    file.joints = {{{{0, true, some}, {1, true, some}}},
                   {{{0, false, some}, {1, false, some}}},
                   {{{1, false, some}, {1, true, some}}},
                   {{{1, true, {}}, {0, false, {}}}},
                   {{{0, false, {}}, {1, true, some}}}};
    const CRModelMotion& model = mfLoad(file);
    EXPECT_THAT(mLog.mfAtLevel(LOG_SKELETON),
                ElementsAre("Joint 0 ('foot'<->'top') has two childs (model: m0.lmd)\n",
                            "Joint 1 ('foot'<->'top') is empty (model: m0.lmd)\n",
                            "Joint 2 has two the same bones 'top' (model: m0.lmd)\n",
                            "Child 'top' hasn't weighted vertexes with parent 'foot' (model: m0.lmd)\n",
                            "Parent 'foot' hasn't weighted vertexes with child 'top' (model: m0.lmd)\n"));
    EXPECT_EQ(model.mBones[kPoleFoot].mSkinLinks.Num(), 0);
    EXPECT_EQ(model.mBones[kPoleTop].mSkinLinks.Num(), 1);
}

TEST_F(SkeletalReader, BonesPastTheLimitAreCutEvenWhereTheyAreNamed) {
    SSkeletalFile file = JointedPole();
    while (file.bones.size() < MAX_BONES) file.AddBone("filler", 0, {});
    // The pole's bones and the fillers take the indices up to MAX_BONES - 1, so "last" is the
    // first that does not fit. A mesh, two seams, an action, an alias and a zone then refer to it,
    // and these references must be dropped along with the bone.
    const int last = file.AddBone("last", kPoleTop, {0, 0, 40});
    file.AddTube(last, {{{0, 0, 0}, 8}, {{0, 0, 9}, 8}}, 4);
    file.Stitch(last);
    file.Stitch(last, SSkeletalFile::ESeam::Shared);
    SAnimationFile moves = PoleMoves();
    moves.actions[0].Turn("last", {{1, 2, 3}});
    moves.aliases.push_back({"Last", "last"});
    moves.zones[0].bones.push_back("last");

    CRModelMotion& model = mfLoad(file, moves);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Model 'm0.lmd' has to many bones\n"));
    EXPECT_EQ(model.mfGetNumBones(), MAX_BONES);
    EXPECT_EQ(model.mfGetAliasBone("Last"), -1);
    Play(model, mView.mfAddObject({{200, 0, 0}}, model.mIndex).mAnimState, "bend", 0, 0);
    ASSERT_EQ(mfDraw().size(), 2u);
    EXPECT_THAT(mRenderer.mBatches[1].mPositions[4], IsAt(8, 0, 40));
}

TEST_F(SkeletalReader, OnlyARigidBoneMayOutgrowTheScratchVertices) {
    SSkeletalFile file = JointedPole();
    // A jointed bone is deformed through a buffer of MAX_MODEL_VERTS, so one vertex more refuses
    // the model. Without joints the bone needs no such buffer, and the same file loads.
    file.bones[kPoleTop].vertices.resize(MAX_MODEL_VERTS + 1, {{0, 0, 0}, {0, 0, 1}});
    EXPECT_FALSE(mfLoad(file).mLoaded);
    EXPECT_TRUE(mLog.mfContains("too many vertices"));

    // The render buffer has no room for it either: the other bone is still drawn.
    file.joints.clear();
    mView.mfAddObject({{200, 0, 0}}, mfLoad(file).mIndex);
    EXPECT_EQ(mfDraw().size(), 1u);
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("verts > MAX")));
}

TEST_F(SkeletalReader, TheListFindsCompiledFilesThenScriptsAndSharesThem) {
    const auto load = [&](const std::string& list) -> CRModelMotion& {
        const std::string name = "v1.0/" + mfNewName();
        host::SaveFile("Models/" + name + ".lmd", JointedPole().Build());
        host::SaveFile("Models/" + name + ".txt", list);
        return mfModel(name);
    };
    const std::string script = ".StartScript .Action 'scripted' { } Aliases { Alias 'Base' = foot }";
    host::SaveFile("Models/v1.0/both.lma", PoleMoves().Build());
    host::SaveFile("Models/v1.0/both.lms", script);
    host::SaveFile("Models/v1.0/text.lms", script);

    // An unknown word is skipped, the keyword may be in other letters and the later FileAnim wins.
    // "bend" comes from the compiled both.lma, which is preferred to the script beside it.
    CRModelMotion& first = load("Nonsense\nFileAnim = text\nfileanim = both\nFileAlias = text");
    EXPECT_STREQ(first.mAnim->mActions[0].mName, "bend");
    EXPECT_EQ(first.mfGetAliasBone("knee"), kPoleTop);
    // The list names "text" twice, but it is read and counted once.
    EXPECT_EQ(gAnimations.Num(), 2);

    CRModelMotion& second = load("FileAnim = BOTH FileAlias = text");
    // A name in capitals finds the animation that is already loaded, so both models point to one.
    EXPECT_EQ(second.mAnim, first.mAnim);
    EXPECT_EQ(second.mfGetAliasBone("knee"), -1);
    EXPECT_EQ(second.mfGetAliasBone("base"), kPoleFoot);

    // No compiled file of that name exists, so the script text.lms takes its place.
    EXPECT_STREQ(load("FileAnim = text.lma").mAnim->mActions[0].mName, "scripted");
    EXPECT_EQ(load("FileAnim = text.lms").mAnim->mActions.Num(), 0);
    EXPECT_EQ(load("FileAnim = missing").mAnim, nullptr);
    EXPECT_EQ(mLog.mfProblems(), "");
    EXPECT_EQ(gAnimations.Num(), 4);
}

TEST_F(SkeletalReader, AModelAndItsCompiledAnimationsMayLieInThePack) {
    host::SaveFile("Lumra.lpk", CZipWriter()
                                    .Add("Models/packed.lmd", JointedPole().Build())
                                    .Add("Models/packed.lma", PoleMoves().Build())
                                    .Build());
    host::SaveFile("Models/packed.txt", "FileAnim = packed");
    MountDataPack("../Data");
    EXPECT_EQ(mfModel("packed").mfGetAliasBone("Knee"), kPoleTop);
}

TEST_F(SkeletalReader, AListThatCannotBeReadLeavesTheModelWithoutAnimations) {
    const std::string list = "FileAnim";
    for (const std::string name : {"nameless", "refused"}) {
        host::SaveFile("Models/" + name + ".lmd", JointedPole().Build());
        host::SaveFile("Models/" + name + ".txt", list);
    }
    EXPECT_TRUE(mfModel("nameless").mLoaded);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith("Bad file name after FileAnim")));

    // Refuses just the buffer for the list: its 8 characters and one more byte, so 9 in all.
    mMemory.mRefuse = [&](const auto& request) { return request.mSize == list.size() + 1; };
    EXPECT_TRUE(mfModel("refused").mLoaded);
    // Ends the refusals before the checks, whose own strings might ask for the same size.
    mMemory.mfStopFailing();
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith("Can't allocate buffer for animation script")));
}

TEST_F(SkeletalReader, AModelThatIsReadAgainKeepsItsAliasesAndZones) {
    CModel& model = mfLoad();
    CModel::mfUnloadAll();
    // The model object survives the unloading, so the reference stays good and its contents are
    // read in again.
    CModel::mfReloadAll();
    EXPECT_EQ(model.mfGetAliasBone("Knee"), kPoleTop);
    EXPECT_EQ(model.mfGetNumZones(), 2);
}

TEST_F(SkeletalReader, ClearingFreesEverything) {
    SAnimationFile moves = PoleMoves();
    moves.actions[0].params.push_back({"Sound", "creak"});
    // The effector is made before the count starts, so it is not taken for a leak of the model.
    mfEffector("wood", EET_MotionModel);
    mfForgetAllocations();
    mfLoad(JointedPole(), moves);
    CModel::mfClearAll();
    CResFile::mfClearAll();
    EXPECT_THAT(mfLeaks(), IsEmpty());
}
