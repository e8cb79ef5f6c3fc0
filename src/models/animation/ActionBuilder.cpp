/*
 * Builds actions from the records a reader hands over. Keys gather in mKeys between mfBeginTrack
 * and mfEndTrack, which moves them into the action begun last. Both mfStoreKey and mfEndTrack use
 * mBone, so they may only follow an mfBeginTrack that returned a bone. Parameters, tracks and keys
 * all draw on one budget, and once it is overdrawn no further key is stored.
 */
#include "models/animation/ActionBuilder.h"

#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "models/animation/Animation.h"

SMAAction& CActionBuilder::mfAction() {
    return mAnimation.mActions.Last();
}

bool CActionBuilder::mfSpend(int records) {
    // An overdrawn budget stays so, which keeps the report to one. Spending down to exactly 0
    // still succeeds.
    if (mfIsFull()) return false;
    mRecordsLeft -= records;
    if (mfIsFull())
        gLog->mfMessage(LOG_WARNING, "Too many key frames in animation of model <%s>\n", mModel.mName);
    return !mfIsFull();
}

void CActionBuilder::mfBeginAction(const char* name) {
    mAnimation.mActions.Add({});
    CopyText(mfAction().mName, name);
}

void CActionBuilder::mfEndAction() {
    mfAction().mParams.Shrink();
    mfAction().mBones.Shrink();
}

void CActionBuilder::mfAddParam(const char* name, const char* tag, intptr_t value) {
    mfSpend(1);
    SMAParam param;
    CopyText(param.mName, name);
    CopyText(param.mTag, tag);
    param.mValue = param.mDefault = value;
    mfAction().mParams.Add(std::move(param));
}

void CActionBuilder::mfAddTextParam(const char* name, const char* tag, std::string_view text) {
    // The address is taken before the move, which leaves the text where it is. Over budget, the
    // address is null.
    TMemPtr<char> copy(mfSpend(int(text.size() / sizeof(SMAKeyFrame))) ? DuplicateText(text) : nullptr);
    mfAddParam(name, tag, reinterpret_cast<intptr_t>(copy.get()));
    mfAction().mParams.Last().mText = std::move(copy);
}

const SMBone* CActionBuilder::mfBeginTrack(const char* boneName) {
    mfSpend(1);
    mBone = mModel.mfFindBone(boneName);
    if (!mBone)
        gLog->mfMessage(LOG_SUMMARY, "Bone <%s> not found (Model: %s, Action: %s)\n", boneName, mModel.mName,
                        mfAction().mName);
    return mBone;
}

void CActionBuilder::mfStoreKey(int number, const Vec3& rotation, const Vec3& translation, uint32_t flags) {
    const bool inRange = number >= 0 && number <= INT16_MAX;
    // With 4 keys held, key 9 adds 6 and is charged 6; a key that fits costs 1.
    const int numAdded = inRange ? std::max(0, number + 1 - mKeys.Num()) : 0;
    if (!mfSpend(std::max(1, numAdded))) return;
    if (!inRange)
        return gLog->mfMessage(LOG_WARNING, "Bad KeyFrame %i for bone '%s'\n", number, mBone->mName);
    mKeys.Grow(numAdded);
    if (mKeys[number].mFlags & KF_DEFINED)
        return gLog->mfMessage(mDuplicateLogLevel, "Duplicate KeyFrame %i for bone '%s'", number,
                               mBone->mName);

    // The files have y up and z backwards.
    const Vec3 scaled = translation * mModel.mScale;
    // At scale 1, translation (1, 2, 3) becomes (-3, -1, 2).
    mKeys[number] = {
        number, {-rotation.x, rotation.y, -rotation.z}, {-scaled.z, -scaled.x, scaled.y}, flags | KF_DEFINED};
}

void CActionBuilder::mfEndTrack() {
    // Taken before the return, so that a skipped bone's keys do not run into the next track.
    TArray<SMAKeyFrame> keys = std::move(mKeys);
    if (mBone->mNumber >= MAX_BONES) return;

    // Given keys 0 and 3, keys 1 and 2 become copies of 0. Going upwards lets a copy fill the next
    // hole.
    for (int i = 1; i < keys.Num(); i++)
        if (!(keys[i].mFlags & KF_DEFINED)) keys[i] = keys[i - 1];
    // With a closing key, the interval after the last given one holds still.
    if (!keys.IsEmpty()) keys.Add(keys.Last());
    keys.Shrink();

    TArray<SMABone>& tracks = mfAction().mBones;
    // Bones passed over get empty tracks.
    if (mBone->mNumber >= tracks.Num()) tracks.Grow(mBone->mNumber + 1 - tracks.Num());
    tracks[mBone->mNumber].mKeys = std::move(keys);
}

const SMBone* CActionBuilder::mfBoneForAlias(const char* boneName, const char* alias) const {
    const SMBone* bone = mModel.mfFindBone(boneName);
    if (!bone)
        gLog->mfMessage(LOG_WARNING, "Can't find bone '%s' for alias '%s' (Model: '%s')\n", boneName, alias,
                        mModel.mName);
    return bone;
}

bool CActionBuilder::mfAddAlias(const char* alias, const char* boneName) {
    const SMBone* bone = mfBoneForAlias(boneName, alias);
    if (!bone) return false;
    SMAAlias entry;
    CopyText(entry.mName, alias);
    entry.mBone = bone->mNumber;
    mModel.mAliases.Add(entry);
    return true;
}

int ZoneTypeForName(const char* word) {
    // A prefix is enough for these three, so "LegLeft" is a leg, while "Body2" is not a body.
    if (StartsWithNoCase(word, "Leg")) return EZT_Leg;
    if (StartsWithNoCase(word, "Hand")) return EZT_Hand;
    if (StartsWithNoCase(word, "Head")) return EZT_Head;
    return EqualNoCase(word, "Body") ? EZT_Body : EZT_Other;
}
