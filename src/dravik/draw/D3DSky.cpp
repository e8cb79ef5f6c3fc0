// The Direct3D side of the sky and the sun's flares.

#include <utility>

#include "dravik/draw/D3DBackEnd.h"
#include "dravik/draw/D3DPasses.h"
#include "dravik/draw/D3DPrimitives.h"
#include "engine_link/Guard.h"
#include "lumra/Texture.h"
#include "pipeline/StateWord.h"
#include "pipeline/passes/Sky.h"
#include "pipeline/passes/SunFlares.h"

void D3D_RenderSky() {
    constexpr SSkyStyle kStyle = {.mOutlineColor = {1, 1, 1, 1},
                                  .mBolt = {.mBottom = 1, .mEyeDrifts = false}};
    // The state word is set only when RenderSky reports true; otherwise it stays as the sky's
    // drawing left it.
    if (RenderSky(kStyle)) gRendererD3D->mfState(GS_BLEND_KEEP | GS_DEPTH_WRITE);
}

void D3D_DrawSunFlares(SFlareSet* flares) try { DrawSunFlares(flares); } catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawSunFlares");
}

void CDrawBackEndD3D::mfDrawFan(STexPic& texture, std::span<const SFanVertex> vertices, uint32_t state) {
    gRendererD3D->mfBindTexture(texture.mBind, int(state));
    gRendererD3D->mfState(state);

    // The fan goes out when the sink is destroyed, after the bind and the state above. It must
    // have no more than 512 vertices, as a second call would start a new fan around the wrong
    // centre. The loop variable is a copy, so the swap leaves the caller's colours alone.
    CPlainVertexSink sink(D3DPT_TRIANGLEFAN);
    for (SFanVertex vertex : vertices) {
        std::swap(vertex.mColor.r, vertex.mColor.b);  // the sink takes red first
        sink.mfAdd(vertex.mPos, vertex.mColor, vertex.mST);
    }
}
