/*
 * Checks the sparks procedure: the rule of each kind of spark, the list that holds the sparks, the
 * kernel that blurs and cools the image, and the editor that places sparks with a brush.
 * mfLoadSparks gives a procedure with a black 64 x 64 image; tests then add sparks directly, by
 * script or through the editor. RedrawSparks runs the sparks alone, while mfFrame applies the
 * kernel too. Results are read back through mfLit and mfLive, and mfScriptRandom makes the random
 * words predictable where a rule depends on them.
 */
#include "procedures/sparks/SparkRules.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;

// GoogleTest calls this to print a spark in a failure. The bytes are widened to int, as they would
// otherwise appear as characters. The order is that of the fields, which differs from the
// parameters of sSpark.
void PrintTo(const SSpark& s, std::ostream* out) {
    *out << PrintToString(std::vector<int>{s.kind, s.heat, s.x, s.y, s.a, s.b, s.c, s.d});
}

class Sparks : public CProcedureTest {
public:
    using Texels = std::map<std::pair<int, int>, int>;

    /// Bound to a black 64 x 64 texture, without a frame computed.
    CSparksProcedure& mfLoadSparks(const std::string& script = "LimitSparks = 64") {
        // Any procedure from an earlier call is gone after this, so only the latest reference may
        // be used.
        CTexProcedure::mfClearAll();
        auto& sparks = mfLoad<CSparksProcedure>("Sparks", "USize = 64 VSize = 64 " + script);
        mfBind(sparks, mfRamp("black", 64, 0), 0);
        return sparks;
    }

    // Maps (column, row) to the value of each texel that is not 0, so an empty map means a black
    // image.
    static Texels mfLit(const CSparksProcedure& sparks) {
        Texels lit;
        for (int i = 0; i < 64 * 64; ++i)
            if (sparks.mImage[i]) lit[{i % 64, i / 64}] = sparks.mImage[i];
        return lit;
    }
    // The live sparks fill the front of the array; entries from mNumActive on are spare capacity.
    static std::vector<SSpark> mfLive(const CSparksProcedure& sparks) {
        return {sparks.mSparks.mData, sparks.mSparks.mData + sparks.mNumActive};
    }
};

