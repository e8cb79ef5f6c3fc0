// The 2-D slots that only look something up and pass it on.

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "frontend/EffectorQuad.h"
#include "frontend/RenderList.h"
#include "frontend/TextureTable.h"
#include "lumra/Render3D.h"

// Tests the table's capacity, which is a wider question than whether an effector is there.
// EffectorForId answers that one.
static bool sIsEffectorId(int id) {
    return id >= 0 && id < EFFECTOR_TABLE_SIZE;
}

// A number without a texture draws nothing.
void CRender3D::mfDrawPicForNum(int texture, int x, int y, int w, int h, uint32_t state) try {
    if (STexPic* picture = TextureForNum(texture)) mfDrawPicForTex(picture, x, y, w, h, state);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawPicForNum");
}

void CRender3D::mfDrawPartialPicForNum(int texture, SRect* dst, SRect* src, const SColorF* color,
                                       uint32_t flags) try {
    if (STexPic* picture = TextureForNum(texture)) mfDrawPartialPicForTex(picture, dst, src, color, flags);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawPartialPicForNum");
}

// Returns 1 when a quad was added and 0 when there is no effector. The colour is read through the
// pointer, so it must not be null when an effector is given.
int CRender3D::mfDrawEf(SEffector* effector, int x, int y, int w, int h, const SColorF* color) try {
    if (!effector) return 0;
    AddEffectorQuad(*this, *effector, {x, y, w, h}, STexWindow(), *color);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawEf");
}

void CRender3D::mfDrawEfForName(const char* name, int x, int y, int w, int h, const SColorF* color) try {
    // The name is looked up on every call. Should the lookup give NULL, mfDrawEf draws nothing.
    mfDrawEf(mfEfForName(name, LIGHTMAP_NONE, EET_Screen, 0), x, y, w, h, color);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawEfForName");
}

// An id outside the table's capacity draws nothing, while one inside it without an effector draws
// the default effector.
void CRender3D::mfDrawEfForNum(int id, int x, int y, int w, int h, const SColorF* color) try {
    if (!sIsEffectorId(id)) return;
    SEffector* effector = EffectorForId(id);
    mfDrawEf(effector ? effector : gDefaultEffector, x, y, w, h, color);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawEfForNum");
}

void CRender3D::mfDrawPartialEfForName(const char* name, SRect* dst, SRect* src, const SColorF* color) try {
    mfDrawPartialEf(mfEfForName(name, LIGHTMAP_NONE, EET_Screen, 0), dst, src, color, 0, 0);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawPartialEfForName");
}

void CRender3D::mfDrawPartialEfForNum(int id, SRect* dst, SRect* src, const SColorF* color) try {
    if (sIsEffectorId(id)) mfDrawPartialEf(EffectorForId(id), dst, src, color, 0, 0);
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawPartialEfForNum");
}

// Fills the screen around the view with four strips that do not overlap. On an 800 x 600 screen
// with a view of 600 x 450 at (100, 75), the side strips are 100 wide and 600 high, at x = 0 and x
// = 700. The top and bottom strips are 600 wide and 75 high, at y = 0 and y = 525.
void CRender3D::mfDrawBorder() try {
    constexpr SColorF kWhite = {0.988235f, 0.988235f, 0.988235f, 1.0f};
    const SRect view = gFrameView.mRect;
    // A view that touches the left edge gets no border at all, not even above or below it.
    if (view.x == 0) return;

    const int texture = mfLoadPic(r_BorderTexture.mString, 0);
    const int right = view.x + view.width, bottom = view.y + view.height;
    // The side strips take the full height and so own the corners; the other two span only the
    // width of the view.
    const SRect strips[] = {{0, 0, view.x, mHeight},
                            {right, 0, mWidth - right, mHeight},
                            {view.x, 0, view.width, view.y},
                            {view.x, bottom, view.width, mHeight - bottom}};
    // A copy, because the drawing call takes pointers to rectangles that it could change, and the
    // table is const.
    for (SRect strip : strips) {
        // The same rectangle as source makes the texture repeat in screen pixels.
        SRect source = strip;
        mfDrawPartialPicForNum(texture, &strip, &source, &kWhite, 0);
    }
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawBorder");
}
