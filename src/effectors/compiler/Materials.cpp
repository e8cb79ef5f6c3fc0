// The declarations of system effectors: light styles and surface materials for the host, light materials
// for hardware lighting.

#include "effectors/compiler/Statements.h"
#include "lumra/LightMaterial.h"

namespace {

/// A named record that a system effector is filling.
template <class Record>
struct TDeclaration {
    SEffector& mEffector;
    // Borrowed, not copied, so the name must outlive the parsing of the block. It serves the
    // reports.
    const char* mName;
    // Handlers write straight into the host's or effector's record. There is no commit step, so
    // values read before an exception stay, and a field without a keyword keeps what it held.
    Record& mRecord;
};

// Light materials

using SSideBlock = TDeclaration<SLightMaterialSide>;
using SLightMaterialBlock = TDeclaration<SLightMaterial>;

// Has three placeholders, but callers pass two names: RequiredArgument puts the keyword in front.
constexpr const char* kMissingLightArgument =
    "missing %s argument for LightMaterial '%s' in LightMaterials Effector '%s'\n";

// One handler for all side values: the type of the member selects the Read overload, for colours
// as for the shininess.
template <auto Member>
void sSideValue(SSideBlock& block, const SStatement& s) {
    if (const char* text = RequiredArgument(s, kMissingLightArgument, block.mName, block.mEffector.mName))
        Read(text, block.mRecord.*Member);
}

constexpr TKeyword<SSideBlock> kSideKeywords[] = {
    {"Ambient", sSideValue<&SLightMaterialSide::mAmbient>},
    {"Specular", sSideValue<&SLightMaterialSide::mSpecular>},
    {"Diffuse", sSideValue<&SLightMaterialSide::mDiffuse>},
    {"Emission", sSideValue<&SLightMaterialSide::mEmission>},
    {"Shininess", sSideValue<&SLightMaterialSide::mShininess>},
};

template <ELightMaterialSide Side>
void sSideProperties(SLightMaterialBlock& block, const SStatement& s) {
    // These keywords expect a nested block, so the raw data is tested here instead of an argument.
    if (!s.data) {
        return Warn("missing %s properties for LightMaterial '%s' in LightMaterials Effector '%s'\n",
                    s.keyword, block.mName, block.mEffector.mName);
    }
    SLightMaterial& material = block.mRecord;
    // Both takes the back side too, since only ELS_Front selects mFront. The nested block is thus
    // read once, into mBack.
    SLightMaterialSide& side = Side == ELS_Front ? material.mFront : material.mBack;
    CEffector::mfCompileSideMaterial(&block.mEffector, block.mName, &side, s.data);
    // Copies the finished back side over the front. Front and Back values given before Both can
    // survive only in fields that the nested block leaves out, and there the front takes those of
    // the back.
    if (Side == ELS_Both) material.mFront = side;
}

void sLitSide(SLightMaterialBlock& block, const SStatement& s) {
    constexpr TNamedValue<ELightMaterialSide> kSides[] = {
        {"Front", ELS_Front}, {"Back", ELS_Back}, {"Both", ELS_Both}};
    ReadWord(RequiredArgument(s, kMissingLightArgument, block.mName, block.mEffector.mName), kSides,
             block.mRecord.eSide);
}

constexpr TKeyword<SLightMaterialBlock> kLightMaterialKeywords[] = {
    {"Front", sSideProperties<ELS_Front>},
    {"Back", sSideProperties<ELS_Back>},
    {"Both", sSideProperties<ELS_Both>},
    {"Side", sLitSide},
};

// Surface materials

using SMaterialBlock = TDeclaration<SMaterial>;

constexpr TNamedValue<EMaterialType> kMaterialTypes[] = {
    {"Stone", EMAT_Stone},     {"Glass", EMAT_Glass}, {"Wood", EMAT_Wood},     {"Water", EMAT_Water},
    {"HotLava", EMAT_HotLava}, {"Metal", EMAT_Metal}, {"Poison", EMAT_Poison}, {"Soft", EMAT_Soft},
    {"Sand", EMAT_Sand},       {"Mud", EMAT_Mud},
};

// Gives NULL, after a report that names the material, when the argument is missing.
const char* sMaterialArgument(const SMaterialBlock& block, const SStatement& s) {
    return RequiredArgument(s, "missing %s argument for material '%s' in Materials Effector '%s'\n",
                            block.mName, block.mEffector.mName);
}

void sMaterialType(SMaterialBlock& block, const SStatement& s) {
    const char* word = sMaterialArgument(block, s);
    if (!word || ReadWord(word, kMaterialTypes, block.mRecord.mType)) return;
    Warn("Unknown material type '%s' for material '%s' in Materials Effector '%s'\n", word, block.mName,
         block.mEffector.mName);
    // None also keeps mfCompileMaterial from raising a zero friction to 1, so a misspelt type
    // leaves the friction as it was read.
    block.mRecord.mType = EMAT_None;
}

void sFriction(SMaterialBlock& block, const SStatement& s) {
    Read(sMaterialArgument(block, s), block.mRecord.mFriction);
}

template <int SMaterial::*Handle>
void sSound(SMaterialBlock& block, const SStatement& s) {
    // The record keeps the handle and not the name. A missing argument leaves the old handle, and
    // the sound is registered as soon as the statement is read.
    if (const char* name = sMaterialArgument(block, s)) block.mRecord.*Handle = gfRegisterSound(name, 0);
}

constexpr TKeyword<SMaterialBlock> kMaterialKeywords[] = {
    {"Type", sMaterialType},
    {"Friction", sFriction},
    {"FootSound", sSound<&SMaterial::mFootSound>},
    {"RFootSound", sSound<&SMaterial::mRFootSound>},
    {"HitSound", sSound<&SMaterial::mHitSound>},
    {"ExplodeSound", sSound<&SMaterial::mExplodeSound>},
    {"AmbientSound", sSound<&SMaterial::mAmbientSound>},
};

// Light styles

struct SLightStyleBlock {
    // Const, since the handler needs only the effector's name for its report. The flag is set
    // before the block is made.
    const SEffector& mEffector;
    int mStyle;
};

void sValueString(SLightStyleBlock& block, const SStatement& s) {
    const char* pattern = RequiredArgument(s, "missing %s argument for LightStyle %i in Effector '%s'\n",
                                           block.mStyle, block.mEffector.mName);
    // The pattern goes straight to the host under the style's number, and nothing of it is kept in
    // the effector. Without an argument the style stays as it was.
    if (pattern) gfSetLightStyle(block.mStyle, pattern);
}

constexpr TKeyword<SLightStyleBlock> kLightStyleKeywords[] = {{"ValueString", sValueString}};

}  // namespace

