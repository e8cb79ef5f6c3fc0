#pragma once

// Bounded operations on NUL-terminated text. A destination is a char array or a span; what does not fit
// is cut, and the result is always terminated. Letter case is ASCII, whatever the locale.

#include <cstdarg>
#include <span>
#include <string_view>

#ifdef __clang__
#define LUMRA_PRINTF_LIKE(text, first) __attribute__((format(printf, text, first)))
#else
#define LUMRA_PRINTF_LIKE(text, first) __attribute__((format(gnu_printf, text, first)))
#endif

/// These return false when the text was cut. A NULL source is the empty text; it may overlap `dst`.
bool CopyText(std::span<char> dst, std::string_view src);
bool CopyText(std::span<char> dst, const char* src);
bool AppendText(std::span<char> dst, std::string_view src);

/// printf into `dst`. Returns false when the text was cut.
bool FormatText(std::span<char> dst, const char* format, ...) LUMRA_PRINTF_LIKE(2, 3);
bool FormatTextV(std::span<char> dst, const char* format, va_list arguments);

/// printf into one shared buffer of 1024 characters, which the next call overwrites.
const char* FormatString(const char* format, ...) LUMRA_PRINTF_LIKE(1, 2);

/// A copy made with MemAlloc, or NULL when there is no memory.
char* DuplicateText(std::string_view text);

constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
void MakeLower(char* text);

/// Negative, zero or positive, as strcmp on the lower-case texts.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
/// Reads no more of `text` than the length of `prefix`, so it is cheap at the head of a long script.
bool StartsWithNoCase(const char* text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool ContainsNoCase(std::string_view text, std::string_view part);
