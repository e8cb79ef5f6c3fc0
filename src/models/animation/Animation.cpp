/*
 * Keeps gAnimations, the registry that owns the animation sets; looking up an absent name
 * registers an empty set, so a result does not tell that anything was loaded.
 */
#include "models/animation/Animation.h"

#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "foundation/Text.h"

CMAnimation* CMAnimation::mfForName(const char* name) try {
    for (CMAnimation* animation : gAnimations)
        if (EqualNoCase(animation->mName, name)) return animation;

    CMAnimation* animation = new CMAnimation;
    if (!animation) ThrowMemoryRefused(sizeof(CMAnimation), "new");
    CopyText(animation->mName, name);
    // Until Add succeeds nothing else owns the set, so a failure must delete it here.
    try {
        gAnimations.Add(animation);
    } catch (...) {
        delete animation;
        throw;
    }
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
