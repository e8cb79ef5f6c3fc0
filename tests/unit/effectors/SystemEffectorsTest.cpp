/*
 * Compiles small scripts and checks what their system-wide blocks leave outside the effector:
 * light styles and materials at the host, and light materials, lightning, flare sets and orients
 * in shared state. Several tests compile more than once to see what a later script replaces, keeps
 * or resets. gSwapRB and gEditorMode affect compilation and are therefore set before it.
 */
#include "lumra/LightMaterial.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

using SystemEffectors = CEffectorTest;

TEST_F(SystemEffectors, TheHostGetsLightStylesAndMaterials) {
    const SEffector& ef = mfCompile(R"(
        LightStyle '0x10' { ValueString 'aaa' ValueString = mzm }
        DeclareMaterial 'Rock' { Type = stone FootSound 'l' RFootSound 'r' HitSound 'h' ExplodeSound 'x' AmbientSound 'a' }
        DeclareMaterial 'Swamp' { Type = Mud Friction = 3 }
        DeclareMaterial 'Air' {})");
    EXPECT_EQ(ef.mFlags, EF_LIGHTSTYLE | EF_MATERIALS);
    // '0x10' is read as hexadecimal, hence entry 16, and the second ValueString replaces the
    // first.
    EXPECT_EQ(mEngine.mLightStyles.mPatterns[16], "mzm");

    host::CMaterials& materials = mEngine.mMaterials;
    const SMaterial& rock = *materials.mfGet("Rock");
    std::string sounds;
    for (int handle :
         {rock.mFootSound, rock.mRFootSound, rock.mHitSound, rock.mExplodeSound, rock.mAmbientSound})
        sounds += materials.mfSoundName(handle);
    EXPECT_EQ(sounds, "lrhxa");
    const auto typeAndFriction = [&](const char* name) {
        return std::pair(materials.mfGet(name)->mType, materials.mfGet(name)->mFriction);
    };
    EXPECT_EQ(typeAndFriction("Rock"), std::pair(1, 1.0f));
    EXPECT_EQ(typeAndFriction("Swamp"), std::pair(10, 3.0f));
    EXPECT_EQ(typeAndFriction("Air"), std::pair(0, 0.0f));
}

TEST_F(SystemEffectors, LightMaterialsKeepRedFirstInBothPlugIns) {
    gSwapRB = 1;
    mfCompile(R"(
        DeclareLightMaterial 'Brass' { Front { Shininess = 1 } Both { Diffuse = Red Emission = Black Shininess = 8 } Back { Emission = Green } }
        DeclareLightMaterial 'Paper' { Side = Back })");
    const SLightMaterial& brass = *mfCompile("Params { LightMaterial 'brass' }").mLightMaterial;
    EXPECT_EQ(brass.eSide, ELS_Both);
    EXPECT_EQ(brass.mFront.mDiffuse, (SColorF{1, 0, 0, 1}));
    // Blocks apply in the order written: Both sets Shininess to 8 over the 1 from Front, and Back
    // then makes only the back's emission green.
    EXPECT_EQ(brass.mFront.mShininess, 8);
    EXPECT_EQ(brass.mFront.mEmission.g, 0);
    EXPECT_EQ(brass.mBack.mEmission.g, 1);
    EXPECT_EQ(SLightMaterial::mfGet("Paper")->eSide, ELS_Back);
}

TEST_F(SystemEffectors, EachLightningBlockStartsFromTheDefaults) {
    const SLightning& lightning = gEffectorSystem.mLightning;
    EXPECT_TRUE(mfCompile("Params { Lightning { Map 'bolt' Delay (1 3) } }").mFlags & EF_LIGHTNING);
    EXPECT_EQ(lightning.mDelay.mMax, 3);

    gEditorMode = 1;
    const SEffector& ef = mfCompile("Params { Lightning { Distance = 500 SndVolume (loud) } }");
    EXPECT_FALSE(ef.mFlags & EF_LIGHTNING);
    // The numbers went back to their defaults, Delay from 1..3 to 2..10, but the first block's map
    // name remains. A single number fills both ends, and (loud), which holds none, leaves 0.5 to
    // 1.
    EXPECT_STREQ(lightning.mMap, "bolt");
    std::vector<float> numbers;
    for (SRange range : {lightning.mDistance, lightning.mDelay, lightning.mSndDelay, lightning.mSndVolume})
        numbers.insert(numbers.end(), {range.mMin, range.mMax});
    EXPECT_THAT(numbers, ElementsAre(500, 500, 2, 10, 0.2f, 4, 0.5f, 1));
    EXPECT_EQ(gEfEditInfo[ef.mId].mLightning.mDistance.mMin, 500);
}

TEST_F(SystemEffectors, TheNewestFlareSetOfANameWins) {
    std::string many;
    for (int i = 0; i < 70; ++i) many += "Flare { Name 'old' }";
    mfCompile("SunFlares 'Sun' {" + many + "} CurFlare = sun");
    // Of 70 flares 64 are kept, and the six too many give one warning together.
    EXPECT_EQ(gCurFlare->mNumFlares, 64);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Too many flares in system Effector 'Test'\n"));

    gSwapRB = 1;
    mfCompile(
        R"(SunFlares 'SUN' { Flare { Scale } Flare { Name 'ring' Location = -1 Scale = 2 Color = Red } Flare {} }
                 CurFlare = Sun)");
    // Of three blocks two count: Scale without a value drops the first, while the empty one keeps
    // its place with no texture. Red shows up in the b channel because of gSwapRB.
    ASSERT_EQ(gCurFlare->mNumFlares, 2);
    const SFlare& flare = gCurFlare->mFlares[0];
    EXPECT_EQ(std::tuple(flare.mTexture, flare.mLocation, flare.mScale, flare.mColor.b),
              std::tuple(mfTexture("ring"), -1, 2, 1));
    EXPECT_EQ(gCurFlare->mFlares[1].mTexture, nullptr);
    // 'SUN' and 'Sun' are one name, so the set was replaced, not added.
    EXPECT_EQ(gFlareSets.Num(), 1);

    mfCompile("CurFlare = Moon");
    EXPECT_EQ(gCurFlare, nullptr);
}

TEST_F(SystemEffectors, OrientsAreNormalisedFrames) {
    mfCompile("Orient '5' { X (0 3 0) Y (0 0 2) Origin (1 2 3) } Orient '1' { Y (1 0 0) }");
    // The highest index plus one; declaring '1' after '5' does not lower it.
    EXPECT_EQ(gNumOrients, 6);
    const SOrient& orient = gOrients[5];
    // X and Y are brought to length 1, and the normal is X cross Y: (0 1 0) x (0 0 1) = (1 0 0).
    // The origin keeps its length.
    EXPECT_EQ(std::tuple(orient.mRight, orient.mUp, orient.mNormal, orient.mOffset, orient.mFlags),
              std::tuple(Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(1, 2, 3), 0));
    EXPECT_EQ(gOrients[1].mFlags, ORF_FACE_CAMERA);
}

}  // namespace
