/*
 * Turns the held keys into a step of the camera, scaled by the elapsed seconds. The angles change
 * first, so the move follows the new view.
 */
#include "host/viewer/Flight.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/Window.h"

namespace host {
namespace {

constexpr float kUnitsPerSecond = 200;
constexpr float kDegreesPerSecond = 90;
constexpr float kHurry = 3;
constexpr float kSteepestPitch = 89;

float sAxis(int positiveKey, int negativeKey) {
    return static_cast<float>(IsKeyDown(positiveKey) - IsKeyDown(negativeKey));
}

}  // namespace

bool Fly(SPose& eye, float seconds) {
    const Vec3 move{sAxis('W', 'S'), sAxis('A', 'D'), sAxis('E', 'Q')};
    const Vec3 turn{sAxis(VK_DOWN, VK_UP), sAxis(VK_LEFT, VK_RIGHT), 0};
    // Opposite keys cancel to 0 and count as none. The viewer stores the eye only on true.
    if (move == Vec3{} && turn == Vec3{}) return false;

    eye.mAngles += turn * (kDegreesPerSecond * seconds);
    // Stops short of straight up and down; yaw has no limit.
    eye.mAngles.x = std::clamp(eye.mAngles.x, -kSteepestPitch, kSteepestPitch);
    Vec3 axes[3];
    AxesOfAngles(eye.mAngles, axes);
    eye.mOrigin += FromAxes(move, axes) * (kUnitsPerSecond * seconds * (IsKeyDown(VK_SHIFT) ? kHurry : 1));
    return true;
}

}  // namespace host
