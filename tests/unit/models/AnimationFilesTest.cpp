/*
 * Loads animations into one set for a jointed pole, either from script text through mfCompile or
 * from packed records through mfRead, and checks the tracks, parameters, aliases and log lines
 * that come out. Both ways reset the set, the model's aliases and the log first, so a test can
 * load repeatedly and count from zero. Faulty input is built by adding one fault to a sound script
 * or file, which shows how much of the rest survives.
 */
#include "tests/unit/models/SkeletalFixture.h"

using namespace content;
using namespace testing;

class AnimationFiles : public CSkeletalTest {
public:
    AnimationFiles() {
        SSkeletalFile file = JointedPole();
        // Positions in scripts and records are multiplied by this, so a record's 5 becomes 10 in
        // the loaded key.
        file.scale = 2;
        // Scripts find this bone as 'top': letter case and the part from the plus sign on do not
        // matter for the lookup, while messages give the name in full.
        file.bones[kPoleTop].name = "Top+left";
        file.bones[kPoleTop].effectors = {"paint", "rust", "moss"};
        mModel = &mfLoad(file, {});
    }

    bool mfCompile(const std::string& statements, const std::string& head = ".StartScript\n") {
        mfReset();
        // The joined string lives until this statement ends, which covers the whole compile; a
        // pointer into it that outlived the call would dangle.
        return mSet.mfCompileScript((head + statements).data(), *mModel);
    }
    bool mfRead(const Members& members) {
        mfReset();
        const std::string path = "Models/" + mfNewName() + ".lma";
        host::SaveFile(path, PackMembers(members));
        return mSet.mfLoad(path.c_str(), *mModel);
    }
    // Needs at least one loaded action, as it indexes the first without a check.
    const TArray<SMAKeyFrame>& mfKeysOfTop() { return mSet.mActions[0].mBones[kPoleTop].mKeys; }

    // Aliases and groups land in the model and not in the set, so both must be emptied; otherwise
    // the second load of a test would find the groups of the first.
    void mfReset() {
        mLog.mfClear();
        mSet.mActions.Free();
        mModel->mAliases.Free();
        mModel->mAliasGroups.Free();
    }

    CRModelMotion* mModel;
    CMAnimation mSet;
};

static auto IsKey(int number, Vec3 angles, Vec3 position, uint32_t flags) {
    // FieldsAre matches by position, so this depends on a key having exactly these four fields in
    // this order.
    return FieldsAre(number, IsAt(angles), IsAt(position), flags);
}

