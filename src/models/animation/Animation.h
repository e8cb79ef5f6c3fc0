#pragma once

#include "foundation/TArray.h"

/// A set of actions, shared by the skeletal models that name it.
class CMAnimation {
public:
    /// Deletes every set; the models must be gone first.
    static void mfClearAll();
};

inline TArray<CMAnimation*> gAnimations;

inline void CMAnimation::mfClearAll() {
    for (CMAnimation* animation : gAnimations) delete animation;
    gAnimations.Free();
}
