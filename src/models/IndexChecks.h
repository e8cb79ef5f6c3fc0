#pragma once

// For numbers from a file or from the host; no input overflows.

constexpr bool IsIndex(int index, int count) {
    return index >= 0 && index < count;
}

/// Whether `length` entries from `first` lie within `count`.
constexpr bool IsRange(int first, int length, int count) {
    return first >= 0 && length >= 0 && first <= count && length <= count - first;
}
