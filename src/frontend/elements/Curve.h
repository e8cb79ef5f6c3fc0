#pragma once

#include <span>

#include "frontend/elements/LevelElement.h"

struct SPatchCollide;

/// The most rows or columns of a tessellated patch.
inline constexpr int MAX_GRID_SIZE = 65;

struct SCurveVert {
    Vec3 mPos;
    STexCoord mST;
    STexCoord mLightmapST;
    Vec3 mNormal;
};
static_assert(sizeof(SCurveVert) == 40);

/// A curved patch, tessellated into a grid whose inner rows and columns drop out with distance.
/// CTess builds it; the arrays come from MemAlloc. A copy borrows the arrays of its source.
class CRECurve : public CRELitSurface {
public:
    CRECurve() : CRELitSurface(ERE_Curve) {}
    ~CRECurve();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;
    void mfMarkLights(uint32_t lights) override { mfCheckLights(lights); }
    CRendElement* mfCopy() override;

    /// Nonzero when the patch is outside the frustum.
    int mfCull() const;
    /// Adds those of the lights that touch the box to the mask.
    void mfCheckLights(uint32_t lights);
    static void mfPrintStatus();

    Vec3 mMins = {};
    Vec3 mMaxs = {};
    Vec3 mCenter = {};
    float mRadius = 0;
    Vec3 mLodCenter = {};
    float mLodRadius = 0;
    SCurveVert* mGrid = nullptr;  ///< row after row
    int mWidth = 0;
    int mHeight = 0;
    float* mColumnLod = nullptr;  ///< a column is drawn while its value is within the threshold
    float* mRowLod = nullptr;
    SPatchCollide* mCollide = nullptr;

private:
    CRECurve(const CRECurve&) = default;
    bool mfIsVisible(const SWorldSurface& surface) override;
    float mfLodThreshold() const;
    void mfFillRows(std::span<const int> rows, std::span<const int> columns) const;

    bool mOwnsArrays = true;
};