/// A spark of heat 200 at (10, 20), unless said otherwise.
static SSpark sSpark(ESparkKind kind, int a = 0, int b = 0, int c = 0, int d = 0, int heat = 200, int x = 10,
                     int y = 20) {
    // The casts wrap modulo 256, so a table may give a negative speed: -60 is stored as 196.
    return {kind, uint8_t(heat), uint8_t(x), uint8_t(y), uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
}

TEST_F(Sparks, EachKindFollowsItsRule) {
    // Sine: 127 at 0 and 128, 254 at 64, 0 at 192. A new particle takes its first step at once; the random
    // word 127 keeps it in place, 0 moves it.
    struct SCase {
        SSpark spark;
        // The words the rule draws, in order. Trailing 127s are listed too, because the number of
        // words drawn is checked.
        std::vector<uint32_t> random;
        Texels lit;
        std::vector<SSpark> after;  ///< empty: the spark is unchanged
    };
    // Take the Blaze that emits. Word 127 lets it, where 128 in the case before did not. Words 5
    // and 250 become a and b of an Ember, which cools from 200 to 195 and is drawn at (10, 20).
    // The two 0s then move it by the signs of its speeds: 5 goes right to 11, while 250 is -6 as a
    // signed byte and goes up to 19. Positions wrap as well: a Burn at (70, 200) lights (6, 8).
    const SCase cases[] = {
        {sSpark(ESK_Burn), {0x1F0}, {{{10, 20}, 0xF0}}, {}},
        {sSpark(ESK_Burn, 0, 0, 0, 0, 0, 70, 200), {9}, {{{6, 8}, 9}}, {}},
        {sSpark(ESK_Sparkle, 2, 1), {0x280, 0xFFFFFF00}, {{{15, 19}, 200}}, {}},
        {sSpark(ESK_Pulse, 0, 0, 0, 60), {}, {{{10, 20}, 200}}, {sSpark(ESK_Pulse, 0, 0, 0, 60, 4)}},
        {sSpark(ESK_Signal, 0, 0, 200, 5), {}, {}, {sSpark(ESK_Signal, 0, 0, 200, 5, 205)}},
        {sSpark(ESK_Signal, 0, 0, 100, 60), {33}, {{{10, 20}, 200}}, {sSpark(ESK_Signal, 0, 0, 100, 60, 33)}},
        {sSpark(ESK_Blaze), {128}, {}, {}},
        {sSpark(ESK_Blaze, 0, 0, 3, 4),
         {127, 5, 250, 0, 0},
         {{{10, 20}, 195}},
         {sSpark(ESK_Blaze, 0, 0, 3, 4), sSpark(ESK_Ember, 5, 250, 3, 4, 195, 11, 19)}},
        {sSpark(ESK_OzHasSpoken),
         {0, 3, 127, 126},
         {{{10, 20}, 198}},
         {sSpark(ESK_OzHasSpoken), sSpark(ESK_Fading, -60, 129, 0, 2, 198, 10, 19)}},
        {sSpark(ESK_Cone),
         {63, 70, 127, 0},
         {{{10, 20}, 200}},
         {sSpark(ESK_Cone), sSpark(ESK_Falling, 7, 3, 49, 2)}},
        {sSpark(ESK_BlazeRight, 0, 0, 9),
         {0, 70, 127, 127},
         {{{10, 20}, 200}},
         {sSpark(ESK_BlazeRight, 0, 0, 9), sSpark(ESK_Falling, -57, 227, 8)}},
        {sSpark(ESK_BlazeLeft, 0, 0, 9),
         {0, 70, 127, 127},
         {{{10, 20}, 200}},
         {sSpark(ESK_BlazeLeft, 0, 0, 9), sSpark(ESK_Falling, 134, 227, 8)}},
        {sSpark(ESK_Cylinder, 64, 16, 0, 1, 20),
         {},
         {{{25, 20}, 147}},
         {sSpark(ESK_Cylinder, 65, 16, 0, 1, 20)}},
        {sSpark(ESK_Cylinder3D, 64, 16, 0, 1), {}, {}, {sSpark(ESK_Cylinder3D, 65, 16, 0, 1)}},
        {sSpark(ESK_Cylinder3D, 0, 16), {}, {{{17, 20}, 255}}, {}},
        {sSpark(ESK_Jugglers, 64, 16), {}, {{{25, 20}, 255}}, {}},
        {sSpark(ESK_Lissajous, 64, 0, 1, 2, 16),
         {},
         {{{25, 27}, 159}},
         {sSpark(ESK_Lissajous, 65, 2, 1, 2, 16)}},
        {sSpark(ESK_LissajousX, 0, 0, 1, 2, 16),
         {},
         {{{17, 20}, 255}},
         {sSpark(ESK_LissajousX, 1, 0, 1, 2, 16)}},
        {sSpark(ESK_LissajousY, 0, 64, 1, 2, 16),
         {},
         {{{10, 35}, 159}},
         {sSpark(ESK_LissajousY, 0, 66, 1, 2, 16)}},
        {sSpark(ESK_Emit, 1, 2, 3, 4),
         {63, 127, 127},
         {{{10, 20}, 196}},
         {sSpark(ESK_Emit, 1, 2, 3, 4), sSpark(ESK_Fading, 1, 2, 0, 4, 196)}},
        {sSpark(ESK_Fountain, 1, 2, 3, 4),
         {63, 127, 127},
         {{{10, 20}, 196}},
         {sSpark(ESK_Fountain, 1, 2, 3, 4), sSpark(ESK_Droplet, 1, 5, 0, 4, 196)}},
        {sSpark(ESK_Flocks, 64, 9, 2, 17),
         {1, 2, 7, 1, 0, 3, 0, 0},
         {{{11, 22}, 200}},
         {sSpark(ESK_Flocks, 66, 9, 2, 17, 200, 16, 17), sSpark(ESK_Circling, 16, 65, 8, 17, 200, 12, 22)}},
        {sSpark(ESK_Eels, 0, 0, 9),
         {19, 1, 2, 3, 4, 1, 15, 0, 127, 127},
         {{{11, 22}, 200}},
         {sSpark(ESK_Eels, 0, 0, 9, 0, 200, 18, 20), sSpark(ESK_Eel, 3, 4, 8, 0, 200, 11, 22)}},
        {sSpark(ESK_Organic, 0, 0, 16),
         {0, 128, 64, 130, 127},
         {{{18, 24}, 252}},
         {sSpark(ESK_Organic, 0, 0, 16), sSpark(ESK_Wisp, 3, 129, 252, 0, 200, 18, 22)}},
        {sSpark(ESK_WanderOrganic),
         {1, 2, 130, 0, 1, 0, 127},
         {{{11, 22}, 252}},
         {sSpark(ESK_WanderOrganic, 0, 0, 0, 0, 200, 10, 13), sSpark(ESK_Wisp, 3, 129, 252, 0, 200, 11, 20)}},
        {sSpark(ESK_RandomCloud),
         {1, 2, 3, 0, 0, 0},
         {{{11, 22}, 4}},
         {sSpark(ESK_RandomCloud), sSpark(ESK_Puff, -12, 129, 4, 0, 200, 10, 20)}},
        {sSpark(ESK_CustomCloud, 1, 2, 3, 40),
         {1, 2, 0, 0, 0, 0, 127, 127},
         {{{11, 22}, 44}},
         {sSpark(ESK_CustomCloud, 1, 2, 3, 40), sSpark(ESK_Cloud, 1, 2, 44, 0, 200, 11, 22)}},
        {sSpark(ESK_LocalCloud, 1, 2, 16, 40),
         {128, 64, 127, 127},
         {{{18, 24}, 44}},
         {sSpark(ESK_LocalCloud, 1, 2, 16, 40), sSpark(ESK_Cloud, 1, 2, 44, 0, 200, 18, 24)}},
        {sSpark(ESK_Stars, 9, 7), {}, {{{10, 20}, 7}}, {}},
        {sSpark(ESK_LineLightning, 2, 0, 0, 50), {50, 3}, {}, {sSpark(ESK_LineLightning, 2, 0, 4, 50)}},
        {sSpark(ESK_LineLightning, 2, 0, 1),
         {192, 0, 0},
         {{{10, 22}, 200}, {{11, 21}, 200}},
         {sSpark(ESK_LineLightning, 2)}},
        {sSpark(ESK_RampLightning, 0, 2, 1, 0, 96),
         {0, 0, 0},
         {{{10, 20}, 68}, {{10, 21}, 40}},
         {sSpark(ESK_RampLightning, 0, 2, 0, 0, 96)}},
        // Upwards by 3: drawn from the far end, two texels long, bright end last.
        {sSpark(ESK_RampLightning, 0, 3, 1, 0, 96),
         {0, 0, 0},
         {{{9, 17}, 40}, {{9, 18}, 68}},
         {sSpark(ESK_RampLightning, 0, 3, 0, 0, 96)}},
        // Along x by 20 and up by 3, not reversed: 20 texels that climb a row every seventh.
        {sSpark(ESK_LineLightning, 20, 3, 1),
         std::vector<uint32_t>(21),
         [] {
             Texels bolt;
             // Texels 0 to 6 lie in row 19, 7 to 13 in row 18, and 14 to 19 in row 17.
             for (int k = 0; k < 20; ++k) bolt[{10 + k, 19 - k / 7}] = 200;
             return bolt;
         }(),
         {sSpark(ESK_LineLightning, 20, 3)}},
        {sSpark(ESK_SphereLightning, 0, 0, 5, 9, 96), {9, 64, 0, 0, 0}, {{{10, 20}, 72}, {{11, 20}, 48}}, {}},
        {sSpark(ESK_Wheel, 0, 9, 2, 1),
         {0, 0},
         {{{10, 20}, 200}},
         {sSpark(ESK_Wheel, 2, 9, 2, 1), sSpark(ESK_Circling, 16, 0, 8, 1, 200, 10, 21)}},
        {sSpark(ESK_Gametes, 0, 0, 9),
         {19, 1, 2, 113, 57, 0, 0, 0, 0},
         {{{11, 22}, 200}},
         {sSpark(ESK_Gametes, 0, 0, 9), sSpark(ESK_Tadpole, 120, 0, 8, 57, 200, 12, 22)}},
        {sSpark(ESK_Sprinkler, 0, -5, 9, 3),
         {0, 0},
         {{{10, 20}, 200}},
         {sSpark(ESK_Sprinkler, 3, -5, 9, 3), sSpark(ESK_Spray, 2, -5, 8, 2, 200, 11, 19)}},
        {sSpark(ESK_Cooling, 0, 0, 9, 3), {0, 0}, {{{10, 20}, 191}}, {sSpark(ESK_Cooling, 0, 0, 9, 3, 191)}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(PrintToString(c.spark));
        CSparksProcedure& sparks = mfLoadSparks();
        sparks.mfAppend(c.spark);
        // Set after loading, so that the redraw starts with the first scripted word.
        mfScriptRandom(c.random);
        // Not mfFrame, whose kernel would blur the texels that the rule has just drawn.
        RedrawSparks(sparks);
        EXPECT_EQ(mfLit(sparks), c.lit);
        EXPECT_EQ(mfLive(sparks), c.after.empty() ? std::vector{c.spark} : c.after);
        // A rule that drew one word more or fewer would shift the random numbers of every spark
        // after it.
        EXPECT_EQ(mfRandomWordsDrawn(), c.random.size());
    }
}

TEST_F(Sparks, ParticlesLiveExactlyOneMoreFrame) {
    // Kinds keep their age in different bytes. Cooling, for example, loses c = 1 of its heat per
    // step until it reaches d = 198: from 200 it survives at 199 and ends at 198. An Ember starts
    // with heat 5, exactly what one step takes.
    for (const SSpark& particle :
         {sSpark(ESK_Ember, 0, 0, 0, 0, 5), sSpark(ESK_Fading, 0, 0, 0, 4, 12), sSpark(ESK_Falling, 0, 0, 2),
          sSpark(ESK_Wisp, 0, 0, 194), sSpark(ESK_Puff, 0, 0, 242), sSpark(ESK_Cloud, 0, 0, 245),
          sSpark(ESK_Eel, 0, 0, 1), sSpark(ESK_Circling, 0, 0, 1), sSpark(ESK_Spray, 0, 0, 1),
          sSpark(ESK_Cooling, 0, 0, 1, 198), sSpark(ESK_Droplet, 0, 0, 0, 75),
          sSpark(ESK_Tadpole, 0, 0, 1)}) {
        CSparksProcedure& sparks = mfLoadSparks();
        // StepParticle changes its argument, and the second call has to continue from the first.
        SSpark aging = particle;
        EXPECT_TRUE(StepParticle(sparks, aging)) << int(particle.kind);
        EXPECT_FALSE(StepParticle(sparks, aging)) << int(particle.kind);
    }
}

TEST_F(Sparks, AFullListEmitsNothingAndARemovalSkipsTheMovedSpark) {
    CSparksProcedure& sparks = mfLoadSparks("LimitSparks = 4");
    // Four sparks fill the limit, so Wheel turns and Blaze stays, but neither can add a particle.
    // The Eel's life in c is 0, so it is removed, and the last spark, Pulse, takes its slot.
    for (const SSpark& spark :
         {sSpark(ESK_Wheel, 0, 9, 2), sSpark(ESK_Blaze), sSpark(ESK_Eel), sSpark(ESK_Pulse)})
        sparks.mfAppend(spark);
    RedrawSparks(sparks);
    EXPECT_THAT(mfLive(sparks),
                ElementsAre(sSpark(ESK_Wheel, 2, 9, 2), sSpark(ESK_Blaze), sSpark(ESK_Pulse)));
    // Pulse would have lit (10, 20), but it moved into a slot already dealt with and misses this
    // frame.
    EXPECT_THAT(mfLit(sparks), IsEmpty());
}

TEST_F(Sparks, LimitCutsTheScriptedList) {
    const std::string two = "Spark 'Burn' { } Spark 'burn' { } ";
    // Each case gives the script, the resulting limit and the number of live sparks. Six sparks
    // without a limit are cut to 4, a limit given after the sparks still applies, 5000 is lowered
    // to 2048, and -1 becomes 4.
    const std::tuple<std::string, int, int> cases[] = {{two + two + two, 4, 4},
                                                       {two + "LimitSparks = 2", 2, 2},
                                                       {"Spark 'Burn' LimitSparks = 2", 4, 1},
                                                       {"LimitSparks = 5000", 2048, 0},
                                                       {"LimitSparks = -1", 4, 0},
                                                       {"", 0, 0}};
    for (const auto& [script, limit, active] : cases) {
        CSparksProcedure& sparks = mfLoadSparks(script);
        EXPECT_EQ(std::pair(sparks.mLimit, sparks.mNumActive), std::pair(limit, active)) << script;
    }
    // mfLoad without a clear before it loads the same procedure again, and the sparks must not add
    // up to 4.
    EXPECT_EQ(mfLoad<CSparksProcedure>("Sparks", two).mNumActive, 2);
    EXPECT_EQ(mfLoad<CSparksProcedure>("Sparks", two).mNumActive, 2) << "a second load starts anew";
}

TEST_F(Sparks, BumpOnlyStopsTheUploadOnAnyRenderer) {
    CSparksProcedure& sparks = mfLoadSparks("BumpOnly Spark 'Burn' { }");
    EXPECT_FALSE(mfBind(sparks, &mRenderer.mfTexture("black"), 1));
    // The frame is still computed; only its upload is left out and the plain texture bound
    // instead.
    EXPECT_EQ(sparks.mFrameCounter, 1u);
    EXPECT_EQ(mRenderer.mBinds.back(), mRenderer.mfTexture("black").mBind);
}

TEST_F(Sparks, KernelCoolsBlursAndWraps) {
    // In an even image the blur changes nothing, so only the cooling shows: heat 0 takes off 15,
    // 239 keeps the level, and 255 adds 1.
    for (const auto& [heat, level] : {std::pair{0, 185}, {239, 200}, {255, 201}}) {
        CSparksProcedure& sparks = mfLoadSparks("Heat = " + std::to_string(heat));
        std::fill_n(sparks.mImage, 64 * 64, 200);
        sparks.mfFrame(0);
        EXPECT_THAT(mfImage(sparks), Each(level));
    }
    for (const int rise : {0, 1}) {
        CSparksProcedure& sparks = mfLoadSparks(rise ? "Heat = 239 Rising" : "Heat = 239");
        sparks.mfSetPixel(0, 0, 200);
        // Column 64 is outside the image. Written without a check it would land at (0, 1) and
        // light further texels below.
        sparks.mfSetPixel(64, 0, 200);
        sparks.mfFrame(0);
        // One texel of 200 is shared out as four of 200 / 4 = 50: its own place, left, right and
        // the row above. Rising moves the result up one more row, from 0 round to 63, and the
        // fourth texel to 62.
        const int y = rise ? 63 : 0;
        EXPECT_EQ(mfLit(sparks),
                  (Texels{{{63, y}, 50}, {{0, y}, 50}, {{1, y}, 50}, {{0, (y + 63) % 64}, 50}}));
    }
}

TEST_F(Sparks, StarsStaySharp) {
    CSparksProcedure& sparks = mfLoadSparks("Heat = 239 Spark 'Stars' { X = 5 Y = 200 A = 180 }");
    for (int frame = 0; frame < 3; ++frame) sparks.mfFrame(0);
    // Y = 200 wraps to row 8. A blurred star would leave 180 / 4 = 45 on its neighbours; here
    // there is neither a halo nor a trail after three frames.
    EXPECT_EQ(mfLit(sparks), (Texels{{{5, 8}, 180}}));
}

TEST_F(Sparks, WithoutATextureTheyWriteNothing) {
    CSparksProcedure& sparks = mfLoadSparks();
    // From here the procedure has no texture, and neither the editor nor a frame may write to the
    // one it had. Data[65] is the texel (1, 1) that the edit aims at.
    CTexProcedure::mfResetTextures();
    sparks.mfEditPoint(0, 1, 1);
    sparks.mfFrame(0);
    EXPECT_EQ(mRenderer.mfTexture("black").Data[65], 0);

    EXPECT_FALSE(mfBind(sparks, &mRenderer.mfTexture("true colour"), 1));
    // The first error comes from working without a texture, the second from binding one that has
    // no pixel data.
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("<mSource>"), HasSubstr("<mSource->Data>")));

    // The texture gets a new image, as a reload would give it, and the editor waits for the next bind.
    CSparksProcedure& bound = mfLoadSparks();
    STexPic& texture = mRenderer.mfTexture("black");
    std::vector<uint8_t> reloaded(64 * 64);
    // Keeps the old image, both to check that nothing is written to it and to put it back below.
    uint8_t* const old = std::exchange(texture.Data, reloaded.data());
    bound.mfEditAt(0, 1, 1);
    bound.mfSetPixel(1, 1, 9);
    EXPECT_THAT(std::span(old, 64 * 64), Each(0));
    EXPECT_THAT(reloaded, Each(0));
    // The texture must not go on pointing into the vector, which is destroyed at the end of the
    // test.
    texture.Data = old;
}

