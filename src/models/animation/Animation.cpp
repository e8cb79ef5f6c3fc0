#include "models/animation/Animation.h"

#include "engine_link/Guard.h"
#include "foundation/Text.h"

CMAnimation* CMAnimation::mfForName(const char* name) try {
    for (CMAnimation* animation : gAnimations)
        if (EqualNoCase(animation->mName, name)) return animation;

    CMAnimation* animation = new CMAnimation;
    if (!animation) return nullptr;
    CopyText(animation->mName, name);
    gAnimations.Add(animation);
    return animation;
} catch (...) {
    ReportAndRethrow("CMAnimation::mfForName");
}

void CMAnimation::mfRemove(CMAnimation* animation) {
    gAnimations.Remove(int(std::ranges::find(gAnimations, animation) - gAnimations.begin()));
    delete animation;
}

void CMAnimation::mfClearAll() {
    for (CMAnimation* animation : gAnimations) delete animation;
    gAnimations.Free();
}
