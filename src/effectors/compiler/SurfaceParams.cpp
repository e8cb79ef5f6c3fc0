// The LumraMap block: what the editor's level compiler needs to know of a surface.

#include "effectors/compiler/Statements.h"

namespace {

// Derives from SSurfParams so that ReadField and SetField can reach its members directly. The
// added name lets sWord say in a warning which effector it is compiling, and it is sliced off when
// the block is stored.
struct SSurfaceBlock : SSurfParams {
    const char* mEffectorName;
};

/// A content bit of everything that can be walked through.
constexpr uint32_t kNotSolid = 0x80000000;

// AlphaColor and ColorAlpha are the same filter, so both give 3.
constexpr TNamedValue<int> kLightFilterTypes[] = {
    {"Color", 1}, {"Alpha", 2}, {"AlphaColor", 3}, {"ColorAlpha", 3}};
constexpr TNamedValue<int> kLightFilterFuncs[] = {{"Modulate", 1}};

template <uint32_t SurfaceBits>
void sSurface(SSurfaceBlock& block, const SStatement&) {
    block.mSurfFlags |= SurfaceBits;
}

// Bits are OR-ed in, so keywords of one block add up in whatever order they stand. PlayerClip is
// the one row that gives surface bits as well.
template <uint32_t ContentBits, uint32_t SurfaceBits = 0>
void sContents(SSurfaceBlock& block, const SStatement&) {
    block.mContents |= ContentBits;
    block.mSurfFlags |= SurfaceBits;
}

template <auto Member>
void sText(SSurfaceBlock& block, const SStatement& s) {
    if (Argument(s)) CopyText(block.*Member, Argument(s));
}

// A missing argument is passed over silently. An unknown word is reported, and the member keeps
// its value because ReadWord leaves it alone.
template <int SSurfParams::*Member, const auto& Names>
void sWord(SSurfaceBlock& block, const SStatement& s) {
    if (Argument(s) && !ReadWord(Argument(s), Names, block.*Member))
        Warn("Unknown %s '%s' in Effector '%s'\n", s.keyword, Argument(s), block.mEffectorName);
}

// Trans and Structural leave kNotSolid out, unlike the other content rows. Fog, for example, sets
// 0x80000080.
constexpr TKeyword<SSurfaceBlock> kSurfaceKeywords[] = {
    {"LMRes", ReadField<&SSurfParams::mLMRes>},
    {"TransHole", sSurface<0x800000>},
    {"NoLightmap", sSurface<0x200000>},
    {"NoDraw", sSurface<0x80>},
    {"NoSolid", sContents<kNotSolid>},
    {"NoDamage", sSurface<0x1000000>},
    {"NoImpact", sSurface<0x200>},
    {"Hint", sSurface<0x100>},
    {"Fog", sContents<kNotSolid | 0x80>},
    {"Sky", sSurface<0x4>},
    {"AreaPortal", sContents<kNotSolid | 0x8000>},
    {"Trans", sContents<0x10000000>},
    {"Structural", sContents<0x800>},
    {"Water", sContents<kNotSolid | 0x20>},
    {"Slime", sContents<kNotSolid | 0x10>},
    {"Lava", sContents<kNotSolid | 0x8>},
    {"PlayerClip", sContents<kNotSolid | 0x10000, 0x2000000>},
    {"MonsterClip", sContents<kNotSolid | 0x20000>},
    {"Origin", sContents<kNotSolid | 0x1000000>},
    {"SurfLight", ReadField<&SSurfParams::mSurfLight>},
    {"SurfLStyle", ReadField<&SSurfParams::mSurfLStyle>},
    {"SurfColor", ReadField<&SSurfParams::mSurfColor>},
    {"SunParms", sText<&SSurfParams::mSunParms>},
    {"MapTexture", sText<&SSurfParams::mMapTexture>},
    {"NoSkyLight", SetField<&SSurfParams::mNoSkyLight, 1>},
    {"LFType", sWord<&SSurfParams::eLFType, kLightFilterTypes>},
    {"LFFunc", sWord<&SSurfParams::mLFFunc, kLightFilterFuncs>},
    {"LFScale", ReadField<&SSurfParams::mLFScale>},
    {"LFPerPixel", SetField<&SSurfParams::mLFPerPixel, 1>},
    {"LFNormalizedColor", SetField<&SSurfParams::mLFNormalizedColor, 1>},
};

}  // namespace

// Outside the editor nothing is parsed and mSurfParams stays as it was.
void CEffector::mfCompileLumraMap(SEffector* ef, char* text) try {
    if (!gEditorMode) return;
    SSurfaceBlock block = {{}, ef->mName};
    ParseBlock(text, kSurfaceKeywords, block);

    // Allocated after parsing, so an exception from the parser leaves mSurfParams untouched. If
    // the allocation gives NULL, the parsed values are dropped and the pointer stays NULL.
    ef->mSurfParams = static_cast<SSurfParams*>(gEffectorSystem.mfAllocShared(sizeof(SSurfParams), "new"));
    if (ef->mSurfParams) *ef->mSurfParams = block;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileLumraMap");
}
