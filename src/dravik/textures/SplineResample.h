#pragma once

#include <cstdint>

/// Resizes an image of four independent byte channels with a separable cubic spline (not-a-knot ends; see
/// de Boor, "A Practical Guide to Splines", chapter IV). The first and last samples of every line stay in
/// place, overshoot is clamped, and lines of fewer than four samples are interpolated linearly.
///
/// A NULL `dst` is allocated with new[] for the caller. Returns `dst`, or NULL without memory or for a side
/// below 1.
uint8_t* ImageResampleSpline(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth,
                             int dstHeight);
