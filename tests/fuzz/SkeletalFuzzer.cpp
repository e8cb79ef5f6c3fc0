/*
 * Runs a figure whose model members are cut from the fuzz bytes, while its animations stay those
 * of the seed.
 */
#include "tests/fuzz/FigureRun.h"
#include "tests/fuzz/MemberInput.h"

std::vector<FuzzInput> FuzzSeeds() {
    return {JoinMembers(FigureModelSeed())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const content::Members model = FigureModelSeed(), animations = FigureAnimationSeed();
    RunFigure(SplitMembers({data, size}, model), animations, "", size);
    return 0;
}
