#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lumra/ViewParams.h"

namespace host {

/// Light styles. A pattern is a loop of letters, ten to the second: 'a' is dark, 'm' normal and 'z' about
/// twice that. A style without a pattern is normal.
class CLightStyles {
public:
    /// The colour table that a view takes, at `time` seconds.
    SLightStyleColor* mfAnimate(float time);

    std::map<int, std::string> mPatterns;
    std::vector<std::pair<int, int>> mLinks;  ///< every link asked for; this host only keeps them

private:
    std::array<SLightStyleColor, MAX_LIGHT_STYLES> mColors{};
};

}  // namespace host
