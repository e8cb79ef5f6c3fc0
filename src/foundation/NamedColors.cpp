/*
 * Turns a colour word from a script into a constant colour. The rows are built at compile time,
 * and FindNamedColor hands the table and the word to FindByName, which walks the rows from the
 * top. What comes back points into the table itself, so it stays valid for the life of the program
 * and must not be freed.
 */
#include "foundation/NamedColors.h"

#include "foundation/NamedValue.h"

namespace {

using SColorName = TNamedValue<SColorF>;

// Scales channels written as 0..255 to 0..1 and sets the fourth component to 1. For example,
// sRgb(112, 219, 147) gives about {0.439, 0.859, 0.576, 1}. The parameters are floats, so the
// divisions keep their fractions.
constexpr SColorF sRgb(float red, float green, float blue) {
    return {red / 255, green / 255, blue / 255, 1};
}

// Rows in plain braces hold 0..1 components already; sent through sRgb they would come out nearly
// black. The first matching row wins, so a second row whose name differs only in letter case would
// never be found. Names match as whole words, so "Blue" and "BlueViolet" may stand in either
// order. Each Gray and Grey spelling needs a row of its own, and the two values of a pair must be
// changed together.
constexpr SColorName kColors[] = {
    {"Aquamarine", sRgb(112, 219, 147)},
    {"Black", sRgb(0, 0, 0)},
    {"Blue", sRgb(0, 0, 255)},
    {"BlueViolet", sRgb(159, 95, 159)},
    {"Brown", sRgb(165, 42, 42)},
    {"CadetBlue", sRgb(95, 159, 159)},
    {"Coral", sRgb(255, 127, 0)},
    {"CornflowerBlue", sRgb(66, 66, 111)},
    {"Cyan", sRgb(0, 255, 255)},
    {"DarkGreen", sRgb(47, 79, 47)},
    {"DarkOliveGreen", sRgb(79, 79, 47)},
    {"DarkOrchild", sRgb(153, 50, 204)},  // Scripts spell it so.
    {"DarkSlateBlue", sRgb(107, 35, 142)},
    {"DarkSlateGray", sRgb(47, 79, 79)},
    {"DarkSlateGrey", sRgb(47, 79, 79)},
    {"DarkTurquoise", sRgb(112, 147, 219)},
    {"DarkWood", {0.05f, 0.01f, 0.005f, 1}},
    {"DimGray", sRgb(84, 84, 84)},
    {"DimGrey", sRgb(84, 84, 84)},
    {"FireBrick", {0.9f, 0.4f, 0.3f, 1}},
    {"ForestGreen", sRgb(35, 142, 35)},
    {"Gold", sRgb(204, 127, 50)},
    {"Goldenrod", sRgb(219, 219, 112)},
    {"Gray", sRgb(192, 192, 192)},
    {"Green", sRgb(0, 255, 0)},
    {"GreenYellow", sRgb(147, 219, 112)},
    {"Grey", sRgb(192, 192, 192)},
    {"IndianRed", sRgb(79, 47, 47)},
    {"Khaki", sRgb(159, 159, 95)},
    {"LightBlue", sRgb(191, 216, 216)},
    {"LightGray", sRgb(168, 168, 168)},
    {"LightGrey", sRgb(168, 168, 168)},
    {"LightSteelBlue", sRgb(143, 143, 188)},
    {"LightWood", {0.6f, 0.24f, 0.1f, 1}},
    {"LimeGreen", sRgb(50, 204, 50)},
    {"Magenta", sRgb(255, 0, 255)},
    {"Maroon", sRgb(142, 35, 107)},
    {"MedianWood", {0.3f, 0.12f, 0.03f, 1}},
    {"MediumAquamarine", sRgb(50, 204, 153)},
    {"MediumBlue", sRgb(50, 50, 204)},
    {"MediumForestGreen", sRgb(107, 142, 35)},
    {"MediumGoldenrod", sRgb(234, 234, 173)},
    {"MediumOrchid", sRgb(147, 112, 219)},
    {"MediumSeaGreen", sRgb(66, 111, 66)},
    {"MediumSlateBlue", sRgb(127, 0, 255)},
    {"MediumSpringGreen", sRgb(127, 255, 0)},
    {"MediumTurquoise", sRgb(112, 219, 219)},
    {"MediumVioletRed", sRgb(219, 112, 147)},
    {"MidnightBlue", sRgb(47, 47, 79)},
    {"Navy", sRgb(35, 35, 142)},
    {"NavyBlue", sRgb(35, 35, 142)},
    {"Orange", sRgb(204, 50, 50)},
    {"OrangeRed", sRgb(0, 0, 127)},  // Blue, and scripts rely on it.
    {"Orchid", sRgb(219, 112, 219)},
    {"PaleGreen", sRgb(143, 188, 143)},
    {"Pink", sRgb(188, 143, 143)},
    {"Plum", sRgb(234, 173, 234)},
    {"Red", sRgb(255, 0, 0)},
    {"Salmon", sRgb(111, 66, 66)},
    {"SeaGreen", sRgb(35, 142, 107)},
    {"Sienna", sRgb(142, 107, 35)},
    {"SkyBlue", sRgb(50, 153, 204)},
    {"SlateBlue", sRgb(0, 127, 255)},
    {"SpringGreen", sRgb(0, 255, 127)},
    {"SteelBlue", sRgb(35, 107, 142)},
    {"Tan", sRgb(219, 147, 112)},
    {"Thistle", sRgb(216, 191, 216)},
    {"Turquoise", sRgb(173, 234, 234)},
    {"Violet", sRgb(79, 47, 79)},
    {"VioletRed", sRgb(204, 50, 153)},
    {"Wheat", sRgb(216, 216, 191)},
    {"White", sRgb(252, 252, 252)},  // Scripts rely on White being 252.
    {"Yellow", sRgb(255, 255, 0)},
    {"YellowGreen", sRgb(153, 204, 50)},
};

}  // namespace

const SColorF* FindNamedColor(const char* name) {
    // A NULL name finds no row either, so callers may pass on a missing word unchecked.
    const SColorName* color = FindByName(kColors, name);
    return color ? &color->value : nullptr;
}
