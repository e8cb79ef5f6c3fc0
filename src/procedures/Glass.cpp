/*
 * Animates a picture seen through patterned glass. Loading reads the script through a keyword
 * table, then allocates the output image and drops whatever does not fit. Each advance moves the
 * pan and, when the offset has reached another whole texel or mRedraw is set, redraws mImage from
 * the picture in mSource, shifted sideways by the values of the glass texels.
 */
#include <cmath>
#include <utility>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "foundation/NamedValue.h"
#include "foundation/ScalarMath.h"
#include "lumra/GlassProcedure.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"
#include "procedures/ProcedureLimits.h"
#include "procedures/ProcedureScript.h"

// Scripts rely on this spelling of "Circullar".
static constexpr TNamedValue<int> kPanStyles[] = {{"Linear", EPS_Linear},
                                                  {"Circullar", EPS_Circullar},
                                                  {"Gestation", EPS_Gestation},
                                                  {"WavyX", EPS_WavyX},
                                                  {"WavyY", EPS_WavyY}};

// The first entry is what sChoose falls back to, so the order matters here and in the table above.
static constexpr TNamedValue<int> kTimeMethods[] = {{"FrameRate", EGT_FrameRate}, {"RealTime", EGT_RealTime}};

/// An unknown word is reported, and gives the first choice.
template <size_t N>
static int sChoose(const TNamedValue<int> (&choices)[N], const char* word, const char* unknown,
                   const CGlassProcedure& glass) {
    if (const TNamedValue<int>* choice = FindByName(choices, word)) return choice->value;
    gLog->mfMessage(LOG_WARNING, unknown, word, glass.mfTypeName(), glass.mName);
    return choices[0].value;
}

// GlassTexture is loaded while the script is still being read, so whether it fits is only settled
// in mfPostLoad.
static constexpr TProcKeyword<CGlassProcedure> kGlassKeywords[] = {
    {"USize", ReadUSize},
    {"VSize", ReadVSize},
    {"FrameRate", ReadFrameRate},
    {"GlassTexture",
     [](auto& glass, auto& a) { glass.mGlassTex = gRenderer->mfLoadProcTexture(a.text, 0, 0, 0); }},
    {"PanningStyle",
     [](auto& glass, auto& a) {
         glass.mPanStyle =
             sChoose(kPanStyles, a.text,
                     "unknown PanningStyle type (%s) in Procedure '%s' for Effector '%s'\n", glass);
     }},
    {"TimeMethod",
     [](auto& glass, auto& a) {
         glass.mTimeMethod =
             sChoose(kTimeMethods, a.text,
                     "unknown TimeMethod type (%s) in Procedure '%s' for Effector '%s'\n", glass);
     }},
    {"HorizPanSpeed", [](auto& glass, auto& a) { glass.mHorizPanSpeed = a.Byte(); }},
    {"VertPanSpeed", [](auto& glass, auto& a) { glass.mVertPanSpeed = a.Byte(); }},
    {"MoveGlass", [](auto& glass, auto& a) { glass.mMoveGlass = a.Int(); }},
    {"Frequency", [](auto& glass, auto& a) { glass.mFrequency = a.Byte(); }},
    {"Amplitude", [](auto& glass, auto& a) { glass.mAmplitude = a.Byte(); }},
};

// Only the output image belongs to the procedure; the glass texture came from the renderer and is
// not freed here.
CGlassProcedure::~CGlassProcedure() {
    MemFree(mImage);
}

void CGlassProcedure::mfLoad(char* script) try {
    ParseProcedureBlock(script, kGlassKeywords, *this, *this);
    mfPostLoad();
} catch (...) {
    ReportAndRethrow("CGlassProcedure::mfLoad");
}

void CGlassProcedure::mfPostLoad() try {
    CPaletteProcedure::mfPostLoad();
    mfAllocImage();
    if (mImage && mWidth > MAX_REFRACTED_WIDTH) {
        ReportBadSize(*this);
        // The member is cleared along with the free, so the destructor does not free the image
        // again and mfAdvance returns at once.
        MemFree(std::exchange(mImage, nullptr));
    }
    // The masks wrap coordinates by a bitwise and, which needs sides that are powers of two. With
    // a width of 256, 260 becomes 4 and -3 becomes 253.
    mWidthMask = mImage ? mWidth - 1 : 0;
    mHeightMask = mImage ? mHeight - 1 : 0;
    if (!IsLargeEnoughToAnimate(*this) || !mfFits(mGlassTex)) mGlassTex = nullptr;
    // Forces the first drawing even if the offset equals the last one remembered.
    mRedraw = 1;
} catch (...) {
    ReportAndRethrow("CGlassProcedure::mfPostLoad");
}

