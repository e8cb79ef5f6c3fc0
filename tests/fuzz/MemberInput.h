#pragma once

// Fuzzing the members of a container and not the container, which has a fuzzer of its own. An input is
// the members in the order of their names, with a mark between them, so that one can grow or shrink
// without moving any offset.

#include <span>

#include "content/Members.h"
#include "tests/fuzz/Seeds.h"

FuzzInput JoinMembers(const content::Members& members);
/// Replaces the contents of `members`; their names say how many there are.
content::Members SplitMembers(std::span<const uint8_t> input, content::Members members);

/// Puts a container into the resource cache, where a load of `name` under `root` finds it.
void PlantContainer(const char* name, const char* root, const content::Members& members);
