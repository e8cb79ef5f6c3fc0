#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "lumra/EngineServices.h"

namespace host {

/// Levels under which the operations that have none are kept.
enum : int { LOG_PRINT = -1, LOG_ERROR = -2, LOG_UNWIND = -3 };

/// Keeps every formatted line, trailing newline included.
class CLogService final : public CEngineLog {
public:
    struct SLine {
        int mLevel;
        std::string mText;
    };
    enum class EEcho { Nothing, Problems, Everything };

    void mfPrintf(const char* format, ...) override;
    void mfMessage(int level, const char* format, ...) override;
    void mfError(const char* format, ...) override;
    void mfUnwind(const char* format, ...) override;

    std::vector<std::string> mfAtLevel(int level) const;
    std::vector<std::string> mfErrors() const { return mfAtLevel(LOG_ERROR); }
    std::vector<std::string> mfWarnings() const { return mfAtLevel(LOG_WARNING); }
    std::vector<std::string> mfUnwinds() const { return mfAtLevel(LOG_UNWIND); }
    /// Errors, warnings and unwinds, one to a line; empty when all went well.
    std::string mfProblems() const;
    /// The last `count` lines of text, of any level, without blank ones or line ends; fewer when there are
    /// not as many.
    std::vector<std::string> mfLastLines(int count) const;
    /// Number of lines, of any level, that contain `text`.
    int mfCount(std::string_view text) const;
    bool mfContains(std::string_view text) const { return mfCount(text) > 0; }
    void mfClear() { mLines.clear(); }

    std::vector<SLine> mLines;
    EEcho mEcho = EEcho::Nothing;  ///< what also goes to stderr
    bool mThrowOnError = false;    ///< mfError throws its text as a `char*` instead of returning

private:
    void mfAdd(int level, const char* format, va_list arguments);
};

}  // namespace host
