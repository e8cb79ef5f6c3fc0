#pragma once

#include "content/level/Shapes.h"

namespace content::sample {

/// Space cut into small cells that are either clear or solid, so that a shape of any form can cast a shadow.
/// Rays are marched in integers, which stay quick where the processor is emulated.
class CShadowGrid {
public:
    /// Walls on multiples of this are exact.
    static constexpr float kCell = 4;

    /// All that lies outside the box is clear.
    explicit CShadowGrid(const SBox& box);

    /// Fills the cells just behind a quad or a patch.
    void AddShape(const SShape& shape);
    void AddPoint(const Vec3& point);

    /// 0 when a ray along a unit vector is stopped at once, up to 1 when it goes the whole `reach`.
    float Clearance(const Vec3& from, const Vec3& direction, float reach) const;

private:
    static constexpr int kFractionBits = 16;
    using Fixed = std::array<int, 3>;

    static Fixed ToFixed(const Vec3& cells);
    /// -1 outside the grid.
    int IndexOf(const Fixed& place) const;

    Vec3 mOrigin;
    std::array<unsigned, 3> mSize;
    std::vector<bool> mSolid;
};

}  // namespace content::sample
