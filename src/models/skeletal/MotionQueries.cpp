// What the host asks about bones, and the damage that it deals them.

#include <algorithm>

#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "lumra/BoneQueries.h"
#include "lumra/RenderObject.h"
#include "models/skeletal/MotionModel.h"

namespace {

/// The result is in the bone's space.
STraceResult sTraceBox(const SMBone& bone, const STraceRequest& request) {
    constexpr int kAllContents = -1;
    // The box is aligned to the axes only in the bone's space, so the ends of the ray are taken
    // there. The request's own extents go along as they are, not turned.
    const Vec3 start = bone.mWorld.mfToLocal(*request.mStart);
    const Vec3 end = bone.mWorld.mfToLocal(*request.mEnd);
    const intptr_t box = gfBoxModel(&bone.mMins, &bone.mMaxs);
    STraceResult storage{};
    return *gfTraceModel(&storage, &start, &end, request.mMins, request.mMaxs, box, kAllContents);
}

// Adds to a zone's damage, keeps the sum within min and max, and derives the level anew, so a
// negative amount can lower the level again. With limits 0 and 100, 25 plus 10 gives 35, which is
// medium. A negative zone is not caught here; callers sort out kNoZone first.
void sDamageZone(SDamageState& state, int zone, float amount, float min, float max) {
    constexpr float kMediumDamage = 30, kHeavyDamage = 50;
    // Callers take zones from mAliasGroups, whose length is not tied to that of the state's
    // arrays.
    if (zone >= MAX_DAMAGE_ZONES) return;
    float& damage = state.mZones[zone].mDamage;
    damage += amount;
    damage = damage < min ? min : std::min(damage, max);
    // The limits belong to the upper level: exactly 30 is medium and exactly 50 is heavy.
    state.mLevels[zone] = damage < kMediumDamage  ? DAMAGE_LIGHT
                          : damage < kHeavyDamage ? DAMAGE_MEDIUM
                                                  : DAMAGE_HEAVY;
}

}  // namespace

int CRModelMotion::mfGetAliasBone(const char* alias) {
    if (!alias || !alias[0]) return kNoBone;
    // The first entry with this alias decides. If its bone does not exist, a later duplicate is
    // not tried.
    for (const SMAAlias& entry : mAliases)
        if (EqualNoCase(entry.mName, alias)) return mfBone(entry.mBone) ? entry.mBone : kNoBone;
    return kNoBone;
}

int CRModelMotion::mfGetBoneAxes(SAnimState* state, const char* alias, Vec3* originAndAxes) {
    const SMBone* bone = mfBone(mfGetAliasBone(alias));
    if (!bone) return 0;
    // The channels go first, because the bones are calculated from the pose that they set.
    mfApplyChannels(state, 1);
    mfCalcBones();
    originAndAxes[0] = bone->mMatrix.mOrigin;
    std::ranges::copy(bone->mMatrix.mAxes, originAndAxes + 1);
    return 1;
}

// Applies no channels, so the bone is placed by the pose that the model already holds. Without
// such a bone, out stays untouched.
void CRModelMotion::mfGetBoneWorldPos(CCObject* object, const char* alias, Vec3* out) {
    const SMBone* bone = mfBone(mfGetAliasBone(alias));
    if (!bone) return;
    mfCalcBones(SBoneFrame::mfPlacedAt(object->mOrigin, object->mAngles));
    *out = bone->mWorld.mOrigin;
}

void CRModelMotion::mfGetBoneBox(int number, Vec3* mins, Vec3* maxs) {
    const SMBone* bone = mfBone(number);
    *mins = bone ? bone->mMins : Vec3{0, 0, 0};
    *maxs = bone ? bone->mMaxs : Vec3{0, 0, 0};
}

int CRModelMotion::mfGetBoneValue(int number) {
    const SMBone* bone = mfBone(number);
    return bone ? bone->mEffectors.Num() : 0;
}

int CRModelMotion::mfTraceBones(SAnimState* state, STraceResult* result, const STraceRequest* request,
                                const SPlacement* placement) {
    // Set before any return, and tested after the loop to tell a hit from a miss.
    result->mBone = kNoBone;
    if (!mLoaded) return 0;
    mfApplyChannels(state, 1);
    mfCalcBones(SBoneFrame::mfPlacedAt(placement->mOrigin, placement->mAngles));

    float nearest = 1;
    for (const SMBone& bone : mfBones()) {
        if (bone.mNumVerts == 0) continue;
        const STraceResult hit = sTraceBox(bone, *request);
        // Written as a negation so that a NaN fraction is no hit either. On a tie the earlier bone
        // stays.
        if (!(hit.mFraction < nearest)) continue;
        result->mFraction = nearest = hit.mFraction;
        result->mBone = bone.mNumber;
        result->mNormal = FromAxes(hit.mNormal, bone.mWorld.mAxes);
    }
    if (result->mBone == kNoBone) return 0;
    // A ray from x = 0 to x = 100 with nearest 0.25 ends at 25.
    result->mEndPos = *request->mStart + (*request->mEnd - *request->mStart) * nearest;
    return 1;
}

int CRModelMotion::mfGetBoneZone(int number) {
    const SMBone* bone = mfBone(number);
    return bone ? bone->mZone : kNoZone;
}

int CRModelMotion::mfGetZoneType(int bone) {
    const int zone = mfGetBoneZone(bone);
    return zone == kNoZone ? EZT_Other : mAliasGroups[zone].mType;
}

float CRModelMotion::mfGetZoneFactor(int bone) {
    const int zone = mfGetBoneZone(bone);
    // A factor of 0 counts as not set and gives 1, so it cannot make a zone immune.
    return zone == kNoZone || mAliasGroups[zone].mTakeDamage == 0 ? 1.0f : mAliasGroups[zone].mTakeDamage;
}

int CRModelMotion::mfAddDamageAll(SDamageState* state, float amount, float min, float max) {
    for (int zone = 0; zone < mAliasGroups.Num(); zone++) sDamageZone(*state, zone, amount, min, max);
    return 0;
}

int CRModelMotion::mfAddDamage(SDamageState* state, float amount, int bone, float min, float max) {
    const int zone = mfGetBoneZone(bone);
    if (zone == kNoZone) return -1;
    sDamageZone(*state, zone, amount, min, max);
    return state->mResult;
}
