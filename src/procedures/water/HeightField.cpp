#include "procedures/water/HeightField.h"

/// Both tables are indexed from their entry for "no difference".
static constexpr int kTableCentre = 512;

void CHeightField::mfWaveStep(bool odd, const uint8_t* clamp, const uint8_t* response, uint8_t* image) const {
    // Grid B lies half a cell to the right of grid A, and below it.
    if (odd) {
        mfPropagate(B, A, 0, clamp);
        mfDrawSlopes(A, -1, response, image);
    } else {
        mfPropagate(A, B, -1, clamp);
        mfDrawSlopes(B, 0, response, image);
    }
}

/// new = sum of the four neighbours / 2 - old. The halving truncates, which is all the damping there is.
void CHeightField::mfPropagate(EGrid target, EGrid source, int firstNeighbour, const uint8_t* clamp) const {
    const int columns = mColumns, mask = columns - 1;
    for (int y = 0; y < mRows; ++y) {
        const uint8_t* above = mfRow(source, y + firstNeighbour);
        const uint8_t* below = mfRow(source, y + firstNeighbour + 1);
        uint8_t* cells = mfRow(target, y);

        int left = above[firstNeighbour & mask] + below[firstNeighbour & mask];
        for (int x = 0; x < columns; ++x) {
            const int next = (x + firstNeighbour + 1) & mask;
            const int right = above[next] + below[next];
            cells[x] = clamp[kTableCentre + left + right - 2 * cells[x]];
            left = right;
        }
    }
}

/// Each cell gives four texels: its own slope, and the means with its neighbours' to the right and below.
void CHeightField::mfDrawSlopes(EGrid source, int firstTexel, const uint8_t* response, uint8_t* image) const {
    const int columns = mColumns, width = 2 * columns, height = 2 * mRows;
    const auto slope = [mask = columns - 1](const uint8_t* row, int x) {
        return row[x & mask] - row[(x - 2) & mask];
    };
    const uint8_t* flat = response + kTableCentre;

    for (int y = 0; y < mRows; ++y) {
        const uint8_t* row = mfRow(source, y);
        const uint8_t* nextRow = mfRow(source, y + 1);
        uint8_t* upper = image + ((2 * y + firstTexel) & (height - 1)) * width;
        uint8_t* lower = image + (2 * y + firstTexel + 1) * width;

        int own = slope(row, 0);
        int between = (own + slope(nextRow, 0)) >> 1;
        for (int x = 0; x < columns; ++x) {
            const int nextOwn = slope(row, x + 1);
            const int nextBetween = (nextOwn + slope(nextRow, x + 1)) >> 1;
            const int second = 2 * x + firstTexel + 1, first = (second - 1) & (width - 1);
            upper[first] = flat[2 * own];
            upper[second] = flat[own + nextOwn];
            lower[first] = flat[2 * between];
            lower[second] = flat[between + nextBetween];
            own = nextOwn;
            between = nextBetween;
        }
    }
}
