/*
 * Feeds the log messages that break their lines in different places and checks which lines it
 * gives back as the last ones, oldest first.
 */
#include "host/LogService.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(LogService, EndsWithTheLastLinesOfTextOfAnyLevelAcrossMessages) {
    host::CLogService log;
    EXPECT_THAT(log.mfLastLines(3), IsEmpty());

    log.mfMessage(LOG_INFO, "Compile Default Model Effector...\nFail.\n");
    log.mfMessage(LOG_INFO, "\n...Error loading fonts!\n");
    log.mfMessage(LOG_INFO, "\n  **** Opening OpenGL library '%s' ****\n", "Ossel.3dfxOGL");
    log.mfPrintf(" \n\n");
    log.mfMessage(LOG_WARNING, "could not open");

    // Line breaks at the start of a message and lines of mere blanks yield no entry, while the
    // indent of a line with text is kept. The last message counts although no line break ends it.
    EXPECT_THAT(log.mfLastLines(3),
                ElementsAre("...Error loading fonts!", "  **** Opening OpenGL library 'Ossel.3dfxOGL' ****",
                            "could not open"));
    EXPECT_THAT(log.mfLastLines(10),
                ElementsAre("Compile Default Model Effector...", "Fail.", "...Error loading fonts!",
                            "  **** Opening OpenGL library 'Ossel.3dfxOGL' ****", "could not open"));
}
