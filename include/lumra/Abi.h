#pragma once

#include <cstddef>
#include <cstdint>

/// The host is a 32-bit program, so only the 32-bit build has a binary layout to keep.
inline constexpr bool kHostAbi = sizeof(void*) == 4;

#define LUMRA_PIN_SIZE(Record, bytes) static_assert(!kHostAbi || sizeof(Record) == (bytes))

// Every compiler we use lays out classes with a virtual table predictably, and says so with a warning.
// clang-format off
#define LUMRA_PIN_OFFSET(Record, member, bytes)                      \
    _Pragma("GCC diagnostic push")                                   \
    _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")         \
    static_assert(!kHostAbi || offsetof(Record, member) == (bytes)); \
    _Pragma("GCC diagnostic pop") static_assert(true)
// clang-format on
