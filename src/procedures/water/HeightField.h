#pragma once

#include <cstdint>

/// A view of water's two grids. Together they are one staggered lattice: each cell of one lies between
/// four of the other. Cell coordinates wrap.
class CHeightField {
public:
    static constexpr uint8_t kRestLevel = 128;
    enum EGrid { A, B };

    /// `width` and `height` are in texels: powers of two, and twice those of a grid.
    CHeightField(uint8_t* cells, int width, int height)
        : mCells(cells), mColumns(width / 2), mRows(height / 2) {}

    void mfSet(int x, int y, uint8_t a, uint8_t b) const {
        mfRow(A, y)[x & (mColumns - 1)] = a;
        mfRow(B, y)[x & (mColumns - 1)] = b;
    }
    void mfSet(int x, int y, uint8_t level) const { mfSet(x, y, level, level); }

    /// One step of the wave equation: computes one grid from the other, and draws that other's horizontal
    /// slopes through `response` into the full-size `image`.
    void mfWaveStep(bool odd, const uint8_t* clamp, const uint8_t* response, uint8_t* image) const;

    int mfColumns() const { return mColumns; }
    int mfRows() const { return mRows; }

private:
    uint8_t* mfRow(EGrid grid, int y) const { return mCells + (2 * (y & (mRows - 1)) + grid) * mColumns; }

    void mfPropagate(EGrid target, EGrid source, int firstNeighbour, const uint8_t* clamp) const;
    void mfDrawSlopes(EGrid source, int firstTexel, const uint8_t* response, uint8_t* image) const;

    uint8_t* mCells;
    int mColumns;
    int mRows;
};
