#pragma once

#include "lumra/TexProcedure.h"

enum EPanStyle : int { EPS_Linear, EPS_Circullar, EPS_Gestation, EPS_WavyX, EPS_WavyY };

enum EGlassTime : int { EGT_FrameRate, EGT_RealTime };

/// The texture seen through rippled glass: each texel is shifted sideways by a second texture's value.
class CGlassProcedure : public CPaletteProcedure {
public:
    ~CGlassProcedure();

    void mfStep(float dt) override;
    void mfLoad(char* script) override;
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFrame(int full) override;
    /// Without EDIT_ADD, drags the pan along with the pointer.
    void mfEditAt(int buttons, float x, float y) override;
    void mfPostLoad() override;
    virtual void mfReserved3(int, int, float) {}

    int mWidthMask = 0;
    int mHeightMask = 0;
    STexPic* mGlassTex = nullptr;
    int mPanStyle = EPS_Linear;
    int mTimeMethod = EGT_FrameRate;
    uint8_t mHorizPanSpeed = 0;
    uint8_t mVertPanSpeed = 0;
    uint8_t mFrequency = 0;
    uint8_t mAmplitude = 0;
    int mMoveGlass = 0;  ///< nonzero: the glass pans over a still picture, not the picture under still glass
    float mPanClock = 0;
    float mPanX = 0, mPanY = 0;
    float mOffsetX = 0, mOffsetY = 0;  ///< the pan, with the style's sway
    float mLastX = -1, mLastY = -1;    ///< the whole-texel offset last drawn
    int mRedraw = 1;

private:
    void mfAdvance(float dt);
    void mfPan(float dt);
    void mfDrawPanImage(int offsetX, int offsetY);
    void mfDrawPanGlass(int offsetX, int offsetY);
};
LUMRA_PIN_OFFSET(CGlassProcedure, mGlassTex, 132);
