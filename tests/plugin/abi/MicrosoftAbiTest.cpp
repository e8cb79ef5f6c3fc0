// A host built by Microsoft's compiler must find every slot where it expects it, and get its stack back.

#include <bit>
#include <bitset>
#include <cstring>

#include "lumra/BoneQueries.h"
#include "lumra/Effector.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/GlassProcedure.h"
#include "lumra/Level.h"
#include "lumra/LightMaterial.h"
#include "lumra/ParticleSpray.h"
#include "lumra/RendElement.h"
#include "lumra/SparksProcedure.h"
#include "lumra/Texture.h"
#include "lumra/WaterProcedure.h"
#include "tests/plugin/abi/Slots.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/JointedPole.h"

namespace {

// Each entry of a slot list gives a slot number, a method name and a count of argument words.
// Passing NUMBER to the list turns it into enumerators, so slots::mfOpen stands for the number
// that MicrosoftCall switches on.
#define NUMBER(slot, name, words) name = slot,
#define WORDS(slot, name, words) {slot, words},
namespace slots {
enum : int { RENDERER_SLOTS(NUMBER) DRAVIK_SLOTS(NUMBER) };
}
// Built from the same lists as the enumerators, so the two can't drift apart. mfCall looks up here
// how many words a slot takes; at() throws for a number that no list holds.
const std::map<int, size_t> kWordsOfSlot = {RENDERER_SLOTS(WORDS) DRAVIK_SLOTS(WORDS)};

#define MODEL_NUMBER(slot, name, words, result) name = slot,
#define MODEL_WORDS(slot, name, words, result) {slot, words},
namespace model_slots {
enum : int { MODEL_SLOTS(MODEL_NUMBER) LEVEL_SLOTS(MODEL_NUMBER) };
}
const std::map<int, size_t> kWordsOfModelSlot = {MODEL_SLOTS(MODEL_WORDS) LEVEL_SLOTS(MODEL_WORDS)};
namespace procedure_slot {
enum : int { PROCEDURE_SLOTS(NUMBER) };
}
const std::map<int, size_t> kWordsOfProcedureSlot = {PROCEDURE_SLOTS(WORDS)};

/// The stack words of the arguments, as the engine pushes them: a double takes two.
template <class... Arguments>
std::vector<Word> sWordsOf(Arguments... arguments) {
    std::vector<Word> words;
    // With no arguments the fold below expands to nothing and the lambda goes unused, hence the
    // attribute.
    [[maybe_unused]] const auto append = [&words](auto argument) {
        // The cast cuts an argument into whole words without converting it: 4.0f stays one word
        // with the bits of a float, and 0.5 becomes two words.
        const auto parts = std::bit_cast<std::array<Word, sizeof(argument) / sizeof(Word)>>(argument);
        words.insert(words.end(), parts.begin(), parts.end());
    };
    (append(arguments), ...);
    // The extra zero gives data() something to point at when a slot takes no arguments. It isn't
    // an argument, so mfCallProcedure subtracts one from the size.
    words.push_back(0);
    return words;
}

/// GCC keeps a pointer to a virtual function as one more than its offset in the table.
template <class Function>
int sSlotOf(Function function) {
    // The first word holds the offset plus one, the second an adjustment of `this`. For slot 3 the
    // first word is 3 * 4 + 1 = 13, and 13 / 4 drops the remainder and gives 3.
    return static_cast<int>(std::bit_cast<std::array<Word, 2>>(function)[0] / sizeof(Word));
}

// Each call wrapper checks the number of words against the slot list, checks that the stack
// pointer came back, and sets the slot's bit. The tests end by asking for all bits, so a listed
// slot that no test calls makes them fail. The bit sets must be as large as the tables, since
// set() throws for a position beyond the end.
class MicrosoftHost : public CBothTest {
protected:
    // bit_cast demands equal sizes, so each argument must be exactly one word wide: a char has to
    // go in as int{'A'}, and a double doesn't compile. The result is one word too, reinterpreted
    // as Result, which may be a pointer.
    template <class Result = int, class... Arguments>
    Result mfCall(int slot, Arguments... arguments) {
        EXPECT_EQ(sizeof...(arguments), kWordsOfSlot.at(slot)) << "slot " << slot;
        // The trailing zero keeps the array from having no elements when the slot takes no
        // arguments.
        const Word words[] = {std::bit_cast<Word>(arguments)..., 0};
        Word result = 0;
        // MicrosoftCall returns how far the stack pointer moved across the call. Anything but 0
        // means that the callee removed a different number of bytes than the caller pushed.
        EXPECT_EQ(MicrosoftCall(&mfRenderer(), slot, words, &result), 0) << "the stack after slot " << slot;
        mCalled.set(slot);
        return std::bit_cast<Result>(result);
    }

