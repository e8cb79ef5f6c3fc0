/*
 * Darkens the pixels whose stencil value differs from 0, by drawing the shade with the stencil
 * test on. Nothing happens in a frame without shadows. The clip plane is switched off first and
 * stays off.
 */
#include "dravik/Render3DD3D.h"
#include "dravik/draw/D3DPasses.h"
#include "pipeline/passes/ShadowVolume.h"

void D3D_DrawShadowOverlay() {
    constexpr DWORD kAllStencilBits = 0xFF;
    if (!FrameHasShadows()) return;

    CRender3DD3D& renderer = *gRendererD3D;
    renderer.mfSetRenderState(D3DRENDERSTATE_STENCILENABLE, TRUE);
    renderer.mfSetRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_NOTEQUAL);
    renderer.mfSetRenderState(D3DRENDERSTATE_STENCILREF, 0);
    renderer.mfSetRenderState(D3DRENDERSTATE_STENCILMASK, kAllStencilBits);
    renderer.mfSetRenderState(D3DRENDERSTATE_CLIPPLANEENABLE, 0);
    DrawShadowShade();
    renderer.mfSetRenderState(D3DRENDERSTATE_STENCILENABLE, FALSE);
}
