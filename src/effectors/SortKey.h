#pragma once

// A render item's key, from the top bit down: sort group, object, effector, fog volume, lit. The effector's
// part (sort group and id) is fixed when it is compiled; the render list fills in the rest per item.

#include <cstdint>

inline constexpr int kKeyFogShift = 1;
inline constexpr int kKeyEffectorShift = 7;
inline constexpr int kKeyObjectShift = 18;
inline constexpr int kKeySortShift = 28;

/// An effector's part of a render item's key.
constexpr uint32_t MakeSortKey(int sort, int id) {
    return static_cast<uint32_t>(sort) << kKeySortShift | static_cast<uint32_t>(id) << kKeyEffectorShift;
}