TEST_F(AnimationFiles, AScriptAndItsCompiledFormGiveTheSameRecords) {
    const auto check = [&] {
        EXPECT_EQ(mLog.mfProblems(), "");
        // Script axes are turned and then scaled: Trans (4 5 6) becomes (-6, -4, 5) and, times 2,
        // (-12, -8, 10). Rot (1 2 3) changes the sign of its first and last angle.
        const auto first = IsKey(1, {-1, 2, -3}, {-12, -8, 10}, KF_DEFINED);
        // Key 4 names just RotX and TransY; its other values come from key 1.
        const auto last = IsKey(4, {-30, 2, -3}, {-12, -8, 2}, KF_DEFINED | KF_DISABLED);
        // Keys 1 and 4 give six entries, 0 to 5: the one before the first key stays undefined,
        // gaps repeat the key before them, and one more entry follows the highest key.
        EXPECT_THAT(std::vector(mfKeysOfTop().begin(), mfKeysOfTop().end()),
                    ElementsAre(IsKey(0, {0, 0, 0}, {0, 0, 0}, 0), first, first, first, last, last));

        SMAAction& action = mSet.mActions[0];
        EXPECT_EQ(action.mfFindParam("frametime")->mfAsFloat(), 0.25f);
        EXPECT_EQ(action.mfFindParam("Steps")->mDefault, -3);
        // For a text parameter the default holds the address of the text, hence the cast.
        EXPECT_STREQ(reinterpret_cast<const char*>(action.mfFindParam("Sound")->mDefault), "creak");
        EXPECT_EQ(mModel->mfGetAliasBone("knee"), kPoleTop);
        ASSERT_EQ(mModel->mAliasGroups.Num(), 1);
        const SMAAliasGroup& zone = mModel->mAliasGroups[0];
        EXPECT_THAT(zone, FieldsAre(StrEq("upper"), _, 1.5f, EZT_Hand));
        EXPECT_THAT(std::vector(zone.mBones.begin(), zone.mBones.end()), ElementsAre(kPoleTop, kPoleTip));
    };

    // The two Input blocks add up in one action. Reading ends at .EndScript, so the unclosed
    // action behind it neither counts nor fails the compile.
    ASSERT_TRUE(mfCompile(R"(Version = 1.0
        .Action 'nod' {
            Input { Var 'FrameTime' = 0.25  Var 'Steps' = -3 }  Input { Var 'Sound' = "creak" }
            Bone 'top' {
                KeyFrame '1' { Rot (1 2 3)  Trans (4 5 6) }
                KeyFrame '4' { RotX = 30  TransY = 1  Disable }
            }
        }
        Aliases { Alias 'Knee' = top  Group { Alias = upper Bone = top Bone = tip TakeDamage = 1.5 Type = Hands } }
        .EndScript .Action 'after the end' { })"));
    EXPECT_EQ(mSet.mActions.Num(), 1);
    check();

    SAnimationFile file;
    SAnimationFile::SAction& nod = file.AddAction("nod", 0.25f);
    nod.params.insert(nod.params.end(), {{"Steps", -3}, {"Sound", "creak"}});
    // Records hold complete keys with the axes already turned but not yet scaled. Key 4 stands
    // before key 1 because the order of the records must not matter.
    nod.tracks = {{"top", {{4, {-30, 2, -3}, {-6, -4, 1}, file.kHidden}, {1, {-1, 2, -3}, {-6, -4, 5}}}}};
    file.aliases = {{"Knee", "top"}};
    file.zones = {{"upper", {"top", "tip"}, 1.5f, "Hands"}};
    ASSERT_TRUE(mfRead(file.ToMembers()));
    check();
}

TEST_F(AnimationFiles, KeysCarryTheirValuesOn) {
    // The second block for the same bone starts its track afresh, so RotY = 9 is lost.
    mfCompile(R"(.Action 'a' { Bone 'top' { KeyFrame '0' { RotY = 9 } } Bone 'top' {
        KeyFrame '0' { RotZ = 5 TransX = 1 Spline = on Smooth = yes Disable EffectorNum = 1 }
        KeyFrame '0' { RotY = 7 }
        KeyFrame '1' { TransZ = 2 Spline = off Enable EffectorName = MOSS }
        KeyFrame '010' { Nonsense
                         RotY = 99 } } })");
    EXPECT_THAT(mLog.mfAtLevel(LOG_SUMMARY), ElementsAre("Duplicate KeyFrame 0 for bone 'Top+left'"));
    // '010' is read as octal, so the highest key is 8 and the table has 8 + 2 entries.
    ASSERT_EQ(mfKeysOfTop().Num(), 10);
    // The repeated key 0 is reported and leaves entry 0 as it was, yet its RotY = 7 carries on
    // into key 1.
    EXPECT_THAT(mfKeysOfTop()[0], IsKey(0, {0, 0, -5}, {0, -2, 0}, 0xf01));
    EXPECT_THAT(mfKeysOfTop()[1], IsKey(1, {0, 7, -5}, {-4, -2, 0}, 0x603));
    // The unknown word ends key 8 before RotY = 99 is reached, so it keeps what key 1 passed on.
    EXPECT_THAT(mfKeysOfTop()[8], IsKey(8, {0, 7, -5}, {-4, -2, 0}, 0x603));
}

