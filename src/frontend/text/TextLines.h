#pragma once

#include <span>

#include "lumra/Font.h"

/// A text broken into lines, in fixed storage. Text for which there is no room is cut off.
class CTextLines {
public:
    /// Breaks at line feeds, and where a line that starts at `startX` would pass `rightEdge`: at its last
    /// space, or without one in the middle of the word. Escapes stay in the lines. NULL is an empty text.
    void mfBreak(const char* text, const SFont& font, int startX, int rightEdge);

    std::span<char* const> mfLines() const { return {mLines, size_t(mNumLines)}; }
    /// The lines, then NULL.
    char** mfList() { return mLines; }
    /// The greatest x reached, by a word that was then moved to the next line too.
    int mfWidest() const { return mWidest; }

private:
    static constexpr int kMaxLines = 39;

    /// False when the storage is full.
    bool mfAddLine(const char* begin, const char* end);

    char mText[4096];
    char* mLines[kMaxLines + 1];
    size_t mTextUsed;
    int mNumLines;
    int mWidest;
};
