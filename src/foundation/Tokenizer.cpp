/*
 * Splits a script into keywords with an optional name and data, one object per call of
 * ParseObject. It works in place: terminators are written over the delimiters, so the text must be
 * writable, and the returned pieces live only as long as it does. The cursor moves behind what was
 * read, ready for the next call.
 */
#include "foundation/Tokenizer.h"

#include <cstring>
#include <string_view>

#include "engine_link/Services.h"
#include "foundation/Text.h"

// Logged ahead of the warning about an unknown word; NULL logs nothing extra.
const char* gParseErrorContext;

namespace {

/// Bytes from 128 up are blanks too, which also disposes of a byte-order mark.
bool sIsBlank(char c) {
    return c != '\0' && static_cast<signed char>(c) <= ' ';
}

char* sAfterBlanks(char* text) {
    while (sIsBlank(*text)) ++text;
    return text;
}

char* sLineEnd(char* text) {
    return text + std::strcspn(text, "\n");
}

char* sAfterBlockComment(char* text) {
    int depth = 1;
    for (text += 2; *text && depth > 0; ++text) {
        if (*text != '*') continue;
        if (text[-1] == '/') {
            ++depth;
        } else if (text[1] == '/') {
            --depth;
            ++text;
        }
    }
    return text;
}

/// Makes `begin`..`end` a text of its own and leaves the cursor behind it.
char* sCut(char*& cursor, char* begin, char* end) {
    // The cursor must be set before the terminator is written, as *end tells whether a delimiter
    // is there to step over. At the end of the text the cursor stays on the terminator.
    cursor = *end ? end + 1 : end;
    *end = '\0';
    return begin;
}

char* sCutName(char*& cursor) {
    if (*cursor != '\'') return nullptr;
    char* begin = cursor + 1;
    return sCut(cursor, begin, begin + std::strcspn(begin, "'"));
}

char* sCutWord(char*& cursor) {
    char* begin = sAfterBlanks(cursor + 1);
    char* end = begin;
    while (*end && !sIsBlank(*end)) ++end;
    return sCut(cursor, begin, end);
}

// Brackets inside comments count as well; scripts rely on that.
char* sCutBrackets(char*& cursor, char open, char close) {
    char* begin = cursor + 1;
    char* end = begin;
    // Inner pairs stay in the piece: "{a {b} c}" gives "a {b} c". Without a closing bracket the
    // rest of the text is taken.
    for (int depth = 1; *end; ++end) {
        if (*end == open) ++depth;
        if (*end == close && --depth == 0) break;
    }
    return sCut(cursor, begin, end);
}

char* sCutData(char*& cursor) {
    switch (*cursor) {
        case '=': return sCutWord(cursor);
        case '(': return sCutBrackets(cursor, '(', ')');
        case '{': return sCutBrackets(cursor, '{', '}');
        default: return nullptr;
    }
}

void sSkipUnknownLine(char*& cursor, const SKeyword* keywords) {
    constexpr int kMaxReportedLength = 67;
    char* end = sLineEnd(cursor);
    char line[kMaxReportedLength + 1];
    // Copies the line for the log, cut to 67 characters, so the script itself is not changed.
    CopyText(line, std::string_view(cursor, end));
    // Leaves the cursor on the newline, which the next call skips as a blank. The line holds at
    // least one character, so a caller's loop always advances.
    cursor = end;

    if (gParseErrorContext) gLog->mfMessage(LOG_SCRIPT_CONTEXT, "%s", gParseErrorContext);
    gLog->mfMessage(LOG_WARNING, "Found token '%s' which was not one of the list (Skipping).\n", line);
    for (; keywords->id != 0; ++keywords) gLog->mfMessage(LOG_KEYWORDS, "    %s\n", keywords->name);
}

}  // namespace

void SkipComments(char** cursor) {
    // `text` refers to the caller's cursor, so each step moves it. Blanks are skipped only after a
    // comment; leading ones are the caller's to skip.
    for (char*& text = *cursor;; text = sAfterBlanks(text)) {
        if (text[0] == ';' || (text[0] == '/' && text[1] == '/')) {
            text = sLineEnd(text);
        } else if (text[0] == '/' && text[1] == '*') {
            text = sAfterBlockComment(text);
        } else {
            return;
        }
    }
}

int ParseObject(char** cursor, const SKeyword* keywords, char** name, char** data) {
    *name = *data = nullptr;
    char*& text = *cursor;
    if (!text) return kEndOfText;
    text = sAfterBlanks(text);
    SkipComments(&text);
    if (!*text) return kEndOfText;

    // Keywords match as prefixes and the first match wins, so a keyword that begins another must
    // stand after it: with "wait" listed before "waitFrame", the longer one is never found. A row
    // with id 0 ends the list.
    const SKeyword* keyword = keywords;
    while (keyword->id != 0 && !StartsWithNoCase(text, keyword->name)) ++keyword;
    if (keyword->id == 0) {
        sSkipUnknownLine(text, keywords);
        return kUnknownWord;
    }

    // The name must be cut before the data, since each cut moves the cursor on. After the keyword,
    // " 'x' { y }" gives the name "x" and the data " y ". Only blanks are skipped between the
    // parts, and a part that is absent stays NULL.
    text = sAfterBlanks(text + std::strlen(keyword->name));
    *name = sCutName(text);
    text = sAfterBlanks(text);
    *data = sCutData(text);
    return keyword->id;
}