    // The result is copied as bits and not converted, so a slot that returns a float must be
    // called with Result = float. The default would show the float's bit pattern as an int.
    template <class Result = int, class... Arguments>
    Result mfCallModel(CModel* model, int slot, Arguments... arguments) {
        EXPECT_EQ(sizeof...(arguments), kWordsOfModelSlot.at(slot)) << "model slot " << slot;
        const Word words[] = {std::bit_cast<Word>(arguments)..., 0};
        Word result = 0;
        EXPECT_EQ(MicrosoftModelCall(model, slot, words, &result), 0)
            << "the stack after model slot " << slot;
        mCalledModel.set(slot);
        return std::bit_cast<Result>(result);
    }

    // Unlike the other two wrappers this one accepts doubles, because sWordsOf flattens the
    // arguments first. It has no result to hand back, as these slots are declared void.
    template <class... Arguments>
    void mfCallProcedure(CTexProcedure* procedure, int slot, Arguments... arguments) {
        const std::vector<Word> words = sWordsOf(arguments...);
        // Words are counted here, not arguments: mfUpdate with 0.5 and 0 passes two arguments but
        // three words.
        EXPECT_EQ(words.size() - 1, kWordsOfProcedureSlot.at(slot)) << "procedure slot " << slot;
        EXPECT_EQ(MicrosoftCallProcedure(procedure, slot, words.data()), 0)
            << "the stack after slot " << slot;
        mCalledOnProcedures.set(slot);
    }

    void mfCallDeviceSlots();
    void mfCallEditorSlots();
    void mfCallProcedureSlots();
    void mfCallTextSlots();
    void mfCallTextureSlots();
    void mfCallPictureSlots();
    void mfCallEffectorSlots();
    void mfCallViewSlots();