TEST_F(Sparks, EditorDragsLinesBoltsAndCylinders) {
    CSparksProcedure& sparks = mfLoadSparks();
    // Performs a whole stroke: press at (10, 20), move with the button held, release. Emitters of
    // the stroke before are cleared first.
    const auto drag = [&](ESparkKind kind, float toX, float toY) {
        sparks.mfClear(PROC_CLEAR_EMITTERS);
        sparks.mBrush = {kind, 200, 4, 0, 0, 9, 10, 130, 0, 3};
        sparks.mfEditAt(EDIT_ADD, 10, 20);
        sparks.mfEditAt(EDIT_ADD, toX, toY);
        sparks.mfEditAt(0, toX, toY);
        return mfLive(sparks);
    };
    const auto burn = [](int x, int y) { return sSpark(ESK_Burn, 0, 0, 0, 0, 200, x, y); };
    // The press places one spark, then the move draws a line from the same point, hence the first
    // two are equal. Four columns and two rows give rows 20, 20.5, 21 and 21.5, with halves
    // rounded up, and the end point is left out.
    EXPECT_THAT(drag(ESK_Burn, 6, 22),
                ElementsAre(burn(10, 20), burn(10, 20), burn(9, 21), burn(8, 21), burn(7, 22)));
    // A bolt is one spark that the drag stretches. The lowest bit of b marks the upward direction,
    // so 20 - 14 = 6 rows up are stored as 7.
    EXPECT_THAT(drag(ESK_RampLightning, 30, 14), ElementsAre(sSpark(ESK_RampLightning, 20, 7, 0, 9, 203)));

    // A turn has 256 steps, so three sparks stand 256 / 3 = 85 apart: 10, 95, 180. The drag adds a
    // ring of width 6 that starts at 9 and so keeps the centre: 10 + 4 / 2 = 9 + 6 / 2 = 12.
    const auto wide = [](int angle) { return sSpark(ESK_Cylinder, angle, 6, 0, -2, 200, 9); };
    const auto narrow = [](int angle) { return sSpark(ESK_Cylinder, angle, 4, 0, 2); };
    EXPECT_THAT(drag(ESK_Cylinder, 15, 20),
                ElementsAre(narrow(10), narrow(95), narrow(180), wide(10), wide(95), wide(180)));
    EXPECT_THAT(drag(ESK_Fountain, -1, 0), ElementsAre(sSpark(ESK_Fountain, 2, 127, 0, 51)));

    // Removal reaches sparks nearby: this point is 6 texels off on both axes.
    sparks.mfEditPoint(EDIT_REMOVE, 16, 26);
    EXPECT_EQ(sparks.mNumActive, 0);
    // Nothing is expected of coordinates this far outside except that the call returns.
    sparks.mfEditPoint(0, 1e9f, -1e9f);
}

