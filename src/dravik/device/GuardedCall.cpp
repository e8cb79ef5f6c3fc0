// GCC has no __try, and its catch (...) does not see faults. So the guard links a record of its own into
// the thread's chain of structured exception handlers. 32-bit Windows walks that chain, and so does Wine at
// either width; on 64-bit Windows only C++ exceptions are caught.

#include "dravik/device/GuardedCall.h"

#include <windows.h>

#include <csetjmp>

#include "engine_link/Services.h"

namespace {

struct SFaultFrame {
    EXCEPTION_REGISTRATION_RECORD link;
    std::jmp_buf resume;
};

EXCEPTION_DISPOSITION NTAPI sOnFault(EXCEPTION_RECORD* fault, void* frame, CONTEXT*, void*) {
    const bool isError = (fault->ExceptionCode & ERROR_SEVERITY_ERROR) == ERROR_SEVERITY_ERROR;
    if (isError && !(fault->ExceptionFlags & EXCEPTION_UNWIND))
        std::longjmp(static_cast<SFaultFrame*>(frame)->resume, 1);
    return ExceptionContinueSearch;
}

[[gnu::noinline]] bool sCallCatching(void (*call)(void*), void* context) try {
    call(context);
    return true;
} catch (...) {
    return false;
}

// GCC takes the read of the thread's block, at a small offset from a segment, for a NULL access.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
[[gnu::noinline]] EXCEPTION_REGISTRATION_RECORD*& sInnermostHandler() {
    return reinterpret_cast<NT_TIB*>(NtCurrentTeb())->ExceptionList;
}
#pragma GCC diagnostic pop

}  // namespace

bool SurvivesCall(void (*call)(void*), void* context) {
    SFaultFrame frame = {.link = {sInnermostHandler(), sOnFault}, .resume = {}};
    sInnermostHandler() = &frame.link;
    volatile bool survived = false;
    if (!setjmp(frame.resume)) survived = sCallCatching(call, context);
    sInnermostHandler() = frame.link.Next;
    return survived;
}

void ReportFailedCall(const char* text) {
    gLog->mfError("Exception in '%s'\n", text);
}
