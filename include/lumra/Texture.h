#pragma once

#include "lumra/MathTypes.h"

inline constexpr int MAX_TEXTURES = 4096;

enum ETextureFlag : uint32_t {
    TF_LINEAR = 0x1,  ///< linear filter without mips, whatever the filter setting
    TF_NOMIPS = 0x2,
    TF_ALPHA = 0x4,
    TF_TRUECOLOR = 0x8,  ///< four full components, no mips
    TF_LIGHTMAP = 0x1000,
    TF_PROCEDURAL = 0x2000,
    TF_PERMANENT = 0x4000,  ///< also carried by the stand-in that a missing texture yields
    TF_KEEP = 0x8000,       ///< Dravik: survives when the textures are freed
    TF_AUTOPROC = 0x10000,  ///< a bump map that a procedure will fill; the texels given are not read
    TF_NOT_LOADED = 0x20000,
    TF_NOGAMMA = 0x40000,
    TF_SKY = 0x80000,
    TF_CLAMP = 0x100000,
    TF_DETAIL = 0x200000,  ///< named by a script's Detail keyword
    TF_DXT1 = 0x400000,
    TF_DXT3 = 0x800000,
    TF_DXT5 = 0x1000000,
    TF_PALETTED = 0x2000000,
    TF_FULL_SIZE = 0x4000000,
    TF_HEIGHT_ALPHA = 0x8000000,  ///< this and the next four pick the channel of a bump map's height
    TF_HEIGHT_GREEN = 0x10000000,
    TF_HEIGHT_RED = 0x20000000,
    TF_HEIGHT_BLUE = 0x40000000,
    TF_HEIGHT_INTENSITY = 0x80000000,
};

enum ETextureType : int {
    ETT_Base = 0,
    ETT_Fog = 0x65,
    ETT_Bump = 160,
    ETT_Env = 176,
};

enum ETextureFormat : int {
    ETF_Paletted = 0,
    ETF_RGB = 2,
    ETF_RGBA = 3,
    ETF_DXT1 = 8,
    ETF_DXT3 = 9,
    ETF_DXT5 = 10,
};

/// The head of a texture record; a back end may derive its own. Records are reused, never freed.
struct STexPic {
    int mInUse;
    int mSlot;
    char mShortName[48];  ///< last component of the name
    char mSource[16];     ///< pack file or image group
    uint32_t mFlags;      ///< ETextureFlag
    int mType;            ///< ETextureType
    char mName[64];       ///< without extension; the key of every lookup, in any case
    int mWidth;           ///< as uploaded
    int mHeight;
    int mSrcWidth;
    int mSrcHeight;
    Vec3 mAvgColor;
    int mFormat;  ///< ETextureFormat
    int mBind;    ///< the back end's name for the texture
    int mLightmapNum;
    STexPic* mNextInSequence;
    uint32_t mReserved[2];
    SColor8* mPalette;  ///< 256 entries
    uint8_t* Data;      ///< index image, kept for procedural textures
    int mPaletteAlpha;
    SColor8* mMipPalette;      ///< palette copy for paletted mips
    uint8_t* mInversePalette;  ///< 32 x 32 x 32, byte 0 in the low bits
    uint8_t* mAlphaPlane;
};
LUMRA_PIN_SIZE(STexPic, 220);
