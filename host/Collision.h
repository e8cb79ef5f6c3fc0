#pragma once

#include <functional>
#include <vector>

#include "lumra/HostRecords.h"

namespace host {

inline constexpr int CONTENTS_SOLID = 0x1;
inline constexpr int CONTENTS_WATER = 0x20;

struct SSolidBox {
    Vec3 mMins;
    Vec3 mMaxs;
    int mContents = CONTENTS_SOLID;
    SWorldTexInfo* mSurface = nullptr;  ///< reported by a trace that hits the box
};

/// The box `mMins`..`mMaxs`, swept from `mStart` to `mEnd`.
struct STrace {
    Vec3 mStart;
    Vec3 mEnd;
    Vec3 mMins{};
    Vec3 mMaxs{};
    int mContentMask = -1;
    void* mPassEntity = nullptr;
};

/// The world as traces see it: a list of axial boxes. A trace that starts inside a box leaves it freely.
class CCollision {
public:
    STraceResult mfTrace(const STrace& trace);
    /// The one box model; its handle is good until the next call.
    intptr_t mfBoxModel(const Vec3& mins, const Vec3& maxs);
    STraceResult mfTraceModel(const STrace& trace, intptr_t model) const;

    std::vector<SSolidBox> mBoxes;
    /// When set, sees every world trace and may change its result.
    std::function<void(const STrace&, STraceResult&)> mOnTrace;

private:
    SSolidBox mBoxModel{};
};

}  // namespace host