    std::bitset<kNumDravikSlots> mCalled;
    // Covers slots 0 to 29. The first three are in neither model list, so the test sets their bits
    // by hand.
    std::bitset<30> mCalledModel;
    std::bitset<kNumProcedureSlots> mCalledOnProcedures;
    SColorF mWhite{1, 1, 1, 1};
    SRect mRect{0, 0, 8, 8};
    // One word for each pixel of the rig's screen, which mfReadPixels fills. The texture slots use
    // the start of it as the source of their small images.
    std::vector<uint32_t> mPixels = std::vector<uint32_t>(kRigWidth * kRigHeight);
};
ON_BOTH_BACK_ENDS(MicrosoftHost);

// Needs an open renderer, as its first check shows, so the test calls mfOpen before it.
void MicrosoftHost::mfCallDeviceSlots() {
    EXPECT_EQ(mfCall(slots::mfIsOpen), 1);
    EXPECT_EQ(mfCall(slots::mfGetType), mBackEnd == EBackEnd::Ossel ? 4 : 3);
    mfCall(slots::mfActivate, 1);
    mfCall(slots::mfRB_Alloc);
    EXPECT_EQ(mfCall<uint8_t*>(slots::mfGetGammaTable)[255], 255);
    mfCall(slots::mfGetIdentityTable);
    mfCall(slots::mfGetShadowMode);
    mfCall(slots::mfGetDrawFunc, 0);
    // The name is copied into a string first, so that setting it and comparing it afterwards don't
    // depend on the storage the returned pointer refers to.
    const std::string driver = mfCall<char*>(slots::mfGetDriverName);
    mfCall(slots::mfSetDriverName, driver.c_str());
    EXPECT_EQ(driver, mEngine.mShared.mDriverName);
}

void MicrosoftHost::mfCallEditorSlots() {
    EXPECT_NE(mfCall(slots::mfGetEfFileNames), 0);
    EXPECT_EQ(mfCall(slots::mfListEfInScript, "missing.les"), 0);
    EXPECT_NE(mfCall(slots::mfGetEfGlobal, 1), 0);
    mfCall(slots::mfGetFlareSets);
    mfCall(slots::mfGetCurFlare);
    mfCall(slots::mfGetProcLists);
    mfCall(slots::mfGetEfEditInfo);
    EXPECT_EQ(mfCall(slots::mfProcForName, "missing", 0), 0);

    // The mark is taken just before the element is made, so the check below sees only what was
    // allocated since. It holds only if the delete gives back the element's block and whatever
    // came with it.
    const size_t mark = mMemory.mfRequests();
    constexpr int kPolyBlend = 5;
    void* element = mfCall<void*>(slots::mfCreateClientEffect, kPolyBlend);
    ASSERT_NE(element, nullptr);
    // Elements have their destructor in slot 0. Any number other than kDestructorSlot makes
    // MicrosoftDelete treat the object as an element and not as a renderer.
    EXPECT_EQ(MicrosoftDelete(element, 0), 0);
    EXPECT_THAT(mMemory.mfLiveSince(mark), testing::IsEmpty());
}

void MicrosoftHost::mfCallProcedureSlots() {
    // Given a type, mfProcForName makes the procedure if the name is new. With EPT_None, used
    // further down, it only looks the name up and gives null if there is none.
    auto* water = mfCall<CWaterBaseProcedure*>(slots::mfProcForName, "Pool", int{EPT_Water});
    ASSERT_NE(water, nullptr);
    char script[] = "USize = 16 VSize = 16";
    mfCallProcedure(water, procedure_slot::mfLoad, script);
    char name[76] = {};
    mfCallProcedure(water, procedure_slot::mfGetName, name);
    EXPECT_STREQ(name, "Water::Pool");

    // The two adds leave two drops, with positions halved: the one at (8, 10) is stored as (4, 5).
    // The EDIT_REMOVE sent through mfEditPoint takes neither of them away, so the count stays 2.
    mfCallProcedure(water, procedure_slot::mfEditAt, int{EDIT_ADD}, 4.0f, 6.0f);
    mfCallProcedure(water, procedure_slot::mfOwnOperation, int{EDIT_ADD}, 8.0f, 10.0f);
    mfCallProcedure(water, procedure_slot::mfEditPoint, int{EDIT_REMOVE}, 4.0f, 6.0f);
    ASSERT_EQ(water->mNumDrops, 2);
    EXPECT_EQ(water->mDrops[1].mX, 4);
    EXPECT_EQ(water->mDrops[1].mY, 5);
    // The field is stored row by row and is 16 wide, as the script above set it, so x = 1 and y =
    // 2 lie at 2 * 16 + 1 = 33. The value 7.9 loses its fraction and is kept as 7.
    mfCallProcedure(water, procedure_slot::mfSetPixel, 1, 2, 7.9f);
    EXPECT_EQ(water->mField[2 * 16 + 1], 7);

    // The time must be written as a double. With 0.5f the call would pass two words instead of
    // three, and the check in mfCallProcedure would fail.
    mfCallProcedure(water, procedure_slot::mfUpdate, 0.5, 0);
    EXPECT_EQ(water->mLastTime, 0.5f);
    mfCallProcedure(water, procedure_slot::mfStep, 0.1f);
    mfCallProcedure(water, procedure_slot::mfFrame, 0);
    mfCallProcedure(water, procedure_slot::mfReserved1, 1, 2);
    mfCallProcedure(water, procedure_slot::mfReserved2);
    mfCallProcedure(water, procedure_slot::mfUpload, 0);
    // Both flags are given so that both effects show: the first drops the emitters, the second
    // puts the field back to 128, over the 7 written above.
    mfCallProcedure(water, procedure_slot::mfClear, PROC_CLEAR_EMITTERS | PROC_CLEAR_IMAGE);
    EXPECT_EQ(water->mNumDrops, 0);
    EXPECT_EQ(water->mField[2 * 16 + 1], 128);
    mfCallProcedure(water, procedure_slot::mfPostLoad);
    mfCallProcedure(water, procedure_slot::mfRelease);
    EXPECT_EQ(mfCall<CTexProcedure*>(slots::mfProcForName, "Pool", int{EPT_None}), water) << "water stays";

    auto* glass = mfCall<CGlassProcedure*>(slots::mfProcForName, "Pane", int{EPT_Glass});
    ASSERT_NE(glass, nullptr);
    // This is the slot that edits drops on water. Each kind of procedure puts a method of its own
    // there, so the same number takes other arguments on glass.
    mfCallProcedure(glass, procedure_slot::mfOwnOperation, 1, 2, 3.0f);
    // The two edits act as a drag: the pan is the first point minus the second, 5 - 2 = 3 across
    // and 5 - 1 = 4 down.
    mfCallProcedure(glass, procedure_slot::mfEditAt, int{EDIT_ADD}, 5.0f, 5.0f);
    mfCallProcedure(glass, procedure_slot::mfEditAt, 0, 2.0f, 1.0f);
    EXPECT_EQ(glass->mPanX, 3);
    EXPECT_EQ(glass->mPanY, 4);

    auto* sparks = mfCall<CSparksProcedure*>(slots::mfProcForName, "Torch", int{EPT_Sparks});
    ASSERT_NE(sparks, nullptr);
    char sparksScript[] = "USize = 16 VSize = 16 LimitSparks = 8";
    mfCallProcedure(sparks, procedure_slot::mfLoad, sparksScript);
    mfCallProcedure(sparks, procedure_slot::mfEditAt, int{EDIT_ADD}, 3.0f, 3.0f);
    EXPECT_EQ(sparks->mNumActive, 1);

    // Kept as a reference to the renderer's own list, so that the release below can be seen in it.
    const auto& list = *mfCall<TArray<CTexProcedure*>*>(slots::mfGetEfGlobal, int{EEG_Procedures});
    // The index has to be read now, because the release destroys the glass.
    const int index = glass->mIndex;
    mfCallProcedure(glass, procedure_slot::mfRelease);
    // The released procedure leaves a null in its entry. Lookups have to step over it, as the
    // search for "Torch" shows.
    EXPECT_EQ(list.mData[index], nullptr);
    EXPECT_EQ(mfCall<CTexProcedure*>(slots::mfProcForName, "Pane", int{EPT_None}), nullptr);
    EXPECT_EQ(mfCall<CTexProcedure*>(slots::mfProcForName, "Torch", int{EPT_None}), sparks);

    mCalledOnProcedures.set(kProcedureDestructorSlot);  // by the releases
    EXPECT_TRUE(mCalledOnProcedures.all()) << mCalledOnProcedures;
}

// Runs between mfLock and mfUnLock, as do the texture, picture, effector and view slots.
void MicrosoftHost::mfCallTextSlots() {
    int width = 0, height = 0;
    mfCall(slots::mfSetFont, 1);
    EXPECT_EQ(mfCall(slots::mfGetFont), 1);
    EXPECT_EQ(mfCall<SFont*>(slots::mfGetFontInfo)->mIndex, 1);
    // The size measured here is what the separate width and height slots must agree with.
    mfCall(slots::mfGetCharSize, int{'A'}, &width, &height);
    EXPECT_EQ(mfCall(slots::mfGetCharWidth, int{'A'}), width);
    EXPECT_EQ(mfCall(slots::mfGetCharHeight, int{'A'}), height);
    mfCall(slots::mfDrawChar, int{'A'}, 0, 0, &mWhite, 1.0f, 1.0f);
    EXPECT_STREQ(mfCall<char**>(slots::mfWrapText, "one", 0, &width)[0], "one");
    EXPECT_STREQ(mfCall<char**>(slots::mfSplitText, "two", 0, &width, &height)[0], "two");
    EXPECT_EQ(mfCall(slots::mfWriteText, "three", 0, 0, 1), 1);
    mfCall(slots::mfPrintRenderStatus);
    mfCall(slots::mfPrintEchoReply, 0);
    mfCall(slots::mfPrintTexStats);
}

void MicrosoftHost::mfCallTextureSlots() {
    auto* built = mfCall<STexPic*>(slots::mfBuildLightImage, "built", 8, 8, 0, mPixels.data(), 0);
    ASSERT_NE(built, nullptr);
    mfCall(slots::mfUpdateTexImage, built, mPixels.data(), 8, 8, 0, 0, 0);
    mfCall(slots::mfLoadProcTexture, "T00/white", 0, 0, 0);

    int width = 0, height = 0, bind = 0;
    // The returned number stands for the surface in the calls that follow, and mfGetPicForNum
    // turns it into the bind that mfUpdateTexRect and mfSetTexture take. Deleting the surface
    // therefore comes after them.
    const int video = mfCall(slots::mfCreateVideoSurface, 16, 16, 32, &width, &height);
    mfCall(slots::mfUpdateVideoSurface, video, 32, mPixels.data());
    mfCall(slots::mfGetPicForNum, video, 0, &width, &height, &bind);
    mfCall(slots::mfUpdateTexRect, bind, mPixels.data(), 8, 8, 0, 0);
    mfCall(slots::mfSetTexture, bind, 0);
    mfCall(slots::mfDeleteVideoSurface, video);
    mfCall(slots::mfInvalidateTextures);
}

void MicrosoftHost::mfCallPictureSlots() {
    const int number = mfCall(slots::mfLoadPic, "T00/white", 0);
    auto* texture = mfCall<STexPic*>(slots::mfLoadTexture, "T00/white", 0, 0);
    // One slot answers with an index into the texture table and the other with a pointer. Loading
    // the same name twice must lead to the same entry, not to a second texture.
    EXPECT_EQ(texture, mEngine.mInterface.mTextures[number]);
    mfCall(slots::mfClearBuffer, 0.0f, 0.0f, 0.0f, 1.0f, CLEAR_COLOR);
    mfCall(slots::mfDrawPicForName, "T00/white", 0, 0, 8, 8, 0);
    mfCall(slots::mfDrawPicForNum, number, 0, 0, 8, 8, 0);
    mfCall(slots::mfDrawPicForTex, texture, 0, 0, 8, 8, 0);
    mfCall(slots::mfDrawPic, 0, 0, 8, 8, 0);
    mfCall(slots::mfDrawPartialPicForTex, texture, &mRect, &mRect, &mWhite, 0);
    mfCall(slots::mfDrawPartialPicForNum, number, &mRect, &mRect, &mWhite, 0);
    const Vec3 points[2] = {{0, 0, 0}, {8, 8, 0}};
    mfCall(slots::mfDrawPoints, points, 2, &mWhite, 0);
    mfCall(slots::mfDrawLineStrip, points, 2, &mWhite, 0);
    mfCall(slots::mfReadPixels, mPixels.data());
}

void MicrosoftHost::mfCallEffectorSlots() {
    auto* effector = mfCall<SEffector*>(slots::mfEfForName, "T00/white", LIGHTMAP_NONE, EET_Screen, 0);
    // The copy exists to be finalized and deleted. The original must outlive this, as the drawing
    // calls below still use it.
    auto* copy = mfCall<SEffector*>(slots::mfCopyEf, effector);
    mfCall(slots::mfFinalizeEf, copy);
    mfCall(slots::mfDeleteEf, copy);
    SEfStage stage{};
    stage.mTexture = mEngine.mInterface.mTextures[0];
    mfCall(slots::mfStepTexSequence, &stage, 0, 0);

    const SPolyVertex triangle[3] = {};
    mfCall(slots::mfAddPoly, effector->mId, 3, triangle);
    mfCall(slots::mfClearPolys);
    mfCall(slots::mfResetRenderList);
    mfCall(slots::mfDrawEfForName, "T00/white", 0, 0, 8, 8, &mWhite);
    mfCall(slots::mfDrawEfForNum, effector->mId, 0, 0, 8, 8, &mWhite);
    mfCall(slots::mfDrawEf, effector, 0, 0, 8, 8, &mWhite);
    mfCall(slots::mfDrawPartialEfForName, "T00/white", &mRect, &mRect, &mWhite);
    mfCall(slots::mfDrawPartialEfForNum, effector->mId, &mRect, &mRect, &mWhite);
    mfCall(slots::mfDrawPartialEf, effector, &mRect, &mRect, &mWhite, 0.0f, 0.0f);
    mfCall(slots::mfFlushRenderList, 1);
    mfCall(slots::mfRB_End);
}

void MicrosoftHost::mfCallViewSlots() {
    // The records are empty or nearly so: what counts here is that each call reaches its slot and
    // leaves the stack balanced, not what it draws.
    const SFogParams fog{"None"};
    SPortal emptyPortal{};
    SCamera camera{};
    SParticleSprayInfo noLines{};
    SLightMaterial material{};
    // A missing model of this kind gives null. A missing level does not, as CallsEveryModelSlot
    // shows.
    EXPECT_EQ(mfCall(slots::mfLoadModel, "missing.lmm", 1), 0);
    mfCall(slots::mfSetFogMode, &fog);
    mfCall(slots::mfRenderFrame, mView.mfPrepare(mTime));
    mfCall(slots::mfSetupView, 1);
    EXPECT_EQ(mfCall(slots::mfRenderWarpZone, &emptyPortal, &camera), 0);
    mfCall(slots::mfDrawLineList, &noLines, 0);
    mfCall(slots::mfSetMaterial, &material, 0);
    mfCall(slots::mfSetLights, 0);
    // Only the Dravik back end gets this call. For the other one the bit is set by hand, since the
    // final check wants all bits whichever back end runs.
    if (mBackEnd == EBackEnd::Dravik) {
        SEfLayer layer{};
        SEffector effector{};
        // Without r_UseBumpmap there is nothing to set up.
        EXPECT_EQ(mfCall(slots::mfSetupEnvBump, 1, &layer, &effector), 0);
    } else {
        mCalled.set(slots::mfSetupEnvBump);
    }
}

}  // namespace

