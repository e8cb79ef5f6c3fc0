/*
 * Turns the text after a script keyword into booleans, numbers, vectors and colours. Text that
 * cannot be read causes no error: each reader falls back on a default or on what the caller's
 * variable already held. ParseFloat, ParseVec3 and ParseColor all rest on ParseFloats, and a
 * colour is looked up by name before it is read as numbers.
 */
#include "foundation/ValueReaders.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/NamedColors.h"
#include "foundation/ScalarMath.h"
#include "foundation/Text.h"

namespace {

bool sIsEmpty(const char* text) {
    return text[std::strspn(text, " \t\n\v\f\r")] == '\0';
}

/// "Name" or "Name * factor".
bool sReadNamedColor(const char* text, SColorF& out) {
    const char* times = std::strchr(text, '*');
    char name[64];
    // With a factor the name ends at the first space or star, so "Red * 0.5" looks up "Red".
    // Without one the whole text is the name, spaces included.
    CopyText(name, std::string_view(text, std::strcspn(text, times ? " *" : "")));
    const SColorF* color = FindNamedColor(name);
    if (!color) return false;

    // The factor stays 1 when no number follows the star, and it never scales alpha.
    float factor = 1;
    if (times) ParseFloats(times + 1, {&factor, 1});
    out = {color->r * factor, color->g * factor, color->b * factor, color->a};
    return true;
}

}  // namespace

bool ParseBool(const char* text) {
    if (!text) return false;
    return EqualNoCase(text, "yes") || EqualNoCase(text, "true") || EqualNoCase(text, "on") ||
           EqualNoCase(text, "1");
}

float ParseFloat(const char* text) {
    float value = 0;
    ParseFloats(text, {&value, 1});
    return value;
}

int ParseInt(const char* text) {
    // Through 64 bits, so that a mask such as 0xFF000000 keeps its bits.
    return text ? int(std::strtoll(text, nullptr, 0)) : 0;
}

int ParseFloats(const char* text, std::span<float> out) {
    if (!text) return 0;
    int count = 0;
    for (float& value : out) {
        char* end;
        const float number = std::strtof(text, &end);
        // strtof leaves `end` at the start when it finds no number, so "1 2 x 3" stores two values
        // and stops.
        if (end == text) break;
        value = number;
        text = end;
        ++count;
    }
    return count;
}

int ParseVec3(const char* text, Vec3& out) {
    float values[3];
    const int count = ParseFloats(text, values);
    // Only what was read is copied: "5 6" sets x and y and leaves z alone.
    for (int i = 0; i < count; ++i) out[i] = values[i];
    return count;
}

void ParseColor(const char* text, SColorF& out) {
    if (sReadNamedColor(text ? text : "White", out)) return;

    if (!sIsEmpty(text)) {
        float values[4] = {1, 1, 1, 1};
        ParseFloats(text, values);
        out = {values[0], values[1], values[2], values[3]};
    }
    out = {ClampF(out.r, 0, 1), ClampF(out.g, 0, 1), ClampF(out.b, 0, 1), ClampF(out.a, 0, 1)};
}
