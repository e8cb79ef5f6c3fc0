/*
 * Parses command lines given as lists of words and checks the plug-in name that comes out: a known
 * name takes its own spelling, while one that merely begins like it, such as ossel2, stays as
 * typed.
 */
#include "host/viewer/Options.h"

#include <gmock/gmock.h>

namespace {

host::SOptions sParse(std::vector<std::string> words) {
    std::vector<char*> arguments;
    // These pointers lead into the strings of the by-value parameter, so they hold until sParse
    // returns; the loop must go by reference, as a copy would die with each round.
    for (std::string& word : words) arguments.push_back(word.data());
    return host::ParseOptions(arguments);
}

}  // namespace

TEST(ViewerOptions, TakeThePlugInsNamesInAnyLetterCaseAndOtherNamesAsTheyAre) {
    const std::pair<const char*, const char*> cases[] = {{"dravik", "Dravik"},
                                                         {"DRAVIK", "Dravik"},
                                                         {"oSSel", "Ossel"},
                                                         {"Nosuch", "Nosuch"},
                                                         {"ossel2", "ossel2"}};
    for (const auto& [given, taken] : cases) EXPECT_EQ(sParse({"--plugin", given}).mPlugin, taken) << given;
}