TEST_P(MicrosoftHost, CallsEveryModelSlot) {
    namespace ms = model_slots;
    // The figure must be saved before mfLoadModel asks for pole.lmd.
    SaveFigure("pole", JointedPole());
    mfConstruct();
    ASSERT_NE(mfCall(slots::mfOpen, "Lumra test"), 0);
    auto* pole = mfCall<CModel*>(slots::mfLoadModel, "pole.lmd", 0);
    ASSERT_NE(pole, nullptr);

    constexpr int kQuiet = 1;
    SAnimState state{};
    CCObject object{};
    // The null pointers are given a type because a bare nullptr would be deduced as
    // std::nullptr_t, whose bytes have no defined value for bit_cast to copy.
    SAnimEvent* const noEvents = nullptr;
    const FAnimEndCallback noCallback = nullptr;
    mfCallModel(pole, ms::mfReserved3, 0);
    // Eleven words, as many as the WORDS_ macros of MicrosoftHost.cc provide for. The action has
    // to start first, since the calls up to mfStopChannels work on the same state.
    EXPECT_EQ(
        mfCallModel(pole, ms::mfStartAction, &state, "bend", 0u, 0, 2, -1, -1, noEvents, noCallback, 0.0f, 0),
        1);
    EXPECT_EQ(mfCallModel(pole, ms::mfUpdateAnim, &state, &object, 0.5f), 1);
    EXPECT_EQ(mfCallModel(pole, ms::mfUpdateTime, &state, &object, 0.5f), 1);
    mfCallModel(pole, ms::mfSetChannelParam, &state, 1, "FrameTime", 1.0f);
    Vec3 frame[4] = {};
    EXPECT_EQ(mfCallModel(pole, ms::mfGetBoneAxes, &state, "Knee", frame), 1);
    EXPECT_EQ(mfCallModel(pole, ms::mfApplyChannels, &state, 1), 1);
    EXPECT_EQ(mfCallModel(pole, ms::mfApplyChannelsExclusive, &state, 1, 0.5f), 1);
    EXPECT_EQ(mfCallModel(pole, ms::mfGetAnimState, &state, 0.5f), 1);
    EXPECT_EQ(mfCallModel(pole, ms::mfStopChannels, &state, -1), 1);

    // The trace runs along x from 100 to -100 at height 20. Both box corners point at the origin,
    // so it is a line without thickness, and it must meet the foot.
    const Vec3 point(0, 0, 0), start(100, 0, 20), end(-100, 0, 20);
    STraceRequest request{};
    request.mMins = request.mMaxs = &point;
    request.mStart = &start;
    request.mEnd = &end;
    STraceResult hit{};
    SPlacement placement{};
    EXPECT_EQ(mfCallModel(pole, ms::mfTraceBones, &state, &hit, &request, &placement), 1);
    EXPECT_EQ(hit.mBone, kPoleFoot);
    EXPECT_EQ(mfCallModel(pole, ms::mfReserved14, 0, 0, 0, 0), 1);

    EXPECT_EQ(mfCallModel<float>(pole, ms::mfGetZoneFactor, int{kPoleTip}), 2.5f);
    SDamageState damage{};
    EXPECT_EQ(mfCallModel(pole, ms::mfAddDamageAll, &damage, 40.0f, 0.0f, 100.0f), 0);
    // The 7 is a marker: getting it back shows that mfAddDamage answers with the record's mResult.
    damage.mResult = 7;
    EXPECT_EQ(mfCallModel(pole, ms::mfAddDamage, &damage, 20.0f, int{kPoleTop}, 0.0f, 100.0f), 7);
    EXPECT_EQ(damage.mLevels[1], DAMAGE_HEAVY);
    EXPECT_EQ(mfCallModel(pole, ms::mfGetBoneZone, int{kPoleTip}), 1);
    mfCallModel(pole, ms::mfGetZoneType, int{kPoleTip});
    // These start at zero, so the checks below fail if a slot doesn't write through the pointers
    // it is given.
    Vec3 tip(0, 0, 0), mins(0, 0, 0), maxs(0, 0, 0);
    mfCallModel(pole, ms::mfGetBoneWorldPos, &object, "Tip", &tip);
    EXPECT_GT(tip.z, 40.0f);
    EXPECT_EQ(mfCallModel(pole, ms::mfGetNumBones), 3);
    EXPECT_EQ(mfCallModel(pole, ms::mfGetNumZones), 2);
    EXPECT_EQ(mfCallModel(pole, ms::mfGetAliasBone, "Tip"), int{kPoleTip});
    mfCallModel(pole, ms::mfGetBoneBox, int{kPoleFoot}, &mins, &maxs);
    EXPECT_GT(maxs.z, mins.z);
    // The pole has three bones, so 99 is out of range, and the answer is 0.
    EXPECT_EQ(mfCallModel(pole, ms::mfGetBoneValue, 99), 0);

    // A level that is not there answers as one without visibility data.
    auto* level = mfCall<CModel*>(slots::mfLoadModel, "missing.llv", kQuiet);
    ASSERT_NE(level, nullptr);
    uint8_t row[4] = {1, 2, 3, 4};
    const uint8_t packed[2] = {0, 8};
    mfCallModel(level, ms::mfDecompressVis, packed, row);
    // The leaf is still a valid pointer, but its cluster is -1. That number may be passed on: both
    // visibility slots answer -1 with a row and not with null.
    EXPECT_EQ(mfCallModel<SWorldLeaf*>(level, ms::mfPointInLeaf, &point)->mCluster, -1);
    EXPECT_NE(mfCallModel<const uint8_t*>(level, ms::mfClusterPVS, -1), nullptr);
    EXPECT_NE(mfCallModel<const uint8_t*>(level, ms::mfClusterPHS, -1), nullptr);

    mCalledModel.set(0).set(1).set(2);  // the engine leaves these to the renderer
    EXPECT_TRUE(mCalledModel.all()) << mCalledModel;
    mfCall(slots::mfClose, 0);
}

