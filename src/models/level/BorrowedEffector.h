#pragma once

#include "lumra/Effector.h"

/// An effector that was looked up only to be asked something, and may not be wanted afterwards.
class CBorrowedEffector {
public:
    /// Looks the name up without a lightmap. `type` is an EEffectorType.
    CBorrowedEffector(const char* name, int type);

    /// May be NULL.
    SEffector* mfGet() const { return mEffector; }
    /// Whether the lookup compiled it.
    bool mfIsNew() const { return mIsNew; }
    /// Deletes the effector if it is new. One that was found may be in use, and stays.
    void mfDiscard();

private:
    SEffector* mEffector;
    bool mIsNew;
};
