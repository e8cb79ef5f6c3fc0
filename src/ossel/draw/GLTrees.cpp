// The bark and the leaves of trees, as display lists.

#include "engine_link/Guard.h"
#include "frontend/elements/tree/TreeParts.h"
#include "lumra/EffectorLayer.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/FenceRing.h"
#include "ossel/textures/GLBinding.h"

// Draws the bark as strips of kStripSize indices each. While a list is being compiled, the array
// calls run at once and glDrawElements copies the vertices into the list, so replaying it does not
// need the bark's arrays.
static void sEmit(const CREBranches& bark) {
    const int size = bark.mIndices.Num(), stride = CREBranches::kStripSize;
    // The report quotes the condition as the logs have always shown it.
    if (size == 0 || !CheckAssertion(size % stride == 0, "(size%stride)==0", __FILE__, __LINE__)) return;

    gFenceRing.mfSuspend();
    gGL.glTexCoordPointer(2, GL_FLOAT, 0, bark.mTexCoords.begin());
    gGL.glNormalPointer(GL_FLOAT, 0, bark.mNormals.begin());
    gGL.glVertexPointer(3, GL_FLOAT, 0, bark.mPositions.begin());
    gGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gGL.glEnableClientState(GL_NORMAL_ARRAY);
    if (gGL.glLockArraysEXT) gGL.glLockArraysEXT(0, bark.mPositions.Num());

    // The size check above keeps the last strip from reading past the end of the indices.
    for (int first = 0; first < size; first += stride)
        gGL.glDrawElements(GL_TRIANGLE_STRIP, stride, GL_UNSIGNED_INT, &bark.mIndices[first]);

    if (gGL.glUnlockArraysEXT) gGL.glUnlockArraysEXT();
    gGL.glDisableClientState(GL_NORMAL_ARRAY);
    gGL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

static void sEmit(const CRELeaves& leaves) {
    gGL.glBegin(GL_QUADS);
    for (int i = 0; i < leaves.mPositions.Num(); i++) {
        // One normal serves a whole leaf: with four vertices to a leaf, vertices 8 to 11 use
        // normal 2, which is set at vertex 8.
        if (i % CRELeaves::kLeafVerts == 0) gGL.glNormal3fv(&leaves.mNormals[i / CRELeaves::kLeafVerts].x);
        gGL.glTexCoord2fv(&leaves.mTexCoords[i].s);
        gGL.glColor3ubv(&leaves.mColors[i].r);
        gGL.glVertex3fv(&leaves.mPositions[i].x);
    }
    gGL.glEnd();
}

/// 0 without a context, or when it has no list left.
template <class Part>
static GLuint sCompileList(const Part& part) {
    const GLuint list = gRendererGL->mhGLRC ? gGL.glGenLists(1) : 0;
    if (!list) return 0;
    gGL.glNewList(list, GL_COMPILE);
    sEmit(part);
    gGL.glEndList();
    return list;
}

// Replays the list if there is one and `gl_PreBuildGeometry` is on, else sends the vertices
// directly. A part whose sCompileList returned 0 is therefore still drawn.
template <class Part>
static void sDraw(const Part& part, SEfLayer& layer) {
    if (!GL_BindLayerTexture(&layer.mStages[0], layer.mState, kCurrentUnit)) return;
    GL_SetTexEnv(TEXENV_MODULATE, 0);
    gRendererGL->mfState(layer.mState);
    if (part.mGeometry && gl_PreBuildGeometry.mInt)
        gGL.glCallList(GLuint(part.mGeometry));
    else
        sEmit(part);
    GL_EndLayerTexture(&layer.mStages[0], kCurrentUnit);
}

void CRETreePart::mfReleaseGeometry() {
    // The name is zeroed afterwards, or a second call could delete a list that has since been
    // given the same name.
    if (mGeometry) gGL.glDeleteLists(GLuint(mGeometry), 1);
    mGeometry = 0;
}

void CREBranches::mfBuildGeometry() {
    // The old list goes first, as mGeometry is about to be overwritten and its name would be lost.
    mfReleaseGeometry();
    mGeometry = sCompileList(*this);
}

void CRELeaves::mfBuildGeometry() {
    mfReleaseGeometry();
    mGeometry = sCompileList(*this);
}

void CREBranches::mfDraw(SEffector*, SEfLayer* layer) {
    sDraw(*this, *layer);
}

void CRELeaves::mfDraw(SEffector*, SEfLayer* layer) {
    sDraw(*this, *layer);
}
