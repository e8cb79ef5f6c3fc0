/*
 * Lookups on an action: progress between two keys, its length in keys, and its parameters by name.
 */
#include "models/animation/Action.h"

#include "foundation/ScalarMath.h"
#include "foundation/Text.h"

float SKeyInterval::mfFraction(float time) const {
    // Equal times would divide by zero. From 2 to 4, time 2.5 gives 0.25.
    return mEndTime == mStartTime ? 0 : ClampF((time - mStartTime) / (mEndTime - mStartTime), 0, 1);
}

const SMABone* SMAAction::mfRootTrack() const {
    return mBones.IsEmpty() || mBones[0].mKeys.IsEmpty() ? nullptr : &mBones[0];
}

int SMAAction::mfNumKeys() const {
    if (const SMABone* root = mfRootTrack()) return root->mKeys.Num();
    // Stays 0 when no bone has keys.
    int longest = 0;
    for (const SMABone& track : mBones) longest = std::max(longest, track.mKeys.Num());
    return longest;
}

SMAParam* SMAAction::mfFindParam(const char* name) {
    for (SMAParam& param : mParams)
        if (EqualNoCase(param.mName, name)) return &param;
    return nullptr;
}
