/*
 * Traces a moving box against solid boxes and reports the first one it meets. Every trace starts
 * as a miss, and sClip shortens it box by box, so the nearest hit remains. mfTrace does this for
 * the whole list and tells the mOnTrace hook, while mfTraceModel tests a single box and skips the
 * hook.
 */
#include "host/Collision.h"

#include <algorithm>

namespace host {
namespace {

STraceResult sMiss(const STrace& trace) {
    STraceResult result{};
    result.mFraction = 1;
    result.mEndPos = trace.mEnd;
    return result;
}

/// Shortens `result` when the trace enters the box earlier (the slab method of Kay and Kajiya).
void sClip(const STrace& trace, const SSolidBox& box, STraceResult& result) {
    if (!(box.mContents & trace.mContentMask)) return;
    const Vec3 move = trace.mEnd - trace.mStart;
    // Growing the box by the mover's extents lets the mover count as a point. A mover of ±16 going
    // from 0 to 100 meets a box at 50 to 60 as one at 34 to 76, and stops at 0.34.
    const Vec3 low = box.mMins - trace.mMaxs - trace.mStart;
    const Vec3 high = box.mMaxs - trace.mMins - trace.mStart;
    float enter = -1;
    float leave = 1;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Without movement on an axis there is nothing to divide by: the two either overlap there
        // throughout or cannot meet.
        if (move[axis] == 0) {
            if (low[axis] > 0 || high[axis] < 0) return;
            continue;
        }
        const auto [first, last] = std::minmax({low[axis] / move[axis], high[axis] / move[axis]});
        if (first > enter) {
            enter = first;
            face = axis;
        }
        leave = std::min(leave, last);
    }
    // `enter` stays negative when the trace starts inside the box, which then does not stop it. On
    // a tie the earlier box is kept.
    if (enter < 0 || enter > leave || enter >= result.mFraction) return;

    result.mFraction = enter;
    result.mEndPos = trace.mStart + move * enter;
    result.mNormal = {};
    result.mNormal[face] = move[face] > 0 ? -1 : 1;
    result.mSurface = box.mSurface;
}

}  // namespace

STraceResult CCollision::mfTrace(const STrace& trace) {
    STraceResult result = sMiss(trace);
    for (const SSolidBox& box : mBoxes) sClip(trace, box, result);
    if (mOnTrace) mOnTrace(trace, result);
    return result;
}

intptr_t CCollision::mfBoxModel(const Vec3& mins, const Vec3& maxs) {
    // There is one slot, so each call overwrites the box behind every handle given out before.
    mBoxModel = {mins, maxs};
    return reinterpret_cast<intptr_t>(&mBoxModel);
}

STraceResult CCollision::mfTraceModel(const STrace& trace, intptr_t model) const {
    STraceResult result = sMiss(trace);
    sClip(trace, *reinterpret_cast<const SSolidBox*>(model), result);
    return result;
}

}  // namespace host