void CGlassProcedure::mfStep(float dt) {
    if (mTimeMethod == EGT_RealTime)
        mfAdvance(dt);
    else
        CPaletteProcedure::mfStep(dt);
}

void CGlassProcedure::mfFrame(int) {
    // Stands in for the elapsed time. At a script speed of 0 it moves the pan by 2 * 0.0083 * 128,
    // about 2.1 texels a frame.
    constexpr float kPanPerFrame = 0.0083f;
    mfAdvance(kPanPerFrame);
}

void CGlassProcedure::mfPan(float dt) {
    constexpr float kClockRate = 1200;
    constexpr double kSwayRate = 0.0012, kSlowerSwayRate = 0.0011;
    // Scripts are tuned to speeds that count from 128, so the pan never stops.
    constexpr int kSlowestSpeed = 128;

    mPanClock += dt * kClockRate;
    mPanX -= 2 * dt * float(mHorizPanSpeed + kSlowestSpeed);
    mPanY += 2 * dt * float(mVertPanSpeed + kSlowestSpeed);

    // Frequency and amplitude count from zero, so a script amplitude of 3 sways by up to 4 texels.
    const double time = (mFrequency + 1) * double(mPanClock);
    const double amplitude = mAmplitude + 1;
    const double sine = amplitude * std::sin(time * kSwayRate),
                 cosine = amplitude * std::cos(time * kSwayRate);
    double swayX = 0, swayY = 0;
    switch (mPanStyle) {
        case EPS_Circullar: swayX = sine, swayY = cosine; break;
        // The two axes run at slightly different rates, so the path drifts through changing
        // ellipses instead of staying a circle.
        case EPS_Gestation: swayX = sine, swayY = amplitude * std::cos(time * kSlowerSwayRate); break;
        case EPS_WavyX: swayX = sine / 2; break;
        case EPS_WavyY: swayY = cosine / 2; break;
    }
    // The sway is cut to whole texels and added to the offset only, not to mPanX, so it does not
    // build up from step to step.
    mOffsetX = mPanX + float(TruncToInt(swayX));
    mOffsetY = mPanY + float(TruncToInt(swayY));
}

void CGlassProcedure::mfAdvance(float dt) {
    if (!mImage || !mfFits(mGlassTex) || !mfFits(mSource)) return;
    mfPan(dt);

    const int x = TruncToInt(mOffsetX), y = TruncToInt(mOffsetY);
    // A slow pan often stays within a texel: going from 5.2 to 5.9 gives 5 both times, and the
    // image is left as it is.
    if (float(x) == mLastX && float(y) == mLastY && !mRedraw) return;
    mLastX = float(x);
    mLastY = float(y);
    mRedraw = 0;
    if (mMoveGlass)
        mfDrawPanGlass(x & mWidthMask, y & mHeightMask);
    else
        mfDrawPanImage(x & mWidthMask, y & mHeightMask);
}

// The glass stands still while the picture slides behind it. With a width of 256, a glass value of
// 10 at x = 250 and an offset of 3 read picture column 263 & 255 = 7.
void CGlassProcedure::mfDrawPanImage(int offsetX, int offsetY) {
    const int width = mWidth, mask = mWidthMask;
    for (int y = 0; y < mHeight; ++y) {
        const uint8_t* picture = mSource->Data + ((y + offsetY) & mHeightMask) * width;
        const uint8_t* glass = mGlassTex->Data + y * width;
        uint8_t* out = mImage + y * width;
        for (int x = 0; x < width; ++x) out[x] = picture[(glass[x] + x + offsetX) & mask];
    }
}

// Here the picture stays and the offset moves the glass lookup. With a width of 64, x = 60 and an
// offset of 10 read glass column 6; a value of 9 there leads to picture column 69 & 63 = 5.
void CGlassProcedure::mfDrawPanGlass(int offsetX, int offsetY) {
    const int width = mWidth, mask = mWidthMask;
    for (int y = 0; y < mHeight; ++y) {
        const uint8_t* picture = mSource->Data + y * width;
        const uint8_t* glass = mGlassTex->Data + ((y + offsetY) & mHeightMask) * width;
        uint8_t* out = mImage + y * width;
        for (int x = 0; x < width; ++x) out[x] = picture[(glass[(x + offsetX) & mask] + x) & mask];
    }
}

/// Where the editor's pointer was last, over any glass.
static float gGlassPointerX, gGlassPointerY;

void CGlassProcedure::mfEditAt(int buttons, float x, float y) {
    // Without EDIT_ADD the pan moves against the pointer: from 10 to 14 it drops by 4. With it
    // only the position is remembered, so the next move starts from there without a jump.
    if (!(buttons & EDIT_ADD)) {
        mOffsetX = mPanX += gGlassPointerX - x;
        mOffsetY = mPanY += gGlassPointerY - y;
    }
    gGlassPointerX = x;
    gGlassPointerY = y;
}
