// Orients: the numbered planes that the quads of blended polygons lie in.

#include <algorithm>
#include <cstdio>

#include "effectors/compiler/Statements.h"

namespace {

// Fills numbered slots of the gOrients table from text blocks, and later turns a list of such
// numbers into pointers to those slots. Both steps share gNumOrients, the highest number accepted
// plus one, so an orient has to be compiled before an effector refers to it.
constexpr TKeyword<SOrient> kOrientKeywords[] = {
    {"X", ReadField<&SOrient::mRight>},
    {"Y", ReadField<&SOrient::mUp>},
    {"Origin", ReadField<&SOrient::mOffset>},
};

}  // namespace

void CEffector::mfCompileOrient(SEffector*, int number, char* text) try {
    if (number < 0 || number >= MAX_ORIENTS) return Warn("MAX_ORIENTS hit\n");
    gNumOrients = std::max(gNumOrients, number + 1);

    SOrient& orient = gOrients[number] = {};
    ParseBlock(text, kOrientKeywords, orient);
    if (!orient.mRight.Normalize()) orient.mFlags |= ORF_FACE_CAMERA;
    orient.mUp.Normalize();
    orient.mNormal = Cross(orient.mRight, orient.mUp);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileOrient");
}

void CEffector::mfParseOrients(SEffector* ef, int* count, std::span<SOrient*> list, const char* text) try {
    size_t found = 0;
    // %n gives the characters consumed, which moves text past each number. %i also takes octal and
    // hexadecimal, so "010" means orient 8.
    for (int number, length; text && found < list.size() && std::sscanf(text, "%i%n", &number, &length) == 1;
         text += length) {
        if (number < 0 || number >= gNumOrients) {
            Warn("Can't declare %d orient (Use Ortho mode)\n", number);
            // One bad number discards the whole list: with gNumOrients at 3, "1 2 7" ends as
            // orient 0 alone.
            list[0] = &gOrients[0];
            *count = 1;
            return;
        }
        list[found++] = &gOrients[number];
    }
    if (found == 0) {
        gLog->mfMessage(LOG_SUMMARY, "Can't declare orient for effector '%s'\n", ef->mName);
        list[found++] = &gOrients[0];
    }
    *count = static_cast<int>(found);
} catch (...) {
    ReportAndRethrow("CEffector::mfParseOrients");
}