// No object is needed: this compares the plug-in's own header with the slot list that IRenderer is
// built from. GCC gives a virtual destructor two table entries where Microsoft's compiler uses
// one, so an ordinary virtual method, mfDelete, has to fill that slot.
TEST(MicrosoftAbi, TheHeaderKeepsTheSlotOrder) {
#define CHECK_ORDER(slot, name, words) EXPECT_EQ(sSlotOf(&CRender3D::name), slot) << #name;
    RENDERER_SLOTS(CHECK_ORDER)
    EXPECT_EQ(sSlotOf(&CRender3D::mfDelete), kDestructorSlot);
}

TEST(MicrosoftAbi, TheProcedureHeadersKeepTheSlotOrder) {
// The shared slots are checked on CPaletteProcedure. The slot after them has a different method in
// each kind of procedure, so water and glass are checked by name below.
#define CHECK_PROCEDURE_ORDER(slot, name, words) EXPECT_EQ(sSlotOf(&CPaletteProcedure::name), slot) << #name;
    PROCEDURE_SLOTS_BEFORE_DESTRUCTOR(CHECK_PROCEDURE_ORDER)
    PROCEDURE_SLOTS_AFTER_DESTRUCTOR(CHECK_PROCEDURE_ORDER)
    EXPECT_EQ(sSlotOf(&CTexProcedure::mfDelete), kProcedureDestructorSlot);
    EXPECT_EQ(sSlotOf(&CTexProcedure::mfUpload), 12);
    EXPECT_EQ(sSlotOf(&CWaterBaseProcedure::mfEditDrops), procedure_slot::mfOwnOperation);
    EXPECT_EQ(sSlotOf(&CGlassProcedure::mfReserved3), procedure_slot::mfOwnOperation);
}

