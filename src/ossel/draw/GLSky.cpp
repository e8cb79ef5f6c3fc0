// The OpenGL side of the sky and the sun's flares.

#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/GLBackEnd.h"
#include "ossel/draw/GLPasses.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/StateWord.h"
#include "pipeline/passes/Sky.h"

void GL_RenderSky() {
    constexpr float kOutlineGrey = 252 / 255.0f;
    constexpr SSkyStyle kStyle = {.mOutlineColor = {kOutlineGrey, kOutlineGrey, kOutlineGrey, 1},
                                  .mBolt = {.mBottom = 5, .mEyeDrifts = true}};
    if (RenderSky(kStyle)) gRendererGL->mfState(GS_BLEND_KEEP | GS_DEPTH_WRITE);
}

// Each triangle shares the first vertex, so a fan of six vertices gives four triangles.
void CDrawBackEndGL::mfDrawFan(STexPic& texture, std::span<const SFanVertex> vertices, uint32_t state) {
    // The state goes along for its GS_CLAMP bit, which affects the wrap mode.
    GL_BindTexture(texture, state);
    gRendererGL->mfState(state);
    gGL.glBegin(GL_TRIANGLE_FAN);
    for (const SFanVertex& vertex : vertices) {
        gGL.glTexCoord2fv(&vertex.mST.s);
        gGL.glColor4fv(&vertex.mColor.r);
        gGL.glVertex3fv(&vertex.mPos.x);
    }
    gGL.glEnd();
    // Otherwise the last vertex's colour would stay current and tint whatever is drawn next
    // without a colour of its own.
    gGL.glColor4f(1, 1, 1, 1);
}
