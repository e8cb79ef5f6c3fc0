// Drawing in window pixels, in the state that mfSet2DState leaves.

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLTextures.h"
#include "pipeline/ScreenQuads.h"

namespace {

// Joins (s0, t0) to the rect's own corner and (s1, t1) to the opposite one; x 10 and width 20 span
// 10 to 30. The corners go round the edge, since GL_QUADS would fold over if two neighbours were
// swapped.
void sDrawQuad(const SRect& rect, const STexWindow& window) {
    const auto corner = [](float x, float y, float s, float t) {
        gGL.glTexCoord2f(s, t);
        gGL.glVertex2f(x, y);
    };
    const float left = rect.x, right = left + rect.width;
    const float top = rect.y, bottom = top + rect.height;
    gGL.glBegin(GL_QUADS);
    corner(left, top, window.s0, window.t0);
    corner(right, top, window.s1, window.t0);
    corner(right, bottom, window.s1, window.t1);
    corner(left, bottom, window.s0, window.t1);
    gGL.glEnd();
}

/// Points and lines count on finding no texture bound after a picture.
void sDrawPicture(const SRect& rect, const STexWindow& window, uint32_t stateWord) {
    gRendererGL->mfState(stateWord);
    sDrawQuad(rect, window);
    GL_SetTexture(0);
}

// The state is set before glBegin, inside which GL rejects such changes. The colour stays current
// afterwards; mfDrawPic sets none of its own and draws with what it finds.
void sDrawVertices(GLenum primitive, const Vec3* points, int count, const SColorF& color, uint32_t state) {
    gRendererGL->mfState(StateFor2D(state));
    gGL.glColor4fv(&color.r);
    gGL.glBegin(primitive);
    for (int i = 0; i < count; ++i) gGL.glVertex3fv(&points[i].x);
    gGL.glEnd();
}

// Shared by mfLoadPic and mfDrawPicForName, so that a picture loaded ahead is asked for with the
// same flags when it is drawn.
STexPic* sLoadPicture(const char* name) {
    return GL_LoadTexture(name, kPictureFlags, 0, -1, ETT_Base);
}

}  // namespace

void CRender3DOpenGL::mfClearBuffer(float r, float g, float b, float a, int buffers) {
    if (!mIsOpen) return;
    // GL clears only what may be written, and the 2-D state writes no depth.
    if (buffers & CLEAR_DEPTH) mfState(mCurState | GS_DEPTH_WRITE);
    gGL.glClearColor(r, g, b, a);
    // With neither flag the mask is 0, which GL accepts and which clears nothing.
    gGL.glClear((buffers & CLEAR_COLOR ? GL_COLOR_BUFFER_BIT : 0) |
                (buffers & CLEAR_DEPTH ? GL_DEPTH_BUFFER_BIT : 0));
}

void CRender3DOpenGL::mfDrawPoints(const Vec3* points, int count, const SColorF* color, uint32_t state) {
    if (!mIsOpen) return;
    sDrawVertices(GL_POINTS, points, count, *color, state);
}

void CRender3DOpenGL::mfDrawLineStrip(const Vec3* points, int count, const SColorF* color, uint32_t state) {
    if (!mIsOpen) return;
    sDrawVertices(GL_LINE_STRIP, points, count, *color, state);
}

int CRender3DOpenGL::mfLoadPic(const char* name, int) {
    const STexPic* picture = mfCanMakeTextures() ? sLoadPicture(name) : nullptr;
    // 0 tells the caller that there is no picture, whether textures can't be made now or the load
    // gave null.
    return picture ? picture->mSlot : 0;
}

int CRender3DOpenGL::mfDrawPicForName(const char* name, int x, int y, int w, int h, uint32_t state) {
    // A null from the load needs no test here, since mfDrawPicForTex returns 0 for it.
    return mIsOpen ? mfDrawPicForTex(sLoadPicture(name), x, y, w, h, state) : 0;
}

int CRender3DOpenGL::mfDrawPicForTex(STexPic* texture, int x, int y, int w, int h, uint32_t state) try {
    if (!mIsOpen || !texture || !texture->mInUse) return 0;
    GL_SetTexture(texture->mBind);
    return mfDrawPic(x, y, w, h, state);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfDrawPicForTex");
}

int CRender3DOpenGL::mfDrawPic(int x, int y, int w, int h, uint32_t state) {
    if (!mIsOpen) return 0;
    // Acts on the texture bound at this moment, so it has to come before sDrawPicture, which ends
    // by unbinding. A caller that draws the same picture twice must bind it again in between.
    GL_WrapBoundTexture(StateFor2D(state));
    sDrawPicture({x, y, w, h}, STexWindow(), StateFor2D(state));
    return 1;
}

int CRender3DOpenGL::mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect* src, const SColorF* color,
                                            uint32_t flags) try {
    if (!mIsOpen || !texture || !texture->mInUse) return 0;
    // Anything beyond the two picture flags is a whole render-state word.
    const bool isStateWord = flags > (PIC_BLEND | PIC_TINT);
    // PIC_BLEND | PIC_TINT itself still counts as flags: the state then comes from PIC_BLEND
    // alone, and the tint from the colour set below. A larger value is used unchanged as the
    // state.
    const uint32_t state = isStateWord ? flags : StateFor2D(flags & PIC_BLEND);

    GL_BindTexture(*texture, state);
    // `color` is read for a state word or a tint and may be null otherwise, when white replaces
    // whatever colour was left current.
    if (isStateWord || (flags & PIC_TINT)) {
        gGL.glColor4fv(&color->r);
    } else {
        gGL.glColor4f(1, 1, 1, 1);
    }
    sDrawPicture(*dst, WindowOfSource(*src, texture), state);
    if (flags & PIC_TINT) gGL.glColor4f(1, 1, 1, 1);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfDrawPartialPicForTex");
}

int CRender3DOpenGL::mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color,
                                     float scaleS, float scaleT) try {
    // Both rects and the colour are dereferenced here, so none of the three may be null.
    return AddPartialEffector(*this, "CRender3DOpenGL::mfDrawPartialEf", effector, *dst, *src, *color, scaleS,
                              scaleT);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfDrawPartialEf");
}
