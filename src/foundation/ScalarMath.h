#pragma once

#include <bit>
#include <cstdint>

constexpr double kPiDouble = 3.14159265358979323846;
constexpr float kPi = float(kPiDouble);
constexpr float kTwoPi = float(2 * kPiDouble);

constexpr float DegreesToRadians(float degrees) {
    return float(degrees * (kPiDouble / 180));
}
constexpr float RadiansToDegrees(float radians) {
    return float(radians * (180 / kPiDouble));
}

/// `value` limited to low..high; NaN gives `low`.
constexpr float ClampF(float value, float low, float high) {
    return value > low ? (value < high ? value : high) : low;
}

/// Truncates toward zero, for any input. Beyond the range of int the low 32 bits are kept, so a wrapped
/// table index stays right; NaN and values beyond 64 bits give 0.
constexpr int TruncToInt(double value) {
    if (value > -0x1p31 && value < 0x1p31) [[likely]]
        return int(value);
    return value > -0x1p63 && value < 0x1p63 ? int(int64_t(value)) : 0;
}

/// Truncates to 0..255; NaN gives 0.
constexpr uint8_t ClampToByte(float value) {
    return uint8_t(ClampF(value, 0, 255));
}

constexpr bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

/// The smallest power of two that is at least `n`; 0 when `n` is below 1 or no int can hold the result.
constexpr int NextPowerOfTwo(int n) {
    return n < 1 || n > (1 << 30) ? 0 : int(std::bit_ceil(unsigned(n)));
}
