/*
 * Runs the input as the animation script of a fixed, valid model, so that only the script varies.
 * The seed mixes blocks, quoted names, numbers and aliases.
 */
#include "tests/fuzz/FigureRun.h"
#include "tests/fuzz/Seeds.h"

std::vector<FuzzInput> FuzzSeeds() {
    return {TextSeed(R"(.StartScript Version = 1.0
.Action 'a' {
    Input { Var 'FrameTime' = 0.5 Var 'n' (0x1F tag) Var 's' = "text" }
    Bone 'foot' { KeyFrame '0' { Rot (1 2 3) Trans (4 5 6) Spline = on Smooth = off }
                  KeyFrame '4' { RotX = 1 RotY = 2 RotZ = 3 TransX = 1 TransY = 2 TransZ = 3 Disable } }
    Bone 'top' { KeyFrame '1' { Enable EffectorNum = 1 EffectorName = rust } }
}
Aliases { Alias 'Tip' = tip Group { Alias = g Bone = top TakeDamage = 2 Type = Leg } }
.EndScript)")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const content::Members model = FigureModelSeed();
    // Empty members make RunFigure take the script; the size doubles as the variant.
    RunFigure(model, {}, {reinterpret_cast<const char*>(data), size}, size);
    return 0;
}