TEST_F(AnimationFiles, TheSpellingOfAVarGivesItsKind) {
    mfCompile(
        R"(.Action 'a' { Input { Var 'a' = 3 Var 'b' = 3.0 Var 'c' = 0x1F Var 'd' (1e5 speed) Var 'e' () Var 'f' = " } })");
    const TArray<SMAParam>& params = mSet.mActions[0].mParams;
    ASSERT_EQ(params.Num(), 6);
    EXPECT_EQ(params[0].mDefault, 3);
    EXPECT_EQ(params[1].mfAsFloat(), 3);
    EXPECT_EQ(params[2].mDefault, 31);
    // Without a decimal point the value is read as an integer, which stops at the e of 1e5 and
    // leaves 1. The second word in the parentheses replaces the tag, which is otherwise the
    // variable's own name.
    EXPECT_EQ(params[3].mDefault, 1);
    EXPECT_STREQ(params[2].mTag, "c");
    EXPECT_STREQ(params[3].mTag, "speed");
    EXPECT_EQ(params[4].mDefault, 0);
    // A quote that is never closed gives an empty text.
    EXPECT_STREQ(params[5].mText.get(), "");
}

TEST_F(AnimationFiles, AScriptRunsFromItsStartMarkToAWrongVersion) {
    // With no start mark nothing is read, not even the wrong version, and that counts as success.
    EXPECT_TRUE(mfCompile(".Action 'a' { } Version = 2.0", ""));
    EXPECT_EQ(mSet.mActions.Num(), 0);
    EXPECT_FALSE(mfCompile("Nonsense\n.Action 'a' { } Version = 2.0 .Action 'b' { }"));
    // The wrong version fails the compile at the point where it stands: action a, read before it,
    // stays, and b is not reached.
    EXPECT_EQ(mSet.mActions.Num(), 1);
    EXPECT_TRUE(mLog.mfContains("Anim Script version (2.000000) must be 1.000000\n"));
}

TEST_F(AnimationFiles, FaultsInAnActionAreReportedAndSkipped) {
    const std::pair<std::string, const char*> cases[] = {
        {"Bone 'wing' { }", "Bone <wing> not found (Model: m0.lmd, Action: a)\n"},
        {"Bone { }", "Missing Bone name"},
        {"Input", "Missing Input block"},
        {"Input { Var = 1 }", "Missing Var name"},
        {"Bone 'top' { KeyFrame '-1' { } }", "Bad KeyFrame -1"},
        {"Bone 'top' { KeyFrame '2147483647' { } }", "Bad KeyFrame 2147483647"},
        {"Bone 'top' { KeyFrame '0' { Rot } }", "Missing Rot argument"},
        {"Bone 'top' { KeyFrame '0' { EffectorNum } }",
         "Missing EffectorNum argument for animation script\n"},
        {"Bone 'top' { KeyFrame '0' { EffectorName } }",
         "Missing EffectorName argument for bone 'Top+left' in animation script\n"},
        {"Bone 'top' { KeyFrame '0' { EffectorName = gold } }",
         "Can't find Effector 'gold' for bone 'Top+left' in animation script\n"},
    };
    for (const auto& [statement, message] : cases) {
        // The sound block for 'foot' follows each fault; finding a root track shows that the
        // reader picked up again at the right word and did not swallow what came next.
        EXPECT_TRUE(mfCompile(".Action 'a' { " + statement + " Bone 'foot' { KeyFrame '0' { } } }"));
        EXPECT_EQ(mLog.mfCount(message), 1) << statement;
        EXPECT_NE(mSet.mActions[0].mfRootTrack(), nullptr) << statement;
    }
}

