#include "host/LogService.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

bool sIsProblem(int level) {
    return level == LOG_ERROR || level == LOG_WARNING || level == LOG_UNWIND;
}

std::string sAsLine(const std::string& text) {
    return text.ends_with('\n') ? text : text + '\n';
}

}  // namespace

void CLogService::mfAdd(int level, const char* format, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, measured), 0), '\0');
    va_end(measured);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);

    if (mEcho == EEcho::Everything || (mEcho == EEcho::Problems && sIsProblem(level))) {
        std::fputs(sAsLine(text).c_str(), stderr);
        std::fflush(stderr);
    }
    mLines.push_back({level, std::move(text)});
}

void CLogService::mfPrintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mfAdd(LOG_PRINT, format, arguments);
    va_end(arguments);
}

void CLogService::mfMessage(int level, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mfAdd(level, format, arguments);
    va_end(arguments);
}

void CLogService::mfError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mfAdd(LOG_ERROR, format, arguments);
    va_end(arguments);
    if (!mThrowOnError) return;

    // Lines logged while the stack unwinds may move the list.
    static std::string thrown;
    thrown = mLines.back().mText;
    throw thrown.data();
}

void CLogService::mfUnwind(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    mfAdd(LOG_UNWIND, format, arguments);
    va_end(arguments);
}

std::vector<std::string> CLogService::mfAtLevel(int level) const {
    std::vector<std::string> texts;
    for (const SLine& line : mLines)
        if (line.mLevel == level) texts.push_back(line.mText);
    return texts;
}

std::vector<std::string> CLogService::mfLastLines(int count) const {
    // One message may hold several lines, or none.
    std::vector<std::string> lines;
    for (auto message = mLines.rbegin(); message != mLines.rend() && std::ssize(lines) < count; ++message) {
        std::string_view text = message->mText;
        while (!text.empty() && std::ssize(lines) < count) {
            const size_t end = text.find_last_not_of('\n');
            if (end == std::string_view::npos) break;
            const size_t start = text.find_last_of('\n', end) + 1;
            const std::string_view line = text.substr(start, end + 1 - start);
            if (line.find_first_not_of(" \t") != std::string_view::npos) lines.emplace_back(line);
            text = text.substr(0, start);
        }
    }
    return {lines.rbegin(), lines.rend()};
}

std::string CLogService::mfProblems() const {
    std::string problems;
    for (const SLine& line : mLines)
        if (sIsProblem(line.mLevel)) problems += sAsLine(line.mText);
    return problems;
}

int CLogService::mfCount(std::string_view text) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [text](const SLine& line) {
        return line.mText.find(text) != std::string::npos;
    }));
}

}  // namespace host
