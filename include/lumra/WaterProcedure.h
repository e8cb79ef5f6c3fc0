#pragma once

// Water: drops excite a height field, waves spread over it, and its slopes bend or light the texture.

#include "lumra/TexProcedure.h"

enum EDropKind : int {
    EDK_FixedDepth,
    EDK_PhaseSpot,
    EDK_ShallowSpot,
    EDK_HalfAmpl,
    EDK_RandomMover,
    EDK_FixedRandomSpot,
    EDK_Whirly,
    EDK_HorizontalLine,
    EDK_VerticalLine,
    EDK_DiagonalLine1,
    EDK_DiagonalLine2,
    EDK_HorizontalOsc,
    EDK_VerticalOsc,
    EDK_DiagonalOsc1,
    EDK_DiagonalOsc2,
    EDK_RainDrops,
    EDK_AreaClamp,
    EDK_LeakyTap,
    EDK_DrippyTap,
    EDK_ReverseWhirly,  ///< only the editor makes these
};

struct SWaterDrop {
    int mKind;  ///< EDropKind
    uint8_t mDepth;
    uint8_t mX, mY;   ///< in cells of two texels
    uint16_t mPhase;  ///< 8.8 fixed point; 256 is a whole period
    uint16_t mSpeed;  ///< added to the phase each frame
    uint8_t mSizeX, mSizeY;
};
static_assert(sizeof(SWaterDrop) == 16);

/// The drop that the editor operations add. The host writes it.
struct SWaterBrush {
    int mKind;
    uint8_t mSpeed, mPhase, mLineSize, mSizeX, mSizeY, mDepth;
};

inline constexpr int MAX_WATER_DROPS = 256;

/// On its own it computes nothing.
class CWaterBaseProcedure : public CPaletteProcedure {
public:
    CWaterBaseProcedure();
    ~CWaterBaseProcedure();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    /// Water stays in the list.
    void mfRelease() override {}
    void mfClear(int flags) override;
    /// Adds a drop only when the pointer has moved, and never a line or an area.
    void mfEditAt(int buttons, float x, float y) override;
    void mfPostLoad() override;
    /// `x` counts through the first grid's row and on through the second's.
    void mfSetPixel(int x, int y, float value) override;
    /// Adds a drop on every call.
    virtual void mfEditDrops(int buttons, float x, float y);

    /// False, after a report, for an unknown kind.
    bool mfCompileDrop(const char* kind, char* parameters, SWaterDrop* drop);
    /// Ignores a drop outside the grid, or one too many.
    void mfAppendDrop(const SWaterDrop& drop);

    int mWidthMask = 0;
    int mHeightMask = 0;
    SWaterBrush mBrush = {};
    uint8_t mWaveAmplitude = 0;
    int mNumDrops = 0;
    SWaterDrop mDrops[MAX_WATER_DROPS] = {};
    /// Two grids of half the width and height, half a cell apart; each row holds a row of both.
    uint8_t* mField = nullptr;
    uint8_t mResponse[1024] = {};  ///< from a slope, with 512 for flat, to a byte of the image
    uint8_t mClamp[1536] = {};
    uint8_t mParity = 0;  ///< the grids take turns

protected:
    void mfAllocImages(bool refracts);
    /// Unless `full`: applies the drops and runs one wave step. Then refracts, if there is a slope image.
    void mfSimulate(int full);

private:
    void mfApplyDrops();
    void mfRefract();
    void mfAddBrushDrop(int x, int y);

    /// With refraction the slopes are kept apart from the image, so that it can be redrawn from them.
    uint8_t* mSlopes = nullptr;
};
LUMRA_PIN_OFFSET(CWaterBaseProcedure, mBrush, 132);
LUMRA_PIN_OFFSET(CWaterBaseProcedure, mWaveAmplitude, 144);
LUMRA_PIN_OFFSET(CWaterBaseProcedure, mDrops, 152);

/// Shifts the texture's own texels sideways by the slope.
class CWaterProcedure : public CWaterBaseProcedure {
public:
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoad(char* script) override;
    void mfFrame(int full) override;
    void mfPostLoad() override;

    int mBuiltAmplitude = -1;  ///< of the response table
};

/// Brightens the texture where the surface faces a light.
class CWaterPhongProcedure : public CWaterBaseProcedure {
public:
    CWaterPhongProcedure() { mFlags &= ~PF_PALETTED; }

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoad(char* script) override;
    void mfFrame(int full) override;
    void mfPostLoad() override;
    void mfUpload(int bindArg) override;

    /// Nonzero: the brightness shifts texels, as in CWaterProcedure, and lights nothing.
    int mRefraction = 0;
    uint8_t mLight = 0;  ///< angles, where 255 is half a turn
    uint8_t mAngle = 0;
    uint8_t mPhongRange = 0;
    uint8_t mPhongSize = 0;
};
