/*
 * Marks which cells of a box are solid and marches rays through them to find how far light gets.
 * AddShape samples a surface densely and hands each sample to AddPoint, while Clearance steps
 * along a ray. Both turn places into cells through ToFixed and IndexOf, so filling and marching
 * agree on the cell borders. Shapes have to be added before rays are asked about.
 */
#include "content/sample/ShadowGrid.h"

namespace content::sample {

CShadowGrid::CShadowGrid(const SBox& box) : mOrigin(box.mins) {
    // A part cell at the far side is dropped: 10 units make 2 cells.
    for (int axis = 0; axis < 3; axis++) mSize[axis] = unsigned(box.Size()[axis] / kCell);
    mSolid.resize(mSize[0] * mSize[1] * mSize[2]);
}

CShadowGrid::Fixed CShadowGrid::ToFixed(const Vec3& cells) {
    const Vec3 scaled = cells * (1 << kFractionBits);
    return {int(scaled.x), int(scaled.y), int(scaled.z)};
}

int CShadowGrid::IndexOf(const Fixed& place) const {
    // A negative place turns into a huge unsigned number, so the one comparison below rejects both
    // sides: half a cell before the origin becomes -1, then 4294967295.
    const unsigned x = place[0] >> kFractionBits, y = place[1] >> kFractionBits,
                   z = place[2] >> kFractionBits;
    return x < mSize[0] && y < mSize[1] && z < mSize[2] ? int((z * mSize[1] + y) * mSize[0] + x) : -1;
}

void CShadowGrid::AddPoint(const Vec3& point) {
    if (const int index = IndexOf(ToFixed((point - mOrigin) * (1 / kCell))); index >= 0) mSolid[index] = true;
}

void CShadowGrid::AddShape(const SShape& shape) {
    const int width = shape.record.width, height = shape.record.height;
    const auto control = [&](int column, int row) { return shape.vertices[row * width + column].position; };
    float across = 0, up = 0;  // the longest edges between control points
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            if (column) across = std::max(across, Length(control(column, row) - control(column - 1, row)));
            if (row) up = std::max(up, Length(control(column, row) - control(column, row - 1)));
        }
    }

    // A flat face has one normal, and no need of the sums that a patch takes.
    const bool flat = shape.record.drawType == SLevelFile::kFace;
    const Vec3 corner = control(0, 0), right = control(1, 0) - corner, top = control(0, 1) - corner;
    const auto behind = [&](float u, float v) {
        // Half a cell back is the middle of a cell when the wall lies on a multiple of kCell.
        if (flat) return corner + right * u + top * v - shape.record.normal * (kCell / 2);
        const SLevelFile::SVertex vertex = shape.At(u, v);
        return vertex.position - vertex.normal * (kCell / 2);
    };

    // Enough samples that neighbours on a flat face lie less than a cell apart: an edge of 100
    // gets 26, each 3.85 from the next.
    const int columns = int(across * (width - 1) / kCell) + 1, rows = int(up * (height - 1) / kCell) + 1;
    for (int row = 0; row < rows; row++)
        for (int column = 0; column < columns; column++)
            AddPoint(behind((column + 0.5f) / columns, (row + 0.5f) / rows));
}

float CShadowGrid::Clearance(const Vec3& from, const Vec3& direction, float reach) const {
    const int steps = int(reach / kCell);
    const Fixed stride = ToFixed(direction);
    Fixed place = ToFixed((from - mOrigin) * (1 / kCell));
    for (int step = 0; step < steps; step++) {
        // The step comes before the test, so the cell in which the ray starts is not looked at and
        // a surface is less apt to shade itself.
        for (int axis = 0; axis < 3; axis++) place[axis] += stride[axis];
        const int index = IndexOf(place);
        if (index < 0) break;
        // With a reach of 400 there are 100 steps, and a hit at step 24 gives 0.24. A reach below
        // one cell takes no steps and returns 1.
        if (mSolid[index]) return float(step) / steps;
    }
    return 1;
}

}  // namespace content::sample
