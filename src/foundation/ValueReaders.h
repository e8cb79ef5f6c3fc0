#pragma once

// Script data as values. Every reader accepts NULL, which is what a keyword without data gives.

#include <span>

#include "lumra/MathTypes.h"

/// True for "yes", "true" or "on" in any letter case, and for "1".
bool ParseBool(const char* text);

/// The number at the start of the text, or 0.
float ParseFloat(const char* text);

/// The decimal, hexadecimal (0x) or octal (leading 0) number at the start of the text, or 0.
int ParseInt(const char* text);

/// Reads blank-separated numbers and returns how many there were; the rest of `out` keeps its values.
int ParseFloats(const char* text, std::span<float> out);
int ParseVec3(const char* text, Vec3& out);

/// Reads "Name", "Name * factor" (not clamped) or up to four numbers (clamped to 0..1; missing ones are 1).
/// NULL gives the colour "White", an unknown name all ones; an empty text only clamps `out`.
void ParseColor(const char* text, SColorF& out);
