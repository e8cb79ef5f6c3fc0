// The first frame of each kind of new content, with the host refusing memory. The effectors are compiled
// beforehand, with all the memory they ask for: here the front end makes what a frame shows. Last, the
// slots through which the host has an effector compiled by its name.

#include "content/FontWriter.h"
#include "effectors/ClientEffectLink.h"
#include "tests/support/RefusalSweep.h"
#include "tests/unit/frontend/ClientEffectScript.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// Beside the client effects: a spray whose particles make sparks, and an effector to draw on screen.
constexpr const char* kMoreEffectors = R"(
.Effector 'Sparkler' {
    ClientEffect 'ParticleSpray' (
        TotalParticles = 600 Emits = 4 VarEmits = 0
        Particle ( Polygons Size = 2 Life = 3 VarLife = 0 )
        Collide 'Plane' ( NumSparks = 2 Sparks ( Polygons Size = 1 Life = 2 ) )
    )
    Layer ( Map = sparkle )
}
.Effector 'Hud' { Layer ( Map = hud ) }
)";

class RefusedMemory : public CRendererTest {
protected:
    RefusedMemory() {
        const std::vector<content::SGlyphRect> glyphs(94, {0, 0, 8, 16});
        host::SaveFile("System/Font_medium.ofs", content::EncodeGlyphFile(glyphs));
        host::SaveFile("System/Font_large.ofs", content::EncodeGlyphFile(glyphs));
        host::SaveFile("Effectors/Test.les", std::string(".StartScript\n") + kClientEffectScript +
                                                 kMoreEffectors +
                                                 content::FontEffector("Font_medium", "letters") +
                                                 content::FontEffector("Font_large", "letters"));
        mView.mParams.mRect = {0, 0, 640, 480};
        mView.mParams.mFlags = VF_NO_WORLD;
    }

    /// Opens, compiles the effectors, and places one object in view.
    void mfSetUp() {
        mRenderer.mfOpen();
        for (const char* name : {"Glow", "Blast", "Sparkler", "Oak"}) mfEffector(name);
        mfEffector("Hud", EET_Screen);
        mObject = &mView.mfAddObject({{100, 0, 0}});
    }
    void mfTearDown() {
        for (auto& [effector, own] : mReplaced)
            if (effector->mClientEffect != own) {
                if (effector->mClientEffect) effector->mClientEffect->mfDelete(kFreeMemory);
                effector->mClientEffect = own;
            }
        mReplaced.clear();
        mView.mfClear();
        mRenderer.mfClose(0);
    }

    /// Shows the object with that effector for a frame; the names of the batches drawn.
    std::vector<std::string> mfShow(const char* effector) {
        mObject->mEffector = mfEffector(effector);
        mfDraw();
        return mRenderer.mfBatchNames();
    }

    /// Gives the effector a client effect that the host makes, as the host's factory does, and shows it.
    std::vector<std::string> mfShowHostEffect(const char* name, int type) {
        SEffector* effector = mfEffector(name);
        CRendElement* made = mRenderer.mfCreateClientEffect(type);
        if (!made) return {};
        mReplaced.emplace_back(effector, effector->mClientEffect);
        effector->mClientEffect = made;
        return mfShow(name);
    }

    /// A frame of an effector on screen and of text in the first two fonts; the batches drawn.
    std::vector<std::string> mfWrite() {
        mRenderer.mfLock(0, 0, 0, 0);
        const SColorF white = {1, 1, 1, 1};
        mRenderer.mfDrawEfForName("Hud", 0, 0, 64, 64, &white);
        for (int font : {0, 1}) {
            mRenderer.mfSetFont(font);
            *gTextX = *gTextY = 20;
            mRenderer.mfWriteText("Ab c", 0, 0, 1);
        }
        return mRenderer.mfBatchNames();
    }

    CCObject* mObject = nullptr;
    std::vector<std::pair<SEffector*, CRendElement*>> mReplaced;
};

