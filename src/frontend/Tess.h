#pragma once

#include "frontend/elements/Curve.h"

/// Turns the control grid of a level's curved patch into a CRECurve. In a control grid, every run of three
/// points along a row or column (0-1-2, 2-3-4, ...) is a quadratic Bezier segment.
class CTess {
public:
    /// Most columns and rows of a control grid, and of the result.
    static constexpr int kMaxGridSize = MAX_GRID_SIZE;

    /// Subdivides where the surface bends by more than r_CurveSubdivisions and thins it where it is flat.
    /// `points` is row-major. The caller owns the curve. NULL, with a warning, unless width and height are
    /// odd and 3 to kMaxGridSize; when memory runs out, throws SMemoryRefused and leaves nothing behind.
    CRECurve* mfTessCurve(int width, int height, const SCurveVert* points);

    /// The vertex halfway between two.
    static void mfLerpVert(const SCurveVert* a, const SCurveVert* b, SCurveVert* out);
    /// Exchanges rows and columns in place; the rows of `grid` lie kMaxGridSize vertices apart.
    static void mfTranspose(int width, int height, SCurveVert* grid);
};

inline CTess gTess;
