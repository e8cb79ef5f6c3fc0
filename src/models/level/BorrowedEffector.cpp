#include "models/level/BorrowedEffector.h"

#include "effectors/EffectorNames.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"

CBorrowedEffector::CBorrowedEffector(const char* name, int type) {
    // The number of effectors tells, not the highest id: a new effector may take the id of a deleted one.
    const int before = gEffectorNames.mfCount();
    mEffector = gRenderer->mfEfForName(name, LIGHTMAP_NONE, type, 0);
    mIsNew = gEffectorNames.mfCount() > before;
}

void CBorrowedEffector::mfDiscard() {
    if (mIsNew) gRenderer->mfDeleteEf(mEffector);
    mEffector = nullptr;
    mIsNew = false;
}
