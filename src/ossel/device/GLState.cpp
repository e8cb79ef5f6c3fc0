// The render-state word, the state of a new context, and the 2-D state.

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "lumra/Effector.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLFilter.h"
#include "pipeline/CubeMap.h"
#include "pipeline/StateWord.h"

namespace {

// With three bytes per texel, a face of this size takes 32 * 32 * 3 = 3072 bytes.
constexpr int kNormalizationMapSize = 32;
constexpr double kOrthoDepth = 99999;

/// By EBlendFactor.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_SRC_ALPHA_SATURATE,
};

// The GL side of ApplyStateWord, which makes the decisions while these methods carry them out. It
// has no members that change, so mfState can pass a fresh one on each call.
struct SGLStateDevice {
    static constexpr char kName[] = "CRender3DOpenGL::mfState";
    static constexpr bool kAcceptsInvalidBlend = false;

    /// OpenGL keeps wrapping with each texture, so GL_BindTexture sees to it.
    void mfClamp(bool) {}
    // The "off" case is GL_LEQUAL, the same comparison that mfSetDefaultState gives a new context.
    void mfDepthEqual(bool on) { gGL.glDepthFunc(on ? GL_EQUAL : GL_LEQUAL); }
    void mfDepthWrite(bool on) { gGL.glDepthMask(on); }
    void mfWireframe(bool on) { gGL.glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); }
    void mfDepthTest(bool on) { (on ? gGL.glEnable : gGL.glDisable)(GL_DEPTH_TEST); }
    void mfNoBlend() { gGL.glDisable(GL_BLEND); }

    // The factors are used as plain indices, so the order of kBlendFactors has to follow
    // EBlendFactor exactly.
    void mfBlend(SBlendPair pair) {
        gGL.glEnable(GL_BLEND);
        gGL.glBlendFunc(kBlendFactors[int(pair.source)], kBlendFactors[int(pair.destination)]);
    }

    // Whatever is not Off, AboveZero or BelowHalf ends up as "at least one half". With 8-bit
    // alpha, 127 (0.498) passes BelowHalf, and 128 (0.502) passes the opposite test.
    void mfAlphaTest(EAlphaTest test) {
        if (test == EAlphaTest::Off) return gGL.glDisable(GL_ALPHA_TEST);
        gGL.glEnable(GL_ALPHA_TEST);
        if (test == EAlphaTest::AboveZero) return gGL.glAlphaFunc(GL_GREATER, 0);
        gGL.glAlphaFunc(test == EAlphaTest::BelowHalf ? GL_LESS : GL_GEQUAL, 0.5f);
    }
};

// Leaves the given unit selected, and 2-D texturing enabled on unit 0 but disabled on any other.
void sSetUpTextureUnit(int unit) {
    GL_SelectTMU(unit);
    GL_SetTextureFilter(gl_TextureFilter.mString);
    // Texture 0 has no image, so it draws nothing with any filter.
    GL_ApplyTextureFilter(true);
    gGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gGL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    GL_SetTexEnv(TEXENV_MODULATE, unit);
    (unit == 0 ? gGL.glEnable : gGL.glDisable)(GL_TEXTURE_2D);
}

/// Fills the six faces of the bound cube map.
void GL_MakeNormalizationCubeMap(int size) {
    const size_t bytes = size_t(size) * size * 3;
    const TMemPtr<uint8_t[]> texels(MemAllocArray<uint8_t>(bytes));
    // Without memory the cube map simply stays without images; the caller still disables the
    // target and goes back to unit 0.
    if (!texels) return;

    // Clamping keeps the filter from blending a face's border with its opposite edge. The
    // minifying filter must be one without mipmaps, since level 0 alone is uploaded.
    gGL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gGL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gGL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gGL.glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (int face = 0; face < kCubeFaces; ++face) {
        BuildNormalizationFace(face, size, {texels.get(), bytes});
        // The six face targets have consecutive values, so face 0 is positive X and face 5 is
        // negative Z.
        gGL.glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB8, size, size, 0, GL_RGB,
                         GL_UNSIGNED_BYTE, texels.get());
    }
}

// The map stays bound to unit 1 though its target is disabled, so a later user has only to enable
// it there.
void sSetUpNormalizationMap() {
    GL_SelectTMU(1);
    gGL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    gGL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, kNormalizationMapId);
    GL_MakeNormalizationCubeMap(kNormalizationMapSize);
    gGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    GL_SelectTMU(0);
}

}  // namespace

void CRender3DOpenGL::mfState(uint32_t state) try {
    mCurState = ApplyStateWord(SGLStateDevice(), mCurState, state);
} catch (...) {
    ReportAndRethrow(SGLStateDevice::kName);
}

void CRender3DOpenGL::mfSetDefaultState() try {
    // A colour that gives away any pixel that nothing draws.
    gGL.glClearColor(1, 0, 0.5f, 0.5f);
    gGL.glClearDepth(1);
    gGL.glCullFace(GL_FRONT);
    gGL.glColor4f(1, 1, 1, 1);

    GL_ResetTextureUnits();
    // Unit 1 goes first so that unit 0 is the one left selected.
    if (mFeatures & RFT_MULTITEXTURE) sSetUpTextureUnit(1);
    sSetUpTextureUnit(0);

    gGL.glShadeModel(GL_SMOOTH);
    gGL.glDepthFunc(GL_LEQUAL);
    gGL.glFogi(GL_FOG_MODE, GL_LINEAR);
    gGL.glFogf(GL_FOG_START, 0);
    gGL.glFogf(GL_FOG_END, 255);
    gGL.glEnableClientState(GL_VERTEX_ARRAY);

    // mfState passes this word to ApplyStateWord as the state to start from, so it must agree with
    // the direct GL calls around it. Change one and the other has to follow.
    mCurState = GS_INITIAL;
    mCulledFace = GL_NONE;
    gGL.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gGL.glDepthMask(GL_TRUE);
    gGL.glDisable(GL_DEPTH_TEST);
    gGL.glDisable(GL_CULL_FACE);
    gGL.glDisable(GL_BLEND);
    gGL.glEnable(GL_SCISSOR_TEST);

    if (mFeatures & RFT_BUMP_DOT3) sSetUpNormalizationMap();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSetDefaultState");
}

void CRender3DOpenGL::mfSet2DState() {
    gGL.glViewport(0, 0, mWidth, mHeight);
    gGL.glScissor(0, 0, mWidth, mHeight);
    gGL.glMatrixMode(GL_PROJECTION);
    gGL.glLoadIdentity();
    // Bottom and top are swapped to make y run downwards: at 640 by 480, (0, 0) is the upper left
    // corner and (640, 480) the lower right.
    gGL.glOrtho(0, mWidth, mHeight, 0, -kOrthoDepth, kOrthoDepth);
    gGL.glMatrixMode(GL_MODELVIEW);
    gGL.glLoadIdentity();
    mfState(GS_2D_BLENDED);
    mfSetCullFace(ECULL_None);
    gGL.glDisable(GL_CLIP_PLANE0);
    // Everything drawn in 2-D lands at the nearest depth. Drawing that needs real depth has to set
    // the range again.
    gGL.glDepthRange(0, 0);
    gGL.glColor4f(1, 1, 1, 1);
}
