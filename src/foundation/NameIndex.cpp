#include "foundation/NameIndex.h"

#include "foundation/Text.h"

uint32_t HashNameNoCase(std::string_view name) {
    // FNV-1a: short names spread well over the buckets.
    constexpr uint32_t kOffsetBasis = 2166136261u, kPrime = 16777619u;
    uint32_t hash = kOffsetBasis;
    for (const char c : name) hash = (hash ^ uint8_t(ToLower(c))) * kPrime;
    return hash;
}
