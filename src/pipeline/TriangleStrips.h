#pragma once

#include <span>

#include "PluginConfig.h"

/// Turns a triangle list into strips, joining only triangles that already follow in strip order.
/// Calls `begin()` and `end()` around each strip and `emit(index)` for each of its vertices.
template <class Begin, class Emit, class End>
void ForEachStrip(std::span<const RBIndex> indices, Begin&& begin, Emit&& emit, End&& end) {
    const RBIndex* last = nullptr;
    bool odd = false;  // whether `last` is the second, fourth, ... triangle of its strip
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const RBIndex* next = &indices[i];
        const bool continues = last && (odd ? next[0] == last[0] && next[1] == last[2]
                                            : next[0] == last[2] && next[1] == last[1]);
        if (!continues) {
            if (last) end();
            begin();
            emit(next[0]);
            emit(next[1]);
        }
        emit(next[2]);
        odd = continues && !odd;
        last = next;
    }
    if (last) end();
}
