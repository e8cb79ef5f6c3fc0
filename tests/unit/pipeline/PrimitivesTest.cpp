/*
 * Checks the two walkers that cut index data into primitives and pass them to callbacks, one for
 * triangle lists and one for command lists. The tests write what the callbacks receive into a
 * string, so order and grouping can be compared at once.
 */
#include <gtest/gtest.h>

#include "pipeline/BatchEnd.h"
#include "pipeline/TriangleStrips.h"

namespace {

TEST(TriangleStrips, JoinOnlyWhatKeepsItsWinding) {
    // In a strip 0123 the second triangle is wound 2 1 3. The list 1 2 3 runs the other way round
    // and so has to start a strip of its own.
    const std::pair<std::vector<RBIndex>, const char*> cases[] = {
        {{}, ""},
        {{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}, "(012345)"},
        {{0, 1, 2, 0, 2, 3}, "(012)(023)"},  // a fan
        {{0, 1, 2, 1, 2, 3}, "(012)(123)"},  // would be turned over in a strip
        {{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}, "(0123)(4567)"},
    };
    for (const auto& [indices, expected] : cases) {
        std::string strips;
        ForEachStrip(
            indices, [&] { strips += '('; }, [&](RBIndex i) { strips += char('0' + i); },
            [&] { strips += ')'; });
        EXPECT_EQ(strips, expected);
    }
}

TEST(CommandLists, AreStripsAndFansUpToAZero) {
    const auto read = [](const int16_t* commands) {
        std::string text;
        gRB.mCmds = commands;
        ForEachCommand([&](ECommandShape shape, std::span<const uint16_t> indices) {
            text += shape == ECommandShape::Strip ? " strip " : " fan ";
            for (uint16_t index : indices) text += char('0' + index);
        });
        gRB.mCmds = nullptr;
        return text;
    };
    // A positive count starts a strip and a negative one a fan. The 0 after the 5 is an index of
    // the fan; only a 0 in the place of a count ends the list.
    const int16_t commands[] = {4, 0, 1, 2, 3, -3, 5, 0, 6, 0};
    EXPECT_EQ(read(commands), " strip 0123 fan 506");
    EXPECT_EQ(read(nullptr), "");
}

}  // namespace