TEST_F(RefusedMemory, LeaveOutOfAFirstFrameWhatTheyRefuseAndTheNextFrameDrawsAll) {
    const struct {
        const char* mName;
        std::function<std::vector<std::string>()> mFirstFrame;
        std::vector<std::string> mDrawn;
        /// The frames after the first, when they differ from it.
        std::function<std::vector<std::string>()> mLaterFrame = {};
        size_t mMostAttempts = 0;
    } kinds[] = {
        {"a polygon blend",
         [&] { return mfShowHostEffect("Glow", ERE_PolyBlend); },
         {"Glow"},
         [&] { return mfShow("Glow"); }},
        {"an animated blend",
         [&] { return mfShowHostEffect("Blast", ERE_AnimPolyBlend); },
         {"Blast"},
         [&] { return mfShow("Blast"); }},
        {"a particle spray with sparks",
         [&] {
             FinishParticleSpray(mfEffector("Sparkler")->mClientEffect);
             return mfShow("Sparkler");
         },
         {"Sparkler"},
         [&] { return mfShow("Sparkler"); }},
        // Each of its two hundred requests is for a branch's random values or for a longer array; the first
        // dozen are tried, then about 60 of the rest, evenly spread.
        {"a tree grown finer",
         [&] {
             CRendElement* tree = mfEffector("Oak")->mClientEffect;
             SetTreeParam(tree, ETreeParam::Depth, 0.3f);
             BuildTree(tree);
             return mfShow("Oak");
         },
         {"Bark", "Leaf"},
         [&] { return mfShow("Oak"); },
         60},
        {"the fonts, and text in them beside an effector on screen",
         [&] {
             EXPECT_TRUE(mRenderer.mfLoadFonts()) << "a font without memory fails the open";
             return mfWrite();
         },
         {"Hud", "Font_medium", "Font_large"},
         [&] { return mfWrite(); }},
    };
    for (const auto& kind : kinds) {
        const size_t requests = SweepRefusals(
            mEngine, {
                         .mName = kind.mName,
                         .mSetUp = [&] { mfSetUp(); },
                         .mRun = [&] { return kind.mFirstFrame() == kind.mDrawn; },
                         .mTearDown = [&] { mfTearDown(); },
                         .mAfter =
                             [&] {
                                 mLog.mfClear();
                                 mfSetUp();
                                 EXPECT_EQ(kind.mFirstFrame(), kind.mDrawn);
                                 const size_t before = mMemory.mfRequests();
                                 EXPECT_EQ(kind.mLaterFrame(), kind.mDrawn);
                                 EXPECT_EQ(mMemory.mfRequests(), before) << "a steady frame allocates";
                                 mfTearDown();
                                 EXPECT_THAT(mLog.mfProblems(), Not(HasSubstr("memory")));
                             },
                         .mMostAttempts = kind.mMostAttempts,
                     });
        EXPECT_GT(requests, 0u) << kind.mName;
    }
}

}  // namespace

namespace {

/// "Glow" compiled whole: its client effect and its one layer, and no default in its place.
bool sWholeGlow(const SEffector* glow) {
    return glow && !(glow->mFlags & EF_DEFAULT) && glow->mClientEffect && glow->mLayers.Num() == 1;
}

TEST_F(RefusedMemory, OfAnEffectorCompiledThroughASlotThatNamesItStaysInsideTheSlot) {
    SRect whole = {0, 0, 64, 64}, part = {0, 0, 32, 32};
    const SColorF white = {1, 1, 1, 1};
    /// The effector of the one quad that the slot drew.
    const auto drawn = [&]() -> const SEffector* {
        mRenderer.mfFlushRenderList(0);
        return mRenderer.mBatches.size() == 1 ? mRenderer.mBatches[0].mEffector : nullptr;
    };
    const struct {
        const char* mName;
        std::function<const SEffector*()> mSlot;
    } slots[] = {
        {"looking it up", [&] { return mfEffector("Glow"); }},
        {"drawing it on screen",
         [&] {
             mRenderer.mfDrawEfForName("Glow", 0, 0, 64, 64, &white);
             return drawn();
         }},
        {"drawing part of it on screen",
         [&] {
             mRenderer.mfDrawPartialEfForName("Glow", &whole, &part, &white);
             return drawn();
         }},
    };
    for (const auto& slot : slots) {
        const SRefusalCase compile = {
            .mName = slot.mName,
            .mSetUp =
                [&] {
                    mRenderer.mfOpen();
                    mRenderer.mfLock(0, 0, 0, 0);
                },
            .mRun = [&] { return sWholeGlow(slot.mSlot()); },
            .mTearDown = [&] { mRenderer.mfClose(0); },
            .mAfter =
                [&] {
                    mRenderer.mfOpen();
                    mRenderer.mfLock(0, 0, 0, 0);
                    EXPECT_TRUE(sWholeGlow(slot.mSlot())) << "with memory";
                    mRenderer.mfClose(0);
                },
        };
        SweepRefusals(mEngine, compile);
    }
}

}  // namespace
