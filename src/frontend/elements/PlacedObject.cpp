/*
 * Makes the render object for an effect placed in a level and reports a refused allocation.
 */
#include "frontend/elements/PlacedObject.h"

#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"

CCObject* NewPlacedObject(EObjectKind kind, CRendElement* element, const Vec3& origin) {
    CCObject* object = NewTagged<CCObject>("new CCObject");
    if (!object) {
        ReportMemoryRefused({sizeof(CCObject), "new CCObject"}, "placing a world effect");
        return nullptr;
    }
    object->mOrigin = origin;
    // Only the diagonal is written: the other axis entries are already zero, which completes the
    // identity.
    for (int axis = 0; axis < 3; ++axis) object->mAxes[axis][axis] = 1;
    object->mKind = kind;
    object->mElement = element;
    return object;
}
