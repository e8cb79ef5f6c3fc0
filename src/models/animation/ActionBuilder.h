#pragma once

#include "models/animation/Action.h"
#include "models/skeletal/MotionModel.h"

/// What reading a script and reading a compiled file have in common. Calls nest as the files do: each
/// adds to the action, or the track, that was begun last.
class CActionBuilder {
public:
    /// A key that is given twice is reported at `duplicateLogLevel`.
    CActionBuilder(CMAnimation& animation, CRModelMotion& model, int duplicateLogLevel)
        : mModel(model), mAnimation(animation), mDuplicateLogLevel(duplicateLogLevel) {}

    void mfBeginAction(const char* name);
    void mfEndAction();

    void mfAddParam(const char* name, const char* tag, intptr_t value);
    void mfAddTextParam(const char* name, const char* tag, std::string_view text);

    /// The bone; NULL, with a report, when the model lacks it. A bone's second track replaces its first.
    const SMBone* mfBeginTrack(const char* boneName);
    /// `rotation` and `translation` are in the files' axes and units. Keys may come in any order.
    void mfStoreKey(int number, const Vec3& rotation, const Vec3& translation, uint32_t flags);
    /// Fills the holes and adds the closing key.
    void mfEndTrack();

    /// The bone; NULL, with a report, when the model lacks it.
    const SMBone* mfBoneForAlias(const char* boneName, const char* alias) const;
    /// False when mfBoneForAlias fails.
    bool mfAddAlias(const char* alias, const char* boneName);

    /// A few bytes can ask for any amount of keys. Past a generous limit the reader must give up.
    bool mfIsFull() const { return mRecordsLeft < 0; }

    CRModelMotion& mModel;

private:
    /// False, with one report, when that is more than is left.
    bool mfSpend(int records);
    SMAAction& mfAction();

    CMAnimation& mAnimation;
    int mDuplicateLogLevel;
    int mRecordsLeft = 1 << 21;
    const SMBone* mBone = nullptr;
    TArray<SMAKeyFrame> mKeys;
};

/// The EZoneType for the word that a file gives.
int ZoneTypeForName(const char* word);
