// The pages of `scr_printrenderstatus`.

#include "frontend/StatusPage.h"

#include <cstring>
#include <tuple>

#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "foundation/Text.h"
#include "frontend/FrameStats.h"
#include "frontend/elements/ClientPoly.h"
#include "frontend/elements/Curve.h"
#include "frontend/elements/ParticleSpray.h"
#include "frontend/elements/PolyBlend.h"
#include "frontend/elements/PolyMesh.h"
#include "frontend/elements/TriMesh.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"

/// The values of `scr_printrenderstatus`; any other gives the general page.
enum EStatusPage {
    // The numbers run on from 2 up to 9 for the textures. They are what a user types, so a page
    // inserted in the middle would renumber those after it.
    kPageFaces = 2,
    kPageCurves,
    kPageModels,
    kPageClientPolys,
    kPageBlends,
    kPageParticles,
    kPageTriMeshes,
    kPageTextures,
};

static constexpr int kLeftMargin = 4;
static constexpr int kBottomMargin = 8;

// The position is not an argument: it comes from *gTextX and *gTextY, which callers set
// beforehand.
static void sWriteUpwards(const char* line) {
    constexpr int kStatusFlags = 0x1 | TEXT_UPWARDS;
    gRenderer->mfWriteText(line, kStatusFlags, -1, 1);
}

void PrintStatusLine(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    FormatTextV(line, format, arguments);
    va_end(arguments);

    // The line's own glyphs must not count towards the figures that are still to be printed.
    CRender3D& renderer = *gRenderer;
    // The tie holds references, so assigning to it later writes straight into the counters.
    auto counters = std::tie(gFrameStats, renderer.mNumRendEffectors, renderer.mNumRendVerts,
                             renderer.mNumRendIndices, renderer.mNumRendPassIndices);
    // The type is spelled out to copy the values. With auto this would be a second tuple of
    // references, and restoring from it would change nothing.
    const std::tuple<SFrameStats, int, int, int, int> before = counters;
    *gTextX = kLeftMargin;
    sWriteUpwards(line);
    counters = before;
}

// Reads the clock on every tenth call and returns the mean of the last ten frames in between, so
// it must be called once per frame. Readings 0.2 s apart give 0.02 s, which is printed as 50 fps.
double CRender3D::mfMeasureFrameTime() {
    constexpr int kFramesPerReading = 10;
    if (--mFpsCountdown <= 0) {
        const double now = double(ReadTicks()) * gSecondsPerTick;
        // A negative last reading means there is none yet. If the clock has not moved, the former
        // frame time stays, since a zero would suppress the whole page.
        if (mFpsLastReading >= 0 && now != mFpsLastReading)
            mFrameTime = (now - mFpsLastReading) / kFramesPerReading;
        mFpsLastReading = now;
        mFpsCountdown = kFramesPerReading;
    }
    return mFrameTime;
}

void CRender3D::mfPrintGeneralStatus() {
    PrintStatusLine("Render Elements: %i\n", mNumRendElements);
    PrintStatusLine("Render Effectors: %i\n", mNumRendEffectors);
    PrintStatusLine("Render vertexes: %i\n", mNumRendVerts);
    // Three indices make a triangle.
    PrintStatusLine("Render triangles: %i\n", mNumRendIndices / 3);
    PrintStatusLine("Render triangles by pass: %i\n", mNumRendPassIndices / 3);
    if (gRB.mFenceRingSize > 0) {
        PrintStatusLine("Num non finished fences: %i\n", mNumPendingFences);
        PrintStatusLine("Num fences: %i\n", mNumFences);
    }
    // The mean number of times a screen pixel was drawn: 1,200,000 pixels at 800 x 600 give 2.50.
    if (r_MeasureOverdraw.mInt)
        PrintStatusLine("Overdraw: %.2f\n", double(mNumOverdrawPixels) / (mWidth * mHeight));
    // The heading comes last because lines are written from the bottom up.
    PrintStatusLine("\nGeneral status info:\n");
}

// Prints nothing unless there is a surface that has an effector. A material is optional, and its
// absence is printed as NULL.
static void sPrintHitSurface() {
    const SWorldTexInfo* surface = *gHitSurface;
    if (!surface || !surface->mEffector) return;
    if (const SMaterial* material = surface->mEffector->mMaterial)
        PrintStatusLine("Hit Effector: %s,     Material: %s\n\n", surface->mName, material->mName);
    else
        PrintStatusLine("Hit Effector: %s,     Material: NULL\n\n", surface->mName);
}

static void sPrintEyeLeaf() {
    if (!gWorld) return;
    // The distance from the first leaf is the leaf's index, which holds because the leaves lie in
    // one array.
    PrintStatusLine("Leaf Occlude: %d\n",
                    int(gWorld->mfPointInLeaf(gFrameView.mOrigin) - &gWorld->mLeafs[0]));
}

void CRender3D::mfPrintRenderStatus() try {
    // The lookup is repeated on each call until the variable exists, and its pointer is then kept.
    if (!mStatusVariable) mStatusVariable = gfFindVariable("scr_printrenderstatus");
    if (!mStatusVariable) return;
    const double frameTime = mfMeasureFrameTime();
    // No reading is complete yet, and the fps line below would divide by zero.
    if (frameTime == 0) return;

    mfSetFont(0);
    *gTextY = mHeight - kBottomMargin;
    PrintStatusLine("Game fps: %f\n", 1 / frameTime);

    switch (mStatusVariable->mInt) {
        case kPageFaces: CREPolyMesh::mfPrintStatus(); break;
        case kPageCurves: CRECurve::mfPrintStatus(); break;
        case kPageModels: CModel::mfPrintStatus(); break;
        case kPageClientPolys: CREClientPoly::mfPrintStatus(); break;
        case kPageBlends: CREPolyBlend::mfPrintStatus(); break;
        case kPageParticles: CREParticleSpray::mfPrintStatus(); break;
        case kPageTriMeshes: CRETriMesh::mfPrintStatus(); break;
        case kPageTextures: mfPrintTexStats(); break;
        default: mfPrintGeneralStatus();
    }
    // Written after the chosen page, so these two lines stand above its heading, whichever page it
    // is.
    sPrintHitSurface();
    sPrintEyeLeaf();
} catch (...) {
    ReportAndRethrow("CRender3D::mfPrintRenderStatus");
}

// Writes at the bottom right, with a negative value shown as 0. "echo reply: 50  " has 16
// characters, so it starts 128 pixels from the right edge.
void CRender3D::mfPrintEchoReply(int value) try {
    constexpr int kCharacterWidth = 8;
    // The longest text, with a value of ten digits, takes 25 characters including the terminator.
    char text[32];
    FormatText(text, "echo reply: %lu  ", static_cast<unsigned long>(value < 0 ? 0 : value));

    mfSetFont(0);
    *gTextX = mWidth - kCharacterWidth * int(std::strlen(text));
    *gTextY = mHeight - kBottomMargin;
    sWriteUpwards(text);
} catch (...) {
    ReportAndRethrow("CRender3D::mfPrintEchoReply");
}
