#pragma once

#include "models/level/LevelLoad.h"

/// Makes the render elements of a level's surfaces from the file's vertices and indices.
///
/// Each function stores the new element in the surface before it fills it, so the level owns it even when
/// a report throws. After damage or a lack of memory the result is false, and the element is not fit to draw.
class CSurfaceElements {
public:
    explicit CSurfaceElements(SLevelLoad& load);

    bool mfMakeFace(SWorldSurface& surface, const SFileSurface& record,
                    const SFileSurface::SGeometry& geometry);
    bool mfMakeMesh(SWorldSurface& surface, const SFileSurface& record);
    /// Also true, with a report and no element, for a patch whose control grid makes no sense.
    bool mfMakeCurve(SWorldSurface& surface, const SFileSurface& record);

private:
    /// Fills the counts and arrays that faces and meshes have in common.
    template <class Element>
    bool mfReadTriangles(Element& element, const SFileSurface::SGeometry& geometry, Vec3** normals);
    CByteReader mfVertices(const SFileSurface::SGeometry& geometry) const;

    SLevelLoad& mLoad;
    CByteReader mIndices;
    CByteReader mVertices;
};
