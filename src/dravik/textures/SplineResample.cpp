/*
 * Resizes an image one channel at a time, first along the rows into a plane of doubles, then along
 * that plane's columns into bytes. For each line it solves a tridiagonal system for the slopes at
 * the samples, then evaluates the cubic of the segment that each output position falls in. All
 * lines share one work block, so each overwrites the work of the one before.
 */
#include "dravik/textures/SplineResample.h"

#include <algorithm>
#include <cstddef>

#include "engine_link/Memory.h"

namespace {

constexpr int kChannels = 4;
/// With three samples the not-a-knot system is singular.
constexpr int kFewestSplineSamples = 4;

/// Work space for one channel; the lines are as long as the longest side of either image.
struct SSplineWork {
    double* rows;  ///< The plane between the two passes: source height x destination width.
    double* samples;
    double* slopes;
    double* upper;
    double* result;
};

/// Thomas algorithm for the rows (2 4), (1 4 1) ... (1 4 1), (4 2), in place.
void SplineSolveTridiag(double* d, int n, double* upper) {
    upper[0] = 2;
    d[0] /= 2;
    for (int i = 1; i < n - 1; ++i) {
        upper[i] = 1 / (4 - upper[i - 1]);
        d[i] = (d[i] - d[i - 1]) * upper[i];
    }
    // This divisor is what rules out three samples: upper[1] is then 1 / (4 - 2) = 0.5, and 2 - 4
    // * 0.5 is 0. With four samples it is 6/7.
    d[n - 1] = (d[n - 1] - 4 * d[n - 2]) / (2 - 4 * upper[n - 2]);
    for (int i = n - 2; i >= 0; --i) d[i] -= upper[i] * d[i + 1];
}

void sFindSlopes(const double* y, int n, const SSplineWork& work) {
    double* d = work.slopes;
    d[0] = -5 * y[0] + 4 * y[1] + y[2];
    for (int i = 1; i < n - 1; ++i) d[i] = 3 * (y[i + 1] - y[i - 1]);
    d[n - 1] = 5 * y[n - 1] - 4 * y[n - 2] - y[n - 3];
    SplineSolveTridiag(d, n, work.upper);
}

struct SCubic {
    double a, b, c, e;
    double At(double u) const { return ((e * u + c) * u + b) * u + a; }
};

// The cubic meets y[i] at u = 0 and y[i + 1] at u = 1, with the given slopes there. Short lines
// return before `slopes` is read, since nothing has filled it for them.
SCubic sSegment(const double* y, const double* slopes, int n, int i) {
    const double rise = y[i + 1] - y[i];
    if (n < kFewestSplineSamples) return {y[i], rise, 0, 0};
    return {y[i], slopes[i], 3 * rise - 2 * slopes[i] - slopes[i + 1], -2 * rise + slopes[i] + slopes[i + 1]};
}

void SplineResample1D(const double* y, int n, double* out, int m, const SSplineWork& work) {
    if (n == 1 || m == 1) {
        std::fill_n(out, m, y[0]);
        return;
    }
    if (n >= kFewestSplineSamples) sFindSlopes(y, n, work);

    // First and last samples of both lines coincide: 4 samples to 7 gives a step of 3 / 6 = 0.5.
    // The return above keeps m - 1 from being 0.
    const double step = double(n - 1) / (m - 1);
    double t = 0;
    int segment = -1;
    SCubic cubic{};
    for (int k = 0; k < m; ++k, t += step) {
        // The last t is about n - 1; unclamped, it would pick a segment that reads y[n].
        const int i = std::min(int(t), n - 2);
        if (i != segment) cubic = sSegment(y, work.slopes, n, segment = i);
        out[k] = cubic.At(t - i);
    }
}

uint8_t sRoundToByte(double value) {
    return value > 0 ? uint8_t(std::min(value, 255.0) + 0.5) : 0;
}

/// One channel: `src` and `dst` point at its byte of the first pixel.
void SplineResample2D(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth,
                      int dstHeight, const SSplineWork& work) {
    // The plane keeps fractions and overshoot; rounding and clamping happen once, after the column
    // pass.
    for (ptrdiff_t y = 0; y < srcHeight; ++y) {
        for (int x = 0; x < srcWidth; ++x) work.samples[x] = src[(y * srcWidth + x) * kChannels];
        SplineResample1D(work.samples, srcWidth, work.rows + y * dstWidth, dstWidth, work);
    }
    for (int x = 0; x < dstWidth; ++x) {
        for (ptrdiff_t y = 0; y < srcHeight; ++y) work.samples[y] = work.rows[y * dstWidth + x];
        SplineResample1D(work.samples, srcHeight, work.result, dstHeight, work);
        for (ptrdiff_t y = 0; y < dstHeight; ++y)
            dst[(y * dstWidth + x) * kChannels] = sRoundToByte(work.result[y]);
    }
}

}  // namespace

uint8_t* ImageResampleSpline(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth,
                             int dstHeight) {
    if (std::min({srcWidth, srcHeight, dstWidth, dstHeight}) < 1) return nullptr;
    // dstWidth is left out because the row pass writes straight into the plane. From 64 x 32 to
    // 128 x 256 the block holds 4 * 256 + 32 * 128 = 5120 doubles.
    const size_t line = size_t(std::max({srcWidth, srcHeight, dstHeight}));
    const TMemPtr<double[]> block(MemAllocArray<double>(4 * line + size_t(srcHeight) * size_t(dstWidth)));
    if (!block) return nullptr;
    if (!dst) dst = new uint8_t[size_t(dstWidth) * size_t(dstHeight) * kChannels];
    if (!dst) return nullptr;

    const SSplineWork work{&block[4 * line], &block[0], &block[line], &block[2 * line], &block[3 * line]};
    for (int channel = 0; channel < kChannels; ++channel)
        SplineResample2D(src + channel, srcWidth, srcHeight, dst + channel, dstWidth, dstHeight, work);
    return dst;
}
