// The solid part of a level, which is mostly the host's: texture infos, planes, brushes and sub-models.

#include <cstring>

#include "engine_link/Services.h"
#include "foundation/Plane.h"
#include "foundation/UnitNormals.h"
#include "models/level/LevelLoad.h"

namespace {

// What precedes the name: the S and T vectors, the flags and one word that is skipped.
constexpr size_t kTexInfoHeadSize = 40;
constexpr size_t kShortNameSize = 36;
constexpr size_t kLongNameSize = 64;
constexpr size_t kPlaneSize = 20;
constexpr size_t kBrushSideSize = 8;
constexpr size_t kBrushSize = 12;
// Three vectors of 12 bytes and five words of 4.
constexpr size_t kSubModelSize = 56;

// The host builds the hull of a box in spare records after the level's own.
constexpr int kSparePlanes = 12;
constexpr int kSpareBrushSides = 6;
constexpr int kSpareBrushes = 1;
constexpr int kSpareLeafBrushes = 1;

constexpr Vec3 kSubModelMargin(1, 1, 1);

// Measures to the farthest corner, taking the larger magnitude on each axis. Mins (-3, 0, 0) and
// maxs (1, 4, 0) give the corner (3, 4, 0) and the radius 5.
float sRadiusAroundOrigin(const Vec3& mins, const Vec3& maxs) {
    Vec3 corner;
    for (int axis = 0; axis < 3; axis++)
        corner[axis] = std::max(std::fabs(mins[axis]), std::fabs(maxs[axis]));
    return Length(corner);
}

}  // namespace

// There is one such record for all levels, and code such as sGroupByName recognises it by its
// address, so a copy would not be treated as clip.
SWorldTexInfo* ClipTexInfo() {
    static char name[] = "Clip";
    static SWorldTexInfo clip{0, {}, {}, 0, name, nullptr};
    return &clip;
}

void CModelBsp::mfLoadTexinfo(SLevelLoad& load) {
    const bool shortNames = load.mVersion == kShortNameVersion;
    const size_t nameSize = shortNames ? kShortNameSize : kLongNameSize;
    // Only the short-name layout passes a reader, so a remainder in the long-name layout goes
    // unreported.
    auto [in, count] = load.mfTable("STexInfo", kTexInfoHeadSize + nameSize,
                                    shortNames ? "CModelBsp::mfLoadTexinfo" : nullptr);
    if (!load.mfAllocate(mTexInfo, count)) return;
    // Set after the allocation has succeeded, because later loaders check their indices against
    // this count.
    mNumTexInfo = count;

    for (SWorldTexInfo& info : mTexInfo.mfFirst(count)) {
        in.Floats(info.mS);
        in.Floats(info.mT);
        info.mFlags = in.I32();
        in.Skip(sizeof(int32_t));
        char name[kLongNameSize];
        in.Text(name, nameSize);
        if (!load.mfNewArray(info.mName, int(std::strlen(name)) + 1)) return;
        std::strcpy(info.mName, name);
    }
}

void CModelBsp::mfLoadPlanes(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SPlanes", kPlaneSize, "CModelBsp::mfLoadPlanes");
    // The spare records lie behind the counted ones. mNumPlanes leaves them out, so a brush side
    // in the file cannot refer to them.
    if (!load.mfAllocate(mPlanes, count, kSparePlanes)) return;
    mNumPlanes = count;

    for (SPlane& plane : mPlanes.mfFirst(count)) {
        plane.normal = in.Vector();
        plane.dist = in.F32();
        plane.type = uint8_t(in.I32());
        // The sign bits and the normal index are derived from the normal, so it has to be read
        // first.
        PlaneSignBits(plane);
        plane.normalIndex = uint8_t(NormalIndexForDir(&plane.normal));
    }
}

// Planes and texture infos must be loaded before this, as the sides keep pointers into both
// arrays.
void CModelBsp::mfLoadBrushSides(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SBrushSides", kBrushSideSize, "CModelBsp::mfLoadBrushSides");
    if (!load.mfAllocate(mBrushSides, count, kSpareBrushSides)) return;
    mNumBrushSides = count;

    for (int i = 0; i < count; i++) {
        const int plane = in.I32();
        const int texInfo = in.I32();
        // A side cannot do without its plane, so a bad index ends the load. A bad texture info is
        // replaced by the clip one instead.
        if (!IsIndex(plane, mNumPlanes)) return load.mfReject("brush side", i);
        // A negative number passes without a report: such a side has no texture info and gets the
        // clip one below.
        if (texInfo >= mNumTexInfo) gLog->mfError("CModelBsp::mfLoadBrushSides: Bad brushside texinfo");
        mBrushSides[i] = {&mPlanes[plane],
                          IsIndex(texInfo, mNumTexInfo) ? &mTexInfo[texInfo] : ClipTexInfo()};
    }
}

void CModelBsp::mfLoadBrushes(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SBrushes", kBrushSize, "CModelBsp::mfLoadBrushes");
    if (!load.mfAllocate(mBrushes, count, kSpareBrushes)) return;
    mNumBrushes = count;

    for (int i = 0; i < count; i++) {
        SWorldBrush& brush = mBrushes[i];
        brush.mFirstSide = in.I32();
        const int numSides = in.I32();
        const int contents = in.I32();
        // The side count and contents are stored only for a sound range. Otherwise they keep the
        // zeros of the allocation, and the brush has no sides and no contents. mFirstSide keeps
        // the value read, so whoever uses it must look at mNumSides or check the range again, as
        // sCheckBrush does.
        if (IsRange(brush.mFirstSide, numSides, mNumBrushSides)) {
            brush.mNumSides = uint8_t(numSides);
            brush.mContents = contents;
        } else {
            load.mfSkip("brush", i);
        }
    }
}

void CModelBsp::mfLoadLeafBrushes(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SLeafBrushes", sizeof(int32_t), "CModelBsp::mfLoadLeafBrushes");
    if (!load.mfAllocate(mLeafBrushes, count, kSpareLeafBrushes)) return;
    mNumLeafBrushes = count;

    for (int i = 0; i < count; i++) {
        mLeafBrushes[i] = in.I32();
        // Brushes must be loaded before this, since the check uses their count.
        if (!IsIndex(mLeafBrushes[i], mNumBrushes)) return load.mfReject("leaf brush", i);
    }
}

void CModelBsp::mfLoadBModels(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SModels", kSubModelSize, "CModelBsp::mfLoadBModels");
    if (!load.mfAllocate(mSubModels, count)) return;
    mNumSubModels = count;

    for (SWorldModel& model : mSubModels.mfFirst(count)) {
        model.mMins = in.Vector() - kSubModelMargin;
        model.mMaxs = in.Vector() + kSubModelMargin;
        model.mOrigin = in.Vector();
        // Taken from the widened box, so the margin is part of the radius. mfLoadLightGrid also
        // works from the widened bounds of the first model.
        model.mRadius = sRadiusAroundOrigin(model.mMins, model.mMaxs);
        model.mHostWord36 = in.I32();
        model.mHostWord40 = in.I32();
        model.mHostWord44 = in.I32();
        in.Skip(2 * sizeof(int32_t));
    }
}
