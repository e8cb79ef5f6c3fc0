#pragma once

#include "lumra/RendElement.h"
#include "lumra/ViewParams.h"

inline constexpr int MAX_CLIENT_POLYS = 2048;
inline constexpr int MAX_POLY_VERTS = 16;

/// A convex polygon that lives for one view or one flush: a glyph, a sprite, a mark of the host's.
class CREClientPoly : public CRendElement {
public:
    CREClientPoly() : CRendElement(ERE_ClientPoly, REF_OBJECT_SPACE) {}

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;
    CRendElement* mfCopy() override { return new CREClientPoly(*this); }

    /// Nonzero when the box is outside the frustum.
    static int mfOcclude(const Vec3& mins, const Vec3& maxs);
    static void mfPrintStatus();

    int mEffectorId = 0;  ///< not a pointer: the host may delete the effector before the polygon is drawn
    int mNumVerts = 0;
    SPolyVertex mVerts[MAX_POLY_VERTS] = {};
};

extern CREClientPoly gClientPolys[MAX_CLIENT_POLYS];
inline int gNumClientPolys;
