#pragma once

// Pictures and parts of effectors on the screen.

#include "frontend/EffectorQuad.h"
#include "lumra/Texture.h"
#include "pipeline/StateWord.h"

/// The texture flags with which pictures are loaded.
inline constexpr uint32_t kPictureFlags = TF_PERMANENT | TF_LINEAR | TF_NOMIPS;

/// Bits of the state argument of a 2-D call.
enum EPictureFlag : uint32_t {
    PIC_BLEND = 0x1,
    PIC_TINT = 0x2,  ///< of partial pictures only: use the colour argument
};

/// The render-state word for the state argument of a 2-D call.
constexpr uint32_t StateFor2D(uint32_t state) {
    return state & PIC_BLEND ? GS_2D_BLENDED : state | GS_NO_DEPTH_TEST;
}

/// The coordinates of a rectangle of the texture's source image. A negative size in `source` is replaced
/// by the image's. No texture, or one without a size, counts as a single texel.
STexWindow WindowOfSource(SRect& source, const STexPic* texture);

/// All of CRender3D::mfDrawPartialEf. Without an effector, warns in the name of `caller` and returns 0.
int AddPartialEffector(CRender3D& renderer, const char* caller, const SEffector* effector,
                       const SRect& destination, SRect& source, const SColorF& color, float scaleS,
                       float scaleT);
