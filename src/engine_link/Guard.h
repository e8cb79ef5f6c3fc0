#pragma once

/// The handler of a guarded function: `void f() try { ... } catch (...) { ReportAndRethrow("f"); }`.
/// Names the function to the host and lets the exception go on. A thrown text is the host's own
/// fatal error, and passes unreported; so does a refusal of memory, which its load reports.
[[noreturn]] void ReportAndRethrow(const char* function);

/// Reports a failed assertion through the host's error operation, which may return.
void ReportAssertion(const char* condition, const char* module, int line);

/// Evaluates to the condition, so that a caller can back out: `if (!LUMRA_ASSERT(p)) return;`.
#define LUMRA_ASSERT(condition) CheckAssertion(static_cast<bool>(condition), #condition, __FILE__, __LINE__)

inline bool CheckAssertion(bool holds, const char* condition, const char* module, int line) {
    if (!holds) [[unlikely]]
        ReportAssertion(condition, module, line);
    return holds;
}
