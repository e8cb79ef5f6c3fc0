#pragma once

// What the files of the fake driver share.

#include "tests/fakes/FakeGL/FakeGL.h"

extern SFakeGL gFake;

/// The answers of a driver that draws nothing. An entry that is NULL here does nothing and returns 0.
extern const SGLEntries gAnswers;

/// The fake's own entry point of that name, or NULL.
PROC FindFakeEntry(std::string_view name);
/// The system driver's, or NULL.
PROC FindSystemEntry(const char* name);
