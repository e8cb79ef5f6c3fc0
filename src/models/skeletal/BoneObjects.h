#pragma once

// Each visible bone is drawn as an entity of its own. The model's bones are overwritten by the next
// object, so these also keep the pose until the render list is drawn.

#include <span>

#include "lumra/RenderObject.h"
#include "models/skeletal/BoneFrame.h"

/// The pool of one host view, portal views included. A model that no longer fits is not drawn.
inline constexpr int MAX_MOTION_OBJECTS = 512;

struct SMBoneObject : CCObject {
    /// The frames in model space of all bones of the same instance of the model, by bone number.
    std::span<const SBoneFrame> mPose;
};
