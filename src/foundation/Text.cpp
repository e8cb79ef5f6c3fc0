/*
 * Copies, formats and compares text within given bounds. Writing comes down to CopyText or
 * vsnprintf, which both leave room for the terminator, and the comparisons fold letters through
 * ToLower. The functions keep no state except FormatString, whose one static buffer makes it unfit
 * for use by several threads at once.
 */
#include "foundation/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine_link/Memory.h"

static bool sSameLetter(char a, char b) {
    return ToLower(a) == ToLower(b);
}

bool CopyText(std::span<char> dst, std::string_view src) {
    // An empty destination has no room even for the terminator, so nothing is written.
    if (dst.empty()) return false;
    const size_t length = std::min(src.size(), dst.size() - 1);
    // memmove, because the source may overlap the destination, as when a path is rewritten in
    // place.
    if (length != 0) std::memmove(dst.data(), src.data(), length);
    dst[length] = '\0';
    return length == src.size();
}

bool CopyText(std::span<char> dst, const char* src) {
    return CopyText(dst, std::string_view(src ? src : ""));
}

bool AppendText(std::span<char> dst, std::string_view src) {
    // The copy starts on the old terminator. Appending ".dll" to "base" in a char[8] leaves four
    // places, giving "base.dl" and false. A destination without a terminator leaves an empty span
    // and stays unchanged.
    return CopyText({std::find(dst.begin(), dst.end(), '\0'), dst.end()}, src);
}

bool FormatTextV(std::span<char> dst, const char* format, va_list arguments) {
    if (dst.empty()) return false;
    const int length = std::vsnprintf(dst.data(), dst.size(), format, arguments);
    if (length < 0) dst[0] = '\0';
    // vsnprintf returns the length the whole text would need, without the terminator, so a length
    // equal to the size is already cut.
    return length >= 0 && size_t(length) < dst.size();
}

bool FormatText(std::span<char> dst, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const bool fits = FormatTextV(dst, format, arguments);
    va_end(arguments);
    return fits;
}

const char* FormatString(const char* format, ...) {
    static char shared[1024];
    // An argument may be the previous result, so the text is not formatted in place.
    char text[sizeof shared];
    va_list arguments;
    va_start(arguments, format);
    FormatTextV(text, format, arguments);
    va_end(arguments);
    CopyText(shared, text);
    return shared;
}

char* DuplicateText(std::string_view text) {
    char* copy = static_cast<char*>(MemAlloc(text.size() + 1));
    if (copy) CopyText({copy, text.size() + 1}, text);
    return copy;
}

void MakeLower(char* text) {
    for (; *text; ++text) *text = ToLower(*text);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const auto [restA, restB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), sSameLetter);
    // An ended text counts as 0 and so sorts before any longer one: "ab" against "ABC" gives 0 -
    // 99. The uint8_t casts sort bytes from 128 up after ASCII, whether or not char is signed.
    const int nextA = restA == a.end() ? 0 : uint8_t(ToLower(*restA));
    const int nextB = restB == b.end() ? 0 : uint8_t(ToLower(*restB));
    return nextA - nextB;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sSameLetter);
}

bool StartsWithNoCase(const char* text, std::string_view prefix) {
    for (const char letter : prefix) {
        // The terminator is tested first, so a text shorter than the prefix is not read past its
        // end.
        if (!*text || !sSameLetter(*text++, letter)) return false;
    }
    return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    // An empty part needs its own test: in an empty text std::search would return the end, which
    // reads as not found.
    return part.empty() ||
           std::search(text.begin(), text.end(), part.begin(), part.end(), sSameLetter) != text.end();
}