TEST_F(Sparks, EditorTurnsTheBrushSlidersIntoEachKindsBytes) {
    // The bytes for the brush set in the loop below. Some count down from 255: the brush's 200, 30
    // and 4 turn into 55, 225 and 251.
    const SSpark expected[] = {
        sSpark(ESK_Sparkle, 4, 20, 0, 0),        sSpark(ESK_Pulse, 0, 0, 0, 9, 0),
        sSpark(ESK_Signal, 0, 0, 55, 9, 127),    sSpark(ESK_Eels, 0, 0, 4, 0),
        sSpark(ESK_Lissajous, 10, 9, 2, 132, 4), sSpark(ESK_Jugglers, 2 * 9 + 10, 4, 0, 2),
        sSpark(ESK_Flocks, 128, 4, 128, 225),    sSpark(ESK_Organic, 0, 0, 30, 0),
        sSpark(ESK_CustomCloud, 2, 129, 0, 251), sSpark(ESK_LocalCloud, 2, 129, 30, 251),
        sSpark(ESK_Stars, 200, 0, 0, 0),         sSpark(ESK_SphereLightning, 0, 0, 8, 96),
        sSpark(ESK_Wheel, 10, 4, 9, 225),        sSpark(ESK_Sprinkler, 10, 128, 128, 9),
    };
    CSparksProcedure& sparks = mfLoadSparks();
    // The angle of Jugglers depends on the frame: 2 frames x 9 + 10 = 28.
    sparks.mFrameCounter = 2;
    // With no words given every draw returns 127, which fixes the bytes that are chosen at random.
    mfScriptRandom({});
    for (const SSpark& spark : expected) {
        sparks.mBrush = {spark.kind, 200, 4, 20, 30, 9, 10, 130, 0, 0};
        sparks.mfEditPoint(EDIT_ADD, 10, 20);
        // Ends the stroke without moving, so each kind leaves exactly one spark and the next press
        // starts anew.
        sparks.mfEditPoint(0, 10, 20);
    }
    EXPECT_THAT(mfLive(sparks), ElementsAreArray(expected));
}