TEST_F(AnimationFiles, AFaultyAliasEndsItsBlockButAFaultyGroupOnlyItself) {
    const struct {
        std::string statement;
        const char* message;
        // Groups left after the sound one that the test appends: 0 if the fault ended the whole
        // block, 1 if just the faulty group was dropped, 2 if that group was kept despite the
        // warning.
        int numZones;
    } cases[] = {
        {"Alias 'x'", "Missing alias parameters in script for model <m0.lmd>\n", 0},
        {"Alias 'x' = wing", "Can't find bone 'wing' for alias 'x' (Model: 'm0.lmd')\n", 0},
        {"Group", "Missing Group parameters in script for model <m0.lmd>\n", 0},
        {"Group { Bone = wing }", "Can't find bone 'wing'(Model: 'm0.lmd')\n", 1},
        {"Group { Alias }", "Missing 'alias name' parameters", 1},
        {"Group { Bone }", "Missing 'bone name' parameters", 1},
        {"Group { TakeDamage }", "Missing 'TakeDamage' parameters", 1},
        {"Group { Type () }", "Missing 'Type' parameters", 1},
        {"Group { Bone = top Nonsense }", "Found token", 2},
    };
    for (const auto& fault : cases) {
        mfCompile("Aliases { " + fault.statement + " Group { Type = Bodyguard } }");
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith(fault.message)));
        ASSERT_EQ(mModel->mAliasGroups.Num(), fault.numZones) << fault.statement;
        // The sound group comes last, and its type name Bodyguard gives EZT_Other without a
        // warning of its own.
        if (fault.numZones > 0) EXPECT_EQ(mModel->mAliasGroups.Last().mType, EZT_Other);
    }
}

TEST_F(AnimationFiles, AFewBytesCannotAskForAllMemory) {
    std::string script;
    // About fifty characters ask for more than 32767 keys, so a hundred such actions, some 5 kB of
    // text, would need over three million.
    for (int i = 0; i < 100; i++) script += ".Action 'a' { Bone 'top' { KeyFrame '32767' { } } }";
    EXPECT_FALSE(mfCompile(script));
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith("Too many key frames")));
}

TEST_F(AnimationFiles, AMalformedMemberStopsTheLoad) {
    const std::pair<const char*, const char*> cases[] = {{"MAHeader", "LMA file <"},
                                                         {"MAActions", "size of Actions"},
                                                         {"MABones", "size of Bones"},
                                                         {"MAKeyFrames", "size of Key Frames"},
                                                         {"MABoneNames", "size of Bone Names"},
                                                         {"MAParams", "size of Params"},
                                                         {"MAAliases", "size of Aliases"},
                                                         {"MAAliasGroups", "size of AliasGroups"}};
    for (const auto& [member, message] : cases) {
        Members members = PoleMoves().ToMembers();
        // One byte too many makes the size differ from a whole number of records.
        members[member].push_back(0);
        EXPECT_FALSE(mfRead(members));
        EXPECT_EQ(mSet.mActions.Num(), 0);
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith(std::string("Incorrect ") + message)));
    }
}

TEST_F(AnimationFiles, ARecordThatPointsOutsideTheFileIsSkipped) {
    const struct {
        const char* member;
        size_t offset;
        uint32_t word;
        const char* message;
    } cases[] = {
        {"MAActions", 32, 0x0001'0002, "Incorrect Bones"},
        {"MAActions", 36, 0xffff'0001, "Incorrect Params"},
        {"MABones", 0, 0x0003'0009, "Incorrect Bones"},
        {"MABones", 2, 0x0000'0099, "Incorrect Key Frames"},
        {"MAKeyFrames", 8, 0x7fc0'0000, "Incorrect Key Frames"},
        {"MAKeyFrames", 0, 0xffff, "Bad KeyFrame -1"},
        {"MAKeyFrames", 0, 1, "Duplicate KeyFrame 1"},
        {"MAParams", 36, 5, "Incorrect Params"},
        {"MAParams", 32, 3, "Incorrect Params"},
        {"MAAliases", 0, 9, "Incorrect Aliases"},
        {"MAAliasGroups", 64, 9, "Incorrect AliasGroups"},
    };
    for (const auto& damage : cases) {
        Members members = PoleMoves().ToMembers();
        // The patch overwrites four bytes, which can span two 16-bit fields. A low half of 0xffff
        // reads as key -1, and 0x7fc00000 is the bit pattern of a float that is not a number.
        PatchU32(members[damage.member], damage.offset, damage.word);
        EXPECT_TRUE(mfRead(members));
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith(damage.message))) << damage.member;
        // The second action must come through whole, whatever record was damaged.
        EXPECT_EQ(mSet.mActions[1].mfNumKeys(), 5);
    }
}
