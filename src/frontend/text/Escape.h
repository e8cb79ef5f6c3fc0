#pragma once

// Text may hold escapes, each ended by a bar:
//     \b255/128/0/255|   colour, components 0..255
//     \c7/3/0/7|         colour, components 0..7
//     \t120|             go to this x; here the bar is optional

#include <algorithm>
#include <cstdlib>

enum class EEscape { None, ByteColor, OctalColor, Tab };

inline EEscape EscapeAt(const char* text) {
    if (text[0] != '\\') return EEscape::None;
    switch (text[1]) {
        case 'b': return EEscape::ByteColor;
        case 'c': return EEscape::OctalColor;
        case 't': return EEscape::Tab;
        default: return EEscape::None;
    }
}

/// The backslash and its letter.
inline constexpr int kEscapeIntroLength = 2;

/// Reads the tab escape at `text` into `x`, which a position below 1 leaves alone. Returns the text after it.
inline const char* ReadTabEscape(const char* text, int& x) {
    constexpr long kFarOffScreen = 1 << 24;
    char* end;
    const long position = std::strtol(text + kEscapeIntroLength, &end, 10);
    if (position > 0) x = int(std::min(position, kFarOffScreen));
    return *end == '|' ? end + 1 : end;
}
