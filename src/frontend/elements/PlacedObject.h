#pragma once

#include "lumra/RenderObject.h"

/// The render object of an effect that a level places: unrotated, and zero otherwise. Free it with
/// DeleteTagged. NULL, reported, when the host refuses it.
CCObject* NewPlacedObject(EObjectKind kind, CRendElement* element, const Vec3& origin);