void CEffector::mfCompileLightStyle(SEffector* ef, int style, char* text) try {
    // Set before parsing, so even a block without a ValueString marks the effector as a light
    // style.
    ef->mFlags |= EF_LIGHTSTYLE;
    SLightStyleBlock block = {*ef, style};
    ParseBlock(text, kLightStyleKeywords, block);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileLightStyle");
}

void CEffector::mfCompileDeclareLightMaterial(SEffector* ef, const char* name, char* text) try {
    // The name is there, so NULL means that the host had no memory for it.
    SLightMaterial* material = SLightMaterial::mfAdd(name);
    // Throwing sends this through the handler below, so the failure is reported and passed on
    // instead of being mistaken for an empty declaration.
    if (!material) ThrowMemoryRefused(sizeof(SLightMaterial), "new");
    ef->mLightMaterial = material;
    // The default has to be set before ParseBlock, so that a Side statement can override it.
    material->eSide = ELS_Both;
    SLightMaterialBlock block = {*ef, name, *material};
    ParseBlock(text, kLightMaterialKeywords, block);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileDeclareLightMaterial");
}

// Reads the nested block of a Front, Back or Both statement. It runs inside the ParseBlock call of
// mfCompileDeclareLightMaterial, so an exception here is reported at this level and again at the
// outer one.
void CEffector::mfCompileSideMaterial(SEffector* ef, const char* name, SLightMaterialSide* side,
                                      char* text) try {
    SSideBlock block = {*ef, name, *side};
    ParseBlock(text, kSideKeywords, block);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileSideMaterial");
}

bool CEffector::mfCompileMaterial(SEffector* ef, const char* name, char* text) try {
    SMaterial* material = gfGetMaterial(name, 0);
    // Without a record from the host the text is not parsed and the effector does not get
    // EF_MATERIALS.
    if (!material) return false;
    ef->mFlags |= EF_MATERIALS;
    SMaterialBlock block = {*ef, name, *material};
    ParseBlock(text, kMaterialKeywords, block);
    // Must follow the parsing, because Type and Friction may come in either order. A Metal
    // material without friction gets 1, and so does one with an explicit "Friction 0"; with type
    // None the zero stays.
    if (material->mType != EMAT_None && material->mFriction == 0) material->mFriction = 1;
    return true;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileMaterial");
}
