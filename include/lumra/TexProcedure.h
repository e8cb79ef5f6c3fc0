#pragma once

#include "lumra/Abi.h"
#include "lumra/HostObject.h"

struct SEfStage;
struct STexPic;

enum EProcedureType : int {
    EPT_None,  ///< for lookups that must not create
    EPT_Unknown,
    EPT_WaterBase,
    EPT_Water,
    EPT_WaterPhong,
    EPT_Sparks,
    EPT_Glass,
};

enum EProcedureFlag : int {
    PF_ANIMATED = 0x1,
    PF_CHANGED = 0x4,   ///< the image differs from what was last uploaded
    PF_PALETTED = 0x8,  ///< the image holds palette indices
};

/// A texture that is computed anew as time passes. The host's editor calls the slots by position.
class CTexProcedure : public CHostObject {
public:
    /// Turns elapsed seconds into frames.
    virtual void mfStep(float dt);
    /// Reads the body of a TexProcedure block, in place.
    virtual void mfLoad(char* /*script*/) {}
    /// Takes the procedure off the list and deletes it.
    virtual void mfRelease();
    /// Writes "<type>::<name>", at most 76 bytes.
    virtual void mfGetName(char* out);
    virtual void* mfDelete(unsigned flags);
    /// Takes EProcedureClear flags.
    virtual void mfClear(int /*flags*/) {}
    virtual void mfReserved1(int, int) {}
    /// Computes one frame; 1 redraws everything.
    virtual void mfFrame(int /*full*/) {}
    /// Editor pointer actions at a texel, with EEditButton bits.
    virtual void mfEditAt(int /*buttons*/, float /*x*/, float /*y*/) {}
    virtual void mfEditPoint(int /*buttons*/, float /*x*/, float /*y*/) {}
    virtual void mfUpdate(double time, int force);
    virtual void mfPostLoad();
    virtual void mfUpload(int bindArg);

    // The plug-in's own.

    static CTexProcedure* mfAlloc(int type);
    /// The procedure of that name, in any case and of any class; else a new one of `type`, or NULL.
    static CTexProcedure* mfForName(const char* name, int type);
    /// mfForName for a class word of a script; NULL for an unknown word.
    static CTexProcedure* mfCreate(const char* typeName, const char* name);
    /// Deletes every procedure, and takes it out of the effectors that outlive it.
    static void mfClearAll();
    /// Forgets the bound textures, which are about to be freed.
    static void mfResetTextures();
    /// The list of procedures, as the host's editor reads it.
    static void* mfGetList();

    /// Steps the procedure to `time`, and leaves the stage's texture up to date and bound.
    void mfSetTexture(double time, SEfStage* stage, int bindArg);

    const char* mfTypeName() const;
    /// Both sides are powers of two, and the image fits the conversion buffer. Otherwise nothing is computed.
    bool mfHasValidSize() const;
    /// Whether the texture has an index image and a palette, and is of the procedure's size. This can change
    /// at any time; while it does not hold for the bound texture, that is bound as it is.
    bool mfFits(const STexPic* texture) const;

    int mIndex = 0;
    int mType = EPT_Unknown;
    char mName[64] = {};
    int mFlags = PF_PALETTED;
    int mBindOnly = 0;  ///< nonzero: the image is never uploaded
    float mFrameRate = 0;
    float mAccumulator = 0;  ///< seconds not yet turned into frames
    float mLastTime = 0;
    uint8_t mWidthShift = 0;
    uint8_t mHeightShift = 0;
    int mWidth = 0;
    int mHeight = 0;
    STexPic* mSource = nullptr;  ///< the texture last bound
    uint8_t* mImage = nullptr;
};
LUMRA_PIN_SIZE(CTexProcedure, 116);
LUMRA_PIN_OFFSET(CTexProcedure, mImage, 112);

/// Base of the animated procedures.
class CPaletteProcedure : public CTexProcedure {
public:
    virtual void mfReserved2() {}
    /// Writes one cell of the procedure's state; a cell that does not exist is ignored.
    virtual void mfSetPixel(int /*x*/, int /*y*/, float /*value*/) {}

    uint32_t mFrameCounter = 0;
    uint8_t mPhaseStep = 0;  ///< with mPhaseClock, staggers the pulsing sparks that the editor adds
    uint8_t mPhaseClock = 0;

protected:
    CPaletteProcedure();

    /// Replaces the image with a black one; without a valid size, with none.
    void mfAllocImage();
};
LUMRA_PIN_SIZE(CPaletteProcedure, 124);

/// Bits of the `buttons` of the editor operations.
enum EEditButton : int { EDIT_ADD = 0x1, EDIT_REMOVE = 0x2 };

/// Flags of CTexProcedure::mfClear.
enum EProcedureClear : int { PROC_CLEAR_EMITTERS = 0x1, PROC_CLEAR_IMAGE = 0x2 };
