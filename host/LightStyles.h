#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lumra/MathTypes.h"

namespace host {

/// Light styles. A pattern is a loop of letters, ten to the second: 'a' is dark, 'm' normal and 'z' about
/// twice that. A style without a pattern is normal.
class CLightStyles {
public:
    static constexpr int kNumStyles = 512;

    /// The colour table that a view takes, at `time` seconds.
    std::array<SColorF, kNumStyles>& mfAnimate(float time);

    std::map<int, std::string> mPatterns;
    std::vector<std::pair<int, int>> mLinks;  ///< every link asked for; this host only keeps them

private:
    std::array<SColorF, kNumStyles> mColors{};
};

}  // namespace host
