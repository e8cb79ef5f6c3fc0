#include "models/level/BorrowedEffector.h"

#include <algorithm>

#include "effectors/EffectorStore.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"

namespace {

/// gNumEffectors alone does not tell, because a new effector may take the id of a deleted one.
ptrdiff_t sCountEffectors() {
    return gNumEffectors - std::count(gEffectors.mData, gEffectors.mData + gNumEffectors, nullptr);
}

}  // namespace

CBorrowedEffector::CBorrowedEffector(const char* name, int type) {
    const ptrdiff_t before = sCountEffectors();
    mEffector = gRenderer->mfEfForName(name, LIGHTMAP_NONE, type, 0);
    mIsNew = sCountEffectors() > before;
}

void CBorrowedEffector::mfDiscard() {
    if (mIsNew) gRenderer->mfDeleteEf(mEffector);
    mEffector = nullptr;
    mIsNew = false;
}
