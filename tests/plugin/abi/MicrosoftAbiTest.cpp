// A host built by Microsoft's compiler must find every slot where it expects it, and get its stack back.

#include <bit>
#include <bitset>
#include <cstring>

#include "lumra/Effector.h"
#include "lumra/LightMaterial.h"
#include "lumra/ParticleSpray.h"
#include "lumra/RendElement.h"
#include "lumra/Texture.h"
#include "tests/plugin/abi/Slots.h"
#include "tests/plugin/harness/PluginTest.h"

namespace {

#define NUMBER(slot, name, words) name = slot,
#define WORDS(slot, name, words) {slot, words},
namespace slots {
enum : int { RENDERER_SLOTS(NUMBER) DRAVIK_SLOTS(NUMBER) };
}
const std::map<int, size_t> kWordsOfSlot = {RENDERER_SLOTS(WORDS) DRAVIK_SLOTS(WORDS)};

/// GCC keeps a pointer to a virtual function as one more than its offset in the table.
template <class Function>
int sSlotOf(Function function) {
    return static_cast<int>(std::bit_cast<std::array<Word, 2>>(function)[0] / sizeof(Word));
}

class MicrosoftHost : public CBothTest {
protected:
    template <class Result = int, class... Arguments>
    Result mfCall(int slot, Arguments... arguments) {
        EXPECT_EQ(sizeof...(arguments), kWordsOfSlot.at(slot)) << "slot " << slot;
        const Word words[] = {std::bit_cast<Word>(arguments)..., 0};
        Word result = 0;
        EXPECT_EQ(MicrosoftCall(&mfRenderer(), slot, words, &result), 0) << "the stack after slot " << slot;
        mCalled.set(slot);
        return std::bit_cast<Result>(result);
    }

    void mfCallDeviceSlots();
    void mfCallEditorSlots();
    void mfCallTextSlots();
    void mfCallTextureSlots();
    void mfCallPictureSlots();
    void mfCallEffectorSlots();
    void mfCallViewSlots();

    std::bitset<kNumDravikSlots> mCalled;
    SColorF mWhite{1, 1, 1, 1};
    SRect mRect{0, 0, 8, 8};
    std::vector<uint32_t> mPixels = std::vector<uint32_t>(kRigWidth * kRigHeight);
};
ON_BOTH_BACK_ENDS(MicrosoftHost);

void MicrosoftHost::mfCallDeviceSlots() {
    EXPECT_EQ(mfCall(slots::mfIsOpen), 1);
    EXPECT_EQ(mfCall(slots::mfGetType), mBackEnd == EBackEnd::Ossel ? 4 : 3);
    mfCall(slots::mfActivate, 1);
    mfCall(slots::mfRB_Alloc);
    EXPECT_EQ(mfCall<uint8_t*>(slots::mfGetGammaTable)[255], 255);
    mfCall(slots::mfGetIdentityTable);
    mfCall(slots::mfGetShadowMode);
    mfCall(slots::mfGetDrawFunc, 0);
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

    const size_t mark = mMemory.mfRequests();
    constexpr int kPolyBlend = 5;
    void* element = mfCall<void*>(slots::mfCreateClientEffect, kPolyBlend);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(MicrosoftDelete(element, 0), 0);
    EXPECT_THAT(mMemory.mfLiveSince(mark), testing::IsEmpty());
}

void MicrosoftHost::mfCallTextSlots() {
    int width = 0, height = 0;
    mfCall(slots::mfSetFont, 1);
    EXPECT_EQ(mfCall(slots::mfGetFont), 1);
    EXPECT_EQ(mfCall<SFont*>(slots::mfGetFontInfo)->mIndex, 1);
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
    const SFogParams fog{"None"};
    SPortal emptyPortal{};
    SCamera camera{};
    SParticleSprayInfo noLines{};
    SLightMaterial material{};
    EXPECT_EQ(mfCall(slots::mfLoadModel, "missing.lmm", 1), 0);
    mfCall(slots::mfSetFogMode, &fog);
    mfCall(slots::mfRenderFrame, mView.mfPrepare(mTime));
    mfCall(slots::mfSetupView, 1);
    EXPECT_EQ(mfCall(slots::mfRenderWarpZone, &emptyPortal, &camera), 0);
    mfCall(slots::mfDrawLineList, &noLines, 0);
    mfCall(slots::mfSetMaterial, &material, 0);
    mfCall(slots::mfSetLights, 0);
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

TEST(MicrosoftAbi, TheHeaderKeepsTheSlotOrder) {
#define CHECK_ORDER(slot, name, words) EXPECT_EQ(sSlotOf(&CRender3D::name), slot) << #name;
    RENDERER_SLOTS(CHECK_ORDER)
    EXPECT_EQ(sSlotOf(&CRender3D::mfDelete), kDestructorSlot);
}

TEST_P(MicrosoftHost, CallsEverySlotAndDeletesTheRenderer) {
    mfConstruct();
    ASSERT_NE(mfCall(slots::mfOpen, "Lumra test"), 0);
    mfCallDeviceSlots();
    mfCallEditorSlots();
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

    const std::string tag(mMemory.mfDescribe(&mfRenderer()).mTag);
    EXPECT_EQ(MicrosoftDelete(std::exchange(mPlugin->mRenderer, nullptr), kDestructorSlot), 0);
    mCalled.set(kDestructorSlot);
    EXPECT_TRUE(mCalled.all()) << mCalled;
    EXPECT_FALSE(mfLeaks().contains(tag));
    EXPECT_THAT(mVariables.mfRegistered(), testing::IsEmpty());
}
