#pragma once

#include "lumra/RenderObject.h"

/// The render object of an effect that a level places: unrotated, and zero otherwise. Free it with
/// DeleteTagged. NULL when memory runs out.
CCObject* NewPlacedObject(EObjectKind kind, CRendElement* element, const Vec3& origin);
