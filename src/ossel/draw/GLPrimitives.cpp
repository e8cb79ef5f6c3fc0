/*
 * Draws the batch's triangles from vertex arrays, as strips or in immediate mode, as
 * `gl_Primitives` says. GL_PointColors and GL_PointCoords hand GL its array pointers and also keep
 * them, because sEmitVertex has to fetch colours and coordinates itself. GL_LockPositions comes
 * before the draws and GL_UnlockPositions after them.
 */
#include "ossel/draw/GLPrimitives.h"

#include "ossel/GLVariables.h"
#include "ossel/device/GLEntries.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/TriangleStrips.h"

namespace {

/// The values of `gl_Primitives`. Any other draws nothing.
enum EPrimitiveMode : int {
    PRIM_FASTEST,  ///< PRIM_ELEMENTS with compiled vertex arrays, else PRIM_ARRAY_STRIPS
    PRIM_ARRAY_STRIPS,
    PRIM_ELEMENTS,
    PRIM_IMMEDIATE_STRIPS,
};

}  // namespace

static const SColor8* sColors;
static const STexCoord* sCoords[2];

void GL_PointColors(const SColor8* colors) {
    sColors = colors;
    if (colors) gGL.glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
}

void GL_PointCoords(const STexCoord* coords) {
    sCoords[GL_CurrentTMU()] = coords;
    if (coords) gGL.glTexCoordPointer(2, GL_FLOAT, 0, coords);
}

// GL_EnableTMU must come first: it makes unit 1 current, and the two calls after it act on the
// current unit. Without multitexture it returns at once, and `coords` would then replace the array
// of unit 0.
void GL_EnableSecondUnit(const STexCoord* coords) {
    GL_EnableTMU(true);
    gGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GL_PointCoords(coords);
}

void GL_LockPositions() {
    gGL.glVertexPointer(3, GL_FLOAT, sizeof(SRBVector), gRB.mVerts);
    if (gGL.glLockArraysEXT) gGL.glLockArraysEXT(0, gRB.mNumVerts);
}

void GL_UnlockPositions() {
    if (gGL.glUnlockArraysEXT) gGL.glUnlockArraysEXT();
}

static void sEmitArrayElement(RBIndex index) {
    gGL.glArrayElement(GLint(index));
}

static void sEmitVertex(RBIndex index) {
    if (sColors) gGL.glColor4ubv(&sColors[index].r);
    // A current unit other than 0 stands for two textures, so both coordinate arrays must be set
    // by then.
    if (GL_CurrentTMU() != 0) {
        gGL.glMultiTexCoord2fARB(GL_TEXTURE0_ARB, sCoords[0][index].s, sCoords[0][index].t);
        gGL.glMultiTexCoord2fARB(GL_TEXTURE1_ARB, sCoords[1][index].s, sCoords[1][index].t);
    } else if (sCoords[0]) {
        gGL.glTexCoord2fv(&sCoords[0][index].s);
    }
    // glVertex sends the vertex with the colour and coordinates current at that moment, so it
    // comes last.
    gGL.glVertex3fv(&gRB.mVerts[index].v.x);
}

static void sDrawTriStrips(std::span<const RBIndex> indices, void (*emit)(RBIndex)) {
    ForEachStrip(
        indices, [] { gGL.glBegin(GL_TRIANGLE_STRIP); }, emit, [] { gGL.glEnd(); });
}

void GL_DrawTriangles(std::span<const RBIndex> indices) {
    int mode = gl_Primitives.mInt;
    if (mode == PRIM_FASTEST) mode = gGL.glLockArraysEXT ? PRIM_ELEMENTS : PRIM_ARRAY_STRIPS;

    switch (mode) {
        case PRIM_ARRAY_STRIPS: sDrawTriStrips(indices, sEmitArrayElement); break;
        case PRIM_IMMEDIATE_STRIPS: sDrawTriStrips(indices, sEmitVertex); break;
        case PRIM_ELEMENTS:
            gGL.glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
            break;
        default: break;
    }
}

// Does not look at `gl_Primitives`: the commands are strips and fans already, with 16-bit indices.
void GL_DrawCommands() {
    ForEachCommand([](ECommandShape shape, std::span<const uint16_t> indices) {
        gGL.glDrawElements(shape == ECommandShape::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN,
                           GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    });
}
