#include "host/LightStyles.h"

#include <algorithm>

namespace host {

constexpr float kLettersPerSecond = 10;

SLightStyleColor* CLightStyles::mfAnimate(float time) {
    mColors.fill({{1, 1, 1}});
    const auto step = static_cast<size_t>(std::max(time, 0.0f) * kLettersPerSecond);
    for (const auto& [style, pattern] : mPatterns) {
        if (style < 0 || style >= MAX_LIGHT_STYLES || pattern.empty()) continue;
        const char letter = std::clamp(pattern[step % pattern.size()], 'a', 'z');
        const float level = static_cast<float>(letter - 'a') / ('m' - 'a');
        mColors[style] = {{level, level, level}};
    }
    return mColors.data();
}

}  // namespace host
