#pragma once

#include "engine_link/Services.h"

/// Runs one step of a teardown. An exception in it is reported with the step's text and goes no further.
template <class Call>
void GuardedCall(const char* text, Call call) {
    try {
        call();
    } catch (...) {
        gLog->mfError("Exception in '%s'\n", text);
    }
}