// The groups follow a session: open, work outside a frame, lock, draw, unlock, free, close, and at
// last delete.
TEST_P(MicrosoftHost, CallsEverySlotAndDeletesTheRenderer) {
    mfConstruct();
    ASSERT_NE(mfCall(slots::mfOpen, "Lumra test"), 0);
    mfCallDeviceSlots();
    mfCallEditorSlots();
    mfCallProcedureSlots();
    ASSERT_NE(mfCall(slots::mfLock, 0, 0.0f, 1.0f, 1.0f), 0);
    mfCallTextSlots();
    mfCallTextureSlots();
    mfCallPictureSlots();
    mfCallEffectorSlots();
    mfCallViewSlots();
    mfCall(slots::mfUnLock);
    mfCall(slots::mfFreeResources, FREE_ALL);
    mfCall(slots::mfBuildDefault);
    mfCall(slots::mfClose, 0);

    // The tag is read while the block is still there, since after the delete it can no longer be
    // looked up.
    const std::string tag(mMemory.mfDescribe(&mfRenderer()).mTag);
    // The exchange clears the plug-in's pointer before the delete, so nothing is left pointing at
    // the dead renderer.
    EXPECT_EQ(MicrosoftDelete(std::exchange(mPlugin->mRenderer, nullptr), kDestructorSlot), 0);
    // MicrosoftDelete doesn't pass through mfCall, so the destructor's bit is set here.
    mCalled.set(kDestructorSlot);
    EXPECT_TRUE(mCalled.all()) << mCalled;
    EXPECT_FALSE(mfLeaks().contains(tag));
    EXPECT_THAT(mVariables.mfRegistered(), testing::IsEmpty());
}
