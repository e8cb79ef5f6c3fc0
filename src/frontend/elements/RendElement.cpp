/*
 * Supplies the fallbacks for elements: memberwise copying, and a plane through the origin facing
 * +z.
 */
#include "lumra/RendElement.h"

void* CRendElement::mfDelete(unsigned flags) {
    return DestroyObject(this, flags);
}

CRendElement* CRendElement::mfCopy() {
    return new CRendElement(*this);
}

void CRendElement::mfGetPlane(SPlane* out) {
    *out = {{0, 0, 1}, 0, 0, 0, 0};
}
