#pragma once

// The one tokenizer of all script formats. A script is a list of statements:
//
//     Keyword ['name'] [ = word | (data) | {data} ]
//
// with ";" and "//" comments to the end of the line and "/* */" comments, which nest. Brackets nest too,
// and whatever is left open runs to the end of the text. The text is cut in place with terminators.
//
// A keyword matches, in any letter case, when the text BEGINS with it, and the first match in the table
// wins: list "SizeX" before "Size". Most code wants foundation/KeywordTable.h, which is built on this.

/// Tables end with an id of 0; all other ids are positive.
struct SKeyword {
    int id;
    const char* name;
};

constexpr int kUnknownWord = 0;
constexpr int kEndOfText = -2;

/// When not NULL, logged ahead of each report of an unknown word to say whose script is at fault.
extern const char* gParseErrorContext;

/// Reads the statement at `*cursor` and returns its keyword's id, or kEndOfText (also for a NULL text).
/// An unknown word is reported with the valid keywords, the rest of its line is skipped, and the result is
/// kUnknownWord. `*name` and `*data` are NULL when absent.
int ParseObject(char** cursor, const SKeyword* keywords, char** name, char** data);

/// Moves past any comments at `*cursor` and the blanks that follow them.
void SkipComments(char** cursor);
