#pragma once

#include <cstddef>

#include "foundation/Text.h"

/// A word of a script and what it stands for: `constexpr TNamedValue<ECull> kCulls[] = {{"Back", ...}};`
template <class Value>
struct TNamedValue {
    const char* name;
    Value value;
};

/// The first row whose `name` is the whole of `word`, in any letter case; NULL for none or a NULL word.
template <class Row, size_t N>
const Row* FindByName(const Row (&table)[N], const char* word) {
    if (!word) return nullptr;
    for (const Row& row : table) {
        if (EqualNoCase(row.name, word)) return &row;
    }
    return nullptr;
}
