/*
 * Compiles effector scripts that each hold one mistake and checks the exact warning that results.
 * A table row pairs a script fragment with its message, and the shared check sets the fragment
 * between a prefix and a suffix, so that one table can probe the top level, a Params block, a
 * layer or a client effect. A Params block behind the fragment sets a flag that tells whether the
 * compiler read on to the end. Messages are compared character by character, so rewording one in
 * the compiler means changing its row here.
 */
#include "tests/unit/effectors/EffectorTest.h"

namespace {

// `message` has to point at a string even for a silent fault, because its first character is read
// to tell the two cases apart.
struct SFault {
    const char* text;
    const char* message;  ///< without the newline; empty for a fault that passes in silence
};

class Faults : public CEffectorTest {
protected:
    /// Each fault, put between `before` and `after`, gives its one message, and the rest still compiles.
    void mfExpect(const std::string& before, const std::string& after, std::initializer_list<SFault> faults) {
        for (const SFault& fault : faults) {
            SCOPED_TRACE(before + fault.text + after);
            // The added spaces keep the fragment's words from running into their neighbours. In
            // the layer table the row `Map` becomes "Layer { Map 'a' Map } Params { NoSpots }",
            // and the flag is set only if the compiler got past the fault and left the layer at
            // its brace.
            EXPECT_TRUE(mfCompile(before + " " + fault.text + " " + after + " Params { NoSpots }").mFlags &
                        EF_NOSPOTS);
            std::vector<std::string> expected;
            // A silent fault leaves the list empty, and the comparison below then demands that
            // there was no warning at all.
            if (*fault.message) expected.push_back(std::string(fault.message) + "\n");
            // The whole list is compared, so a second warning, or one left over from the row
            // before, fails just as a wrong text does.
            EXPECT_EQ(mLog.mfWarnings(), expected);
            // A mistake in a script counts as a warning; one raised to an error fails here even if
            // its text is right.
            EXPECT_THAT(mLog.mfErrors(), IsEmpty());
        }
    }
};

TEST_F(Faults, InTheBody) {
    // Set before the first compile, so every row of this table runs in editor mode; the other
    // tests of this fixture leave the flag alone.
    gEditorMode = 1;
    // With nothing around them the fragments stand at the top level of the effector. Both 64 and
    // -1 hit MAX_ORIENTS, so the check covers either end of the range. In the depth mask row the
    // order counts: a Blend that follows DepthMask takes the depth write away again, and there
    // would be nothing to warn about.
    mfExpect(
        "", "",
        {
            {"Params LumraMap Flare", ""},
            {"Layer", "Couldn't load Texture '' in Effector 'Test'"},
            {"Layer { Map 'a' } Layer { Map 'b' DepthMask = no }",
             "Effector 'Test' has opaque maps defined after layer 0!!!"},
            {"Layer { Map 'a' } Layer { Map 'b' Blend 'ONE ONE' DepthMask }",
             "Effector 'Test' has depthmask enabled after layer 0!!!"},
            {"SunFlares {}", "missing SunFlares name in Effector 'Test' (skipping)!"},
            {"SunFlares 'a' { Flare { Name } }", "Missing flare name in system Effector 'Test'"},
            {"SunFlares 'a' { Flare { Color } }", "Missing Color arg in system Effector 'Test'"},
            {"CurFlare", "missing CurFlare name in Effector 'Test' (skipping)!"},
            {"CurFlare = x", "Can't find Global Flare 'x' in Effector 'Test' (skipping)!"},
            {"Orient {}", "missing Orients number in Orient Effector (skipping)!"},
            {"Orient '64' {}", "MAX_ORIENTS hit"},
            {"Orient '-1' {}", "MAX_ORIENTS hit"},
            {"TexProcedure {}", "missing TexProcedure name in Procedures Effector (skipping)!"},
            {"TexProcedure '::Pool' {}",
             "unknown procedure class (::Pool) in Procedure Effector (skipping)!"},
            {"TexProcedure 'Pool' {}",
             "unknown procedure name for class (Pool) in Procedure Effector (skipping)!"},
            {"LightStyle {}", "missing LightStyle number in LightStyles Effector (skipping)!"},
            {"LightStyle '3' { ValueString }",
             "missing ValueString argument for LightStyle 3 in Effector 'Test'"},
            {"DeclareMaterial {}", "missing Material name in 'Materials' Effector (skipping)!"},
            {"DeclareMaterial 'm' { Type = Jelly }",
             "Unknown material type 'Jelly' for material 'm' in Materials Effector 'Test'"},
            {"DeclareMaterial 'm' { HitSound }",
             "missing HitSound argument for material 'm' in Materials Effector 'Test'"},
            {"DeclareLightMaterial {}", "missing DeclareLightMaterial name in Effector 'Test' (skipping)!"},
            {"DeclareLightMaterial 'm' { Both }",
             "missing Both properties for LightMaterial 'm' in LightMaterials Effector 'Test'"},
            {"DeclareLightMaterial 'm' { Back { Ambient } }",
             "missing Ambient argument for LightMaterial 'm' in LightMaterials Effector 'Test'"},
            {"LumraMap { LFType = x LFFunc SunParms LMRes }", "Unknown LFType 'x' in Effector 'Test'"},
        });
}

TEST_F(Faults, InParams) {
    // The prefix opens a block that the suffix closes, so the flag of the check comes from a
    // second Params block. The first two rows show which keywords may stand without a value; a
    // bare Div passes, while an explicit 0 is reported. Sort tells two faults apart: 10 is out of
    // range, -1 is a bad value. An absent deform type leaves its place in the message empty, hence
    // the double space.
    mfExpect("Params {", "}",
             {
                 {"Sort Normal SndEnvironment BumpScale TessSize FogGen FogParms { Density Axis Color } "
                  "FogGen { Type Amp }",
                  ""},
                 {"DeformVertexes 'Wave' { Div DeformGen }", ""},
                 {"Sort = 10", "Sort value '10' out of range in Effector 'Test'"},
                 {"Sort = -1", "Bad Sort value '-1' in Effector 'Test'"},
                 {"Cull = Left", "invalid Cull parm 'Left' in Effector 'Test'"},
                 {"Cull", "missing Cull argument in Effector 'Test'"},
                 {"SkyBox ''", "missing SkyBox argument in Effector 'Test'"},
                 {"SkySmoothZone1", "missing SkySmoothZone1 argument in Effector 'Test'"},
                 {"Material", "missing Material name in Effector 'Test'"},
                 {"Lightning", "missing Lightning name in Effector 'Test'"},
                 {"Lightning { Map }", "missing Map name in Lightning stage (Effector: 'Test')"},
                 {"Lightning { SndDelay }", "missing SndDelay parms in Lightning stage (Effector: 'Test')"},
                 {"SndEnvironment = Hangar", "Bad SndEnvironment value 'Hangar' in Effector 'Test'"},
                 {"DeformVertexes {}", "Unknown deform type  in Effector 'Test' (skipping)"},
                 {"DeformVertexes 'Wave' { Div = 0 }",
                  "illegal div value (0) in DeformVertexes command for Effector 'Test'"},
             });
}

TEST_F(Faults, InALayer) {
    // The layer already has a map, so the fragment is the only thing wrong with it, and being the
    // first it is layer 0 in the messages. SRC_COLOR is a factor for the destination only and
    // DST_COLOR one for the source only, so each is unknown on the other side and ONE takes its
    // place. A single factor is refused as a whole instead.
    mfExpect(
        "Layer { Map 'a'", "}",
        {
            {"tcMod Sequence", ""},
            {"Map", "missing Map argument for layer 0 in Effector 'Test'"},
            {"TexType = Odd", "unknown TexType argument (Odd) for layer 0 in Effector 'Test'"},
            {"Blend = ONE", "invalid Blend name 'ONE' in Effector 'Test'"},
            {"Blend 'SRC_COLOR ONE'",
             "unknown SRC BlendMode 'SRC_COLOR' in Effector 'Test', substituting ONE"},
            {"Blend 'ONE DST_COLOR'",
             "unknown DST BlendMode 'DST_COLOR' in Effector 'Test', substituting ONE"},
            {"DepthFunc", "unknown DepthFunc name '' in Effector 'Test'"},
            {"AlphaFunc = GT1", "invalid AlphaFunc name 'GT1' in Effector 'Test'"},
            {"rgbGen", "missing parameters for rgbGen in Effector 'Test' (Skipping)"},
            {"rgbGen 'Wave'", "missing parameters for rgbGen in Effector 'Test' (Skipping)"},
            {"rgbGen 'Fixed'", "missing RgbGen Fixed value in Effector 'Test' (use 1.0)"},
            {"AlphaGen = x", "unknown AlphaGen parameter 'x' in Effector 'Test'"},
            {"AlphaGen 'vertdecay'", "missing AlphaGen VertDecay value in Effector 'Test' (use 1.0)"},
            {"tcGen", "missing parameters for TexGen in Effector 'Test' (Skipping)"},
            {"BumpDetect = x", "invalid BumpDetect argument 'x' in Effector 'Test'"},
            {"TexColorOp = x",
             "unknown TexColorOp parameter 'x' for TexColorOp in Effector 'Test' (Skipping)"},
            {"SkyPointColor", "missing SkyPointColor argument in Effector 'Test'"},
            {"tcMod { ConstScroll { UScroll } }", "missing TexMod Scroll parm in Effector 'Test'"},
            {"Sequence { Maps 'b' Time }", "missing Time Sequence argument for layer 0 in Effector 'Test'"},
        });
}

TEST_F(Faults, InAClientEffect) {
    // These rows are complete blocks at the top level. An effector holds one client effect: in the
    // row with two, the first is kept and the second is reported and skipped.
    mfExpect("", "",
             {
                 {"ClientEffect 'Tree' { EfBark LeafSize }", ""},
                 {"ClientEffect {}", "missing parameter in ClientEffect for Effector 'Test' (skipping)"},
                 {"ClientEffect 'Smoke' {}", "unknown ClientEffect (Smoke) in Effector 'Test' (skipping)"},
                 {"ClientEffect 'PolyBlend' ClientEffect 'Tree'",
                  "ClientEffect already defined in Effector 'Test' (skipping)!"},
                 {"ClientEffect 'PolyBlend' { AlphaStyle = x }",
                  "unknown RgbStyle parameter 'x' in Effector 'Test' (CREPolyBlend)"},
                 {"ClientEffect 'PolyBlend' { Type = x }",
                  "unknown Type parameter 'x' in Effector 'Test' (CREPolyBlend)"},
                 {"Flare { Flare }", "missing Flare argument for Flare Stage in Effector 'Test'"},
                 {"Flare { Offset }", "missing Offset argument for Light Stage in Effector 'Test'"},
                 {"Flare { RgbStyle 'Fixed' }", "missing RgbStyle Fixed value in Effector 'Test' (use 1.0)"},
             });
    // The same check one level deeper, inside a particle effect. Collide shows three stages of one
    // keyword: no argument, an unknown type, and a known type whose own parameter lacks its value.
    mfExpect(
        "ClientEffect 'ParticleSpray' {", "}",
        {
            {"Particle Emits StartPos Particle { Size Yaw Move }", ""},
            {"Collide", "Missing Collide arg in Particle Effector 'Test'"},
            {"Collide 'Sphere' {}", "Can't determine collide type 'Sphere' in Effector 'Test' (skipping)"},
            {"Collide 'True' { PlaneAxis }",
             "missing parameters for PlaneAxis in Particle Client Effector 'Test' (Use default)"},
            {"Particle { Move { Type 'Wave' } }",
             "missing parameters for Move Type in Particle Client Effector 'Test' (Skipping)"},
        });
}

}  // namespace
