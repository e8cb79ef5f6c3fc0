/*
 * Turns a time into a camera pose and a caption by way of a ring of stops. sProgress maps the time
 * to a fractional stop number, sSpline runs a smooth curve through the stops around it, and
 * TourCaption picks the nearest stop's text. Eye and target follow separate curves, and the pose's
 * angles are worked out from the line between them.
 */
#include "content/sample/Tour.h"

#include <string_view>

#include "foundation/ScalarMath.h"

namespace content::sample {
namespace {

struct SStop {
    Vec3 eye, target;
    const char* caption;
};

constexpr const char* kYardText = "Lightmaps, curves, particles, a skeletal model and its stencil shadow";
constexpr const char* kYardTextWithoutShadow = "Lightmaps, curves, particles and a skeletal model";
constexpr const char* kSkyText = "Sky box, clouds, sun flare and a procedural tree";
constexpr const char* kHallText = "Procedural fire, flickering light styles, coronas and a mirror";
constexpr const char* kCellarText = "A fog volume and a dynamic light";

/// Evenly spaced in time. The viewer's four saved frames are those of stops 2, 6, 10 and 14.
constexpr SStop kStops[] = {
    {{-60, -190, 70}, {0, 0, 70}, kYardText},     {{-130, -205, 66}, {30, 60, 90}, kYardText},
    {{-190, -180, 64}, {60, 90, 100}, kYardText}, {{-190, -20, 60}, {20, 160, 70}, kYardText},
    {{-20, 170, 58}, {0, 400, 60}, kYardText},    {{20, 330, 58}, {-20, 600, 60}, kHallText},
    {{70, 410, 58}, {-110, 600, 62}, kHallText},  {{-40, 450, 58}, {-208, 500, 60}, kHallText},
    {{-10, 440, 58}, {40, 600, 56}, kHallText},   {{130, 450, 58}, {400, 470, 40}, kCellarText},
    {{262, 440, 46}, {600, 480, 6}, kCellarText}, {{110, 470, 58}, {110, 250, 56}, kCellarText},
    {{10, 350, 58}, {0, 100, 60}, kSkyText},      {{-10, 200, 58}, {120, -60, 90}, kSkyText},
    {{-110, 110, 60}, {200, -60, 130}, kSkyText}, {{-150, -70, 70}, {60, -30, 60}, kYardText},
};
constexpr int kNumStops = std::size(kStops);

/// How far along the tour a time is, in stops.
float sProgress(float time) {
    // With 16 stops in 64 seconds each takes 4, so a time of 10 gives 2.5. Adding 1 lets a time
    // shortly before zero wrap to the tour's end: -16 gives 12.
    return std::fmod(time / kTourSeconds + 1, 1.0f) * kNumStops;
}

/// A Catmull-Rom spline through one field of the stops.
Vec3 sSpline(Vec3 SStop::*field, float progress) {
    const int stop = int(progress);
    // Adding kNumStops keeps the index from going negative: at stop 0 the one before is stop 15,
    // which closes the loop.
    const auto at = [&](int offset) { return kStops[(stop + offset + kNumStops) % kNumStops].*field; };
    const Vec3 a = at(-1), b = at(0), c = at(1), d = at(2);
    const float t = progress - stop;
    // Gives b at t = 0 and c at t = 1. The speed at b is half of c - a, the same from either side,
    // so the camera passes a stop without a jerk.
    return b + ((c - a) + ((2 * a - 5 * b + 4 * c - d) + (3 * (b - c) + d - a) * t) * t) * (t / 2);
}

}  // namespace

host::SPose TourPose(float time) {
    constexpr float kDegrees = 180 / kPi;
    const Vec3 eye = sSpline(&SStop::eye, sProgress(time));
    const Vec3 ahead = sSpline(&SStop::target, sProgress(time)) - eye;
    // Pitch is negative when looking up. At stop 0 the target is 60 east and 190 north at equal
    // height, which gives pitch 0 and yaw 72.5. The eye must not meet the target, or the length is
    // 0.
    return {eye,
            {-std::asin(ahead.z / Length(ahead)) * kDegrees, std::atan2(ahead.y, ahead.x) * kDegrees, 0}};
}

const char* TourCaption(float time, bool withShadows) {
    // Rounding changes the caption halfway between stops. From 15.5 on it rounds to 16, which the
    // remainder brings back to stop 0.
    const std::string_view caption = kStops[std::lround(sProgress(time)) % kNumStops].caption;
    // The view compares the text itself, not its address. It covers a whole literal, so data()
    // still ends in a null.
    return caption == kYardText && !withShadows ? kYardTextWithoutShadow : caption.data();
}

}  // namespace content::sample
