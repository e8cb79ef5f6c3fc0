#pragma once

#include "content/level/Rooms.h"

namespace content {

inline constexpr int kNoStyle = -1;

struct SPointLight {
    Vec3 origin;
    Vec3 color;  ///< at the light; it fades to nothing at `radius`
    float radius;
    int style = kNoStyle;  ///< with a style, the host can dim and tint the light
};

/// Shines in through sky walls.
struct SSun {
    Vec3 direction;  ///< towards the sun
    Vec3 color;
};

struct SLights {
    bool IsDark() const { return ambient == Vec3(0, 0, 0) && points.empty() && !sun; }

    Vec3 ambient{0, 0, 0};
    std::vector<SPointLight> points;
    std::optional<SSun> sun;
};

/// What the light grid holds for one point.
struct SGridLight {
    Vec3 ambient, directed;
    Vec3 direction;  ///< towards the light
};

/// Direct light, with the shadows of walls and blocks.
class CLightBaker {
public:
    CLightBaker(const SLights& lights, const CRoomGraph& rooms, const std::vector<SBox>& blocks)
        : mLights(lights), mRooms(rooms), mBlocks(blocks) {}

    /// What the lights of one style give a surface. kNoStyle includes the ambient light and the sun.
    LightFunction Light(int style) const;
    /// The styles whose lights come near the box.
    std::vector<int> StylesNear(const SBox& box) const;
    SGridLight GridLight(const Vec3& point) const;

private:
    struct SRay {
        Vec3 direction, color;
    };

    std::vector<SRay> Arriving(const Vec3& point, int style) const;
    bool IsBlocked(const Vec3& from, const Vec3& direction, float distance) const;

    const SLights& mLights;
    const CRoomGraph& mRooms;
    const std::vector<SBox>& mBlocks;
};

}  // namespace content
