// The top level of an effector's body.

#include <cstring>

#include "effectors/ProcedureLink.h"
#include "effectors/compiler/Statements.h"
#include "lumra/RendElement.h"

namespace {

/// An opaque layer hides all below it, and one that writes depth again wastes time.
void sCheckUpperLayer(const SEffector& ef, const SEfLayer& layer) {
    // Called for layers above the first, and not for bump effectors. It only warns; the layer is
    // kept as written.
    if (!layer.mfHasBlend()) Warn("Effector '%s' has opaque maps defined after layer 0!!!\n", ef.mName);
    if (layer.mState & GS_DEPTH_WRITE)
        Warn("Effector '%s' has depthmask enabled after layer 0!!!\n", ef.mName);
}

void sLayer(SEffector& ef, const SStatement& s) {
    const int index = ef.mLayers.Num();
    if (index == MAX_LAYERS) return Warn("too many layers in Effector '%s' (skipping)\n", ef.mName);

    char operation[128];
    FormatText(operation, "compiling layer %d of Effector '%s'", index, ef.mName);
    bool compiled = false;
    // The layer may have been added to the list before memory ran out. Whatever stands at `index`
    // or beyond is taken off, so the next Layer statement gets the same index again.
    if (!CatchRefusal(operation, [&] { compiled = CEffector::mfCompileLayer(&ef, index, s.data); })) {
        // The effector goes on without the layer; removing it asks the host for nothing.
        if (ef.mLayers.Num() > index) ef.mLayers.Remove(index, ef.mLayers.Num() - index);
        return;
    }
    if (!compiled) return ef.mLayers.Resize(index);
    if (index > 0 && !(ef.mFlags & EF_BUMP)) sCheckUpperLayer(ef, ef.mLayers(index));
}

void sSunFlares(SEffector& ef, const SStatement& s) {
    if (!s.name) return Warn("missing SunFlares name in Effector '%s' (skipping)!\n", ef.mName);
    CEffector::mfCompileSunFlares(&ef, s.name, s.data);
}

void sCurFlare(SEffector& ef, const SStatement& s) {
    const char* name = RequiredArgument(s, "missing %s name in Effector '%s' (skipping)!\n", ef.mName);
    if (!name) return;
    gCurFlare = CEffector::mfFindFlareSet(name);
    // Assigned before the check, so an unknown name leaves gCurFlare NULL instead of keeping the
    // set chosen by an earlier statement.
    if (!gCurFlare)
        return Warn("Can't find Global Flare '%s' in Effector '%s' (skipping)!\n", name, ef.mName);
    if (SEfEditInfo* info = CEffector::mfGetEditInfo(&ef)) info->mCurFlare = gCurFlare;
}

/// Without memory for all of it, the effector goes on without a client effect.
template <class Compile>
void sCompileClientEffect(SEffector& ef, Compile&& compile) {
    // The compile step can fail with a half-read element already hung on the effector. The
    // exchange clears the pointer before the element is deleted, so the effector never refers to a
    // deleted one.
    char operation[128];
    FormatText(operation, "compiling the client effect of Effector '%s'", ef.mName);
    if (!CatchRefusal(operation, compile) && ef.mClientEffect)
        std::exchange(ef.mClientEffect, nullptr)->mfDelete(kFreeMemory);
}

void sClientEffect(SEffector& ef, const SStatement& s) {
    if (ef.mClientEffect)
        return Warn("ClientEffect already defined in Effector '%s' (skipping)!\n", ef.mName);
    sCompileClientEffect(ef, [&] { CEffector::mfClEfCompile(&ef, s.data, s.name); });
}

// Unlike ClientEffect, this does not refuse when an effect exists. A Flare after a ClientEffect
// replaces it, while a ClientEffect after a successful Flare is skipped with a warning.
void sFlare(SEffector& ef, const SStatement& s) {
    sCompileClientEffect(ef, [&] { CEffector::mfClEfCompileFlareProp(&ef, s.data); });
}

void sOrient(SEffector& ef, const SStatement& s) {
    if (!s.name) return Warn("missing Orients number in Orient Effector (skipping)!\n");
    CEffector::mfCompileOrient(&ef, ParseInt(s.name), s.data);
    ef.mFlags |= EF_ORIENT;
}

/// The quoted name is "Class::Name".
void sTexProcedure(SEffector& ef, const SStatement& s) {
    // For "Fire::Torch" the first colon becomes a terminator, which leaves "Fire" as the class in
    // s.name and "Torch" as the name. "::Torch" is refused for its missing class; "Fire" and
    // "Fire::" are refused for their missing name.
    constexpr std::string_view kSeparator = "::";
    if (!s.name) return Warn("missing TexProcedure name in Procedures Effector (skipping)!\n");
    char* separator = std::strstr(s.name, kSeparator.data());
    if (!*s.name || separator == s.name)
        return Warn("unknown procedure class (%s) in Procedure Effector (skipping)!\n", s.name);

    const char* name = separator ? separator + kSeparator.size() : "";
    if (separator) *separator = '\0';
    if (!*name)
        return Warn("unknown procedure name for class (%s) in Procedure Effector (skipping)!\n", s.name);

    ef.mFlags |= EF_PROCEDURES;
    const int index = DeclareProcedure(s.name, name, s.data);
    // An unknown class gives -1 and is not listed, though EF_PROCEDURES is set by then. The
    // per-effector lists are filled in editor mode only.
    if (index >= 0 && gEditorMode && gEfProcLists) gEfProcLists[ef.mId].Add(index);
}

void sLightStyle(SEffector& ef, const SStatement& s) {
    if (!s.name) return Warn("missing LightStyle number in LightStyles Effector (skipping)!\n");
    CEffector::mfCompileLightStyle(&ef, ParseInt(s.name), s.data);
}

void sDeclareMaterial(SEffector& ef, const SStatement& s) {
    if (!s.name) return Warn("missing Material name in 'Materials' Effector (skipping)!\n");
    CEffector::mfCompileMaterial(&ef, s.name, s.data);
}

void sDeclareLightMaterial(SEffector& ef, const SStatement& s) {
    if (!*s.Name()) return Warn("missing DeclareLightMaterial name in Effector '%s' (skipping)!\n", ef.mName);
    CEffector::mfCompileDeclareLightMaterial(&ef, s.name, s.data);
}

// Adapts a compile function that needs only the block's text to the handler signature of the
// keyword table. The function is a template argument, so each one gets a handler of its own.
template <void (*Compile)(SEffector*, char*)>
void sBlock(SEffector& ef, const SStatement& s) {
    Compile(&ef, s.data);
}

constexpr TKeyword<SEffector> kBodyKeywords[] = {
    {"Params", sBlock<CEffector::mfCompileParams>},
    {"Flare", sFlare},
    {"SunFlares", sSunFlares},
    {"CurFlare", sCurFlare},
    {"Layer", sLayer},
    {"LumraMap", sBlock<CEffector::mfCompileLumraMap>},
    {"ClientEffect", sClientEffect},
    {"Orient", sOrient},
    {"TexProcedure", sTexProcedure},
    {"LightStyle", sLightStyle},
    {"DeclareMaterial", sDeclareMaterial},
    {"DeclareLightMaterial", sDeclareLightMaterial},
};

}  // namespace

// `text` is cut up while it is read. Sky and fog-only effectors count as scripted even with no
// layers; another effector whose layers were all dropped does not. The flag is set before
// mfFinalize runs, so finalizing already sees it.
SEffector* CEffector::mfCompile(SEffector* ef, char* text) try {
    ParseBlock(text, kBodyKeywords, *ef);
    if (ef->mLayers.Num() > 0 || (ef->mFlags & (EF_SKY | EF_FOGONLY))) ef->mFlags |= EF_SCRIPTED;
    mfFinalize(ef);
    return ef;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompile");
}
