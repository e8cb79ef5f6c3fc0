#pragma once

// Steps that the models' mfOcclude have in common. They concern `gCurObject`.

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

/// The viewer's own hands or weapon are hidden with r_Hand 0, and never show in a portal.
inline bool IsHiddenViewModel() {
    return (gCurObject->mFlags & OF_VIEW_MODEL) && (!r_Hand.mInt || gRenderer->mCurPortal);
}

inline bool StencilShadowsAreOn() {
    return r_Shadows.mInt && gRenderer->mStencilBits > kMinStencilBits && gStencilShadowEffector;
}

/// One level of detail down the chain for every `step` between the eye and the object, as far as it goes.
/// A step of 0, or one so small that the count is no int, gives the model itself.
template <class Model>
Model* ChooseLod(Model* model, float step) {
    float level = Length(gCamera.mOrigin - gCurObject->mOrigin) / step;
    if (!(level < 0x1p31f)) return model;
    for (; level >= 1.0f && model->mNextLod; level -= 1.0f) model = model->mNextLod;
    return model;
}
