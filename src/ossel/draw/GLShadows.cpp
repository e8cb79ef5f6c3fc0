// Stencil shadows: each caster's volume is counted, and one overlay darkens what is marked in the end.

#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "lumra/Effector.h"
#include "lumra/RenderObject.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/device/StencilProbe.h"
#include "ossel/draw/GLPasses.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/passes/ShadowVolume.h"

constexpr float kShadowLength = 512;
constexpr GLuint kAllStencilBits = 0xFF;
/// This many sides are enough to tell a stencil buffer that is done in software.
constexpr int kProbeSides = 5;

static CSilhouette sSilhouette;

static void sDrawVolumeSides(const Vec3& extrusion) {
    const bool probing = gStencilProbe & PROBE_REQUESTED;
    int sides = 0;
    const auto isProbeDone = [&] { return probing && sides >= kProbeSides; };

    gGL.glBegin(GL_QUADS);
    for (int from = 0; from < sSilhouette.mfNumVerts() && !isProbeDone(); from++) {
        sSilhouette.mfForEachEdgeFrom(from, [&](int to) {
            const Vec3 &start = gRB.mVerts[from].v, &end = gRB.mVerts[to].v;
            for (const Vec3& corner : {start, start + extrusion, end + extrusion, end})
                gGL.glVertex3fv(&corner.x);
            sides++;
        });
    }
    gGL.glEnd();

    if (!isProbeDone()) return;
    gStencilProbeStart = ReadTicks() * gSecondsPerTick;
    gStencilProbe |= PROBE_RUNNING;
}

static void sCountSides(int cull, GLenum operation, const Vec3& extrusion) {
    gRendererGL->mfSetCullFace(cull);
    gGL.glStencilOp(GL_KEEP, GL_KEEP, operation);
    sDrawVolumeSides(extrusion);
}

void GL_RenderStencilShadows() {
    if (!ShadowsAreOn() || (gStencilProbe & PROBE_RUNNING) || !gCurObject) return;
    gShadowFrame = gFrameCount;

    const Vec3& toLight = gCurObject->mLocalLightDir;
    sSilhouette.mfBuild({gRB.mVerts, size_t(gRB.mNumVerts)}, BatchIndices(), toLight);

    gRendererGL->mfState(GS_SRC_ONE | GS_DST_ZERO);
    gGL.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gGL.glEnable(GL_STENCIL_TEST);
    gGL.glStencilFunc(GL_ALWAYS, 1, kAllStencilBits);
    sCountSides(ECULL_Back, GL_INCR, toLight * -kShadowLength);
    sCountSides(ECULL_Front, GL_DECR, toLight * -kShadowLength);
    // Or whatever is drawn next would go on counting down, and cut holes into the shadow.
    gGL.glDisable(GL_STENCIL_TEST);
    gGL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GL_DrawShadowOverlay() {
    if (!FrameHasShadows()) return;
    gGL.glEnable(GL_STENCIL_TEST);
    gGL.glStencilFunc(GL_NOTEQUAL, 0, kAllStencilBits);
    // The marks are used up: those of a portal's view must not darken the view around it.
    gGL.glStencilOp(GL_KEEP, GL_ZERO, GL_ZERO);
    gGL.glDisable(GL_CLIP_PLANE0);
    DrawShadowShade();
    gGL.glDisable(GL_STENCIL_TEST);
}
