/*
 * Turns a screen rectangle into one four-cornered polygon of a single colour, filed under the
 * effector's id.
 */
#include "frontend/EffectorQuad.h"

#include <iterator>

#include "frontend/HostColor.h"
#include "lumra/Effector.h"

void AddEffectorQuad(CRender3D& renderer, const SEffector& effector, const SRect& rect,
                     const STexWindow& window, const SColorF& color) {
    const SColor8 bytes = HostColorToBytes(color);
    const float left = float(rect.x), right = left + float(rect.width);
    const float top = float(rect.y), bottom = top + float(rect.height);
    // The corners go round the outline from the top left, and each takes the matching edge of the
    // window: x 10 and width 20 put s1 at 30.
    const SPolyVertex corners[] = {{{left, top, 0}, bytes, {window.s0, window.t0}},
                                   {{right, top, 0}, bytes, {window.s1, window.t0}},
                                   {{right, bottom, 0}, bytes, {window.s1, window.t1}},
                                   {{left, bottom, 0}, bytes, {window.s0, window.t1}}};
    renderer.mfAddPoly(effector.mId, std::size(corners), corners);
}
