#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace host {

/// Orders names without regard to case.
struct SNoCaseLess {
    using is_transparent = void;

    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    }
};

}  // namespace host
