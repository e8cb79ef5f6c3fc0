#pragma once

#include "content/level/LightBaker.h"
#include "content/sample/ShadowGrid.h"

namespace content::sample {

/// The villa's steady light: a sun with soft shadows, and a glow from all round that corners get less of.
/// That glow stands in for the sky and for bounced light; it is chosen by eye for each part of the plan.
class CDaylight {
public:
    explicit CDaylight(const CShapes& world);

    Vec3 OnSurface(const Vec3& point, const Vec3& normal) const;
    SGridLight InAir(const Vec3& point) const;

private:
    void AddTreeCrown();
    /// How much of the sun's disc is seen, 0 to 1.
    float Sunshine(const Vec3& point) const;
    /// Ambient occlusion: 1 in the open.
    float Openness(const Vec3& point, const Vec3& normal) const;

    CShadowGrid mGrid;
    std::vector<Vec3> mDirections;  ///< spread evenly over the sphere
};

}  // namespace content::sample
