// What the sky shows beside its box and clouds: lightning, and the flares of the sun.

#include <algorithm>

#include "effectors/TextureRequests.h"
#include "effectors/compiler/Statements.h"
#include "engine_link/Memory.h"

namespace {

// Reads two kinds of sky effect. Lightning goes into the one record in gEffectorSystem: defaults
// first, then the statements, then a copy for the edit info. Flares go into named sets listed in
// gFlareSets: sEmptyFlareSet finds or adds the set, mfCompileFlare reads each flare into a local
// array, and the result is copied to memory that the set owns. If a later step fails, the set
// stays listed without flares.
void sLightningMap(SEffector& ef, const SStatement& s) {
    const char* name = RequiredArgument(s, "missing %s name in Lightning stage (Effector: '%s')\n", ef.mName);
    if (!name) return;
    // Only a Map sets the flag, so a block without one changes the shared ranges but doesn't mark
    // the effector.
    ef.mFlags |= EF_LIGHTNING;
    CopyText(gEffectorSystem.mLightning.mMap, name);
}

template <SRange SLightning::*Member>
void sLightningRange(SEffector& ef, const SStatement& s) {
    Read(RequiredArgument(s, "missing %s parms in Lightning stage (Effector: '%s')\n", ef.mName),
         gEffectorSystem.mLightning.*Member);
}

constexpr TKeyword<SEffector> kLightningKeywords[] = {
    {"Map", sLightningMap},
    {"Distance", sLightningRange<&SLightning::mDistance>},
    {"Delay", sLightningRange<&SLightning::mDelay>},
    {"SndVolume", sLightningRange<&SLightning::mSndVolume>},
    {"SndDelay", sLightningRange<&SLightning::mSndDelay>},
};

constexpr int kMaxFlares = 64;

// Holds the texture name beside the flare while its statements are read. Assigning the block to an
// SFlare copies just the base part, so the name is dropped.
struct SFlareBlock : SFlare {
    char mTextureName[72];
};

struct SFlareKeyword {
    const char* name;
    const char* whatIsMissing;
    void (*handler)(SFlareBlock&, const SStatement&);
};

constexpr SFlareKeyword kFlareKeywords[] = {
    {"Name", "flare name",
     [](SFlareBlock& flare, const SStatement& s) { CopyText(flare.mTextureName, Argument(s)); }},
    {"Location", "Location arg", ReadField<&SFlare::mLocation>},
    {"Scale", "Scale arg", ReadField<&SFlare::mScale>},
    {"Color", "Color arg",
     [](SFlareBlock& flare, const SStatement& s) { flare.mColor = ReadVertexColor(Argument(s)); }},
};

// The handler can be null because mfCompileSunFlares walks this table with its own function and
// never calls it.
constexpr TKeyword<SFlareSet> kFlareSetKeywords[] = {{"Flare", nullptr}};

/// The set of that name without its flares, or a new one; NULL without memory. Reusing the record keeps
/// stale sets, whose textures are gone, out of the list when the store is built anew.
SFlareSet* sEmptyFlareSet(const char* name) {
    SFlareSet* set = CEffector::mfFindFlareSet(name);
    if (!set) {
        // Room in the list first, so that a refusal there leaves no set behind.
        if (!gFlareSets.TryReserve(gFlareSets.Num() + 1)) ThrowMemoryRefused(sizeof(SFlareSet*), "TArray");
        set = NewTagged<SFlareSet>("new");
        if (!set) ThrowMemoryRefused(sizeof(SFlareSet), "new");
        CopyText(set->mName, name);
        gFlareSets.Add(set);
    }
    // The pointer is cleared as its array is freed, so if compiling stops before new flares are
    // stored, the set is empty and doesn't point at freed memory.
    MemFree(std::exchange(set->mFlares, nullptr));
    set->mNumFlares = 0;
    return set;
}

}  // namespace

void CEffector::mfCompileLightning(SEffector* ef, char* text) try {
    SLightning& lightning = gEffectorSystem.mLightning;
    // The record is shared, so the ranges are set anew for each block; otherwise those of an
    // earlier effector would show through where the text is silent.
    lightning.mDistance = {8192, 16384};
    lightning.mDelay = {2, 10};
    lightning.mSndDelay = {0.2f, 4};
    lightning.mSndVolume = {0.5f, 1};
    lightning.mNextFlashTime = 0;
    ParseBlock(text, kLightningKeywords, *ef);
    if (SEfEditInfo* info = mfGetEditInfo(ef)) info->mLightning = lightning;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileLightning");
}

SFlareSet* CEffector::mfFindFlareSet(const char* name) {
    // The name passes through a buffer the size of mName, just as when a set is stored, so a long
    // name ends up in the same form on both sides of the comparison.
    char keptName[sizeof(SFlareSet::mName)];
    CopyText(keptName, name);
    for (SFlareSet* set : gFlareSets) {
        if (EqualNoCase(set->mName, keptName)) return set;
    }
    return nullptr;
}

bool CEffector::mfCompileSunFlares(SEffector* ef, const char* name, char* text) try {
    SFlareSet* set = sEmptyFlareSet(name);
    if (!set) return false;

    SFlare flares[kMaxFlares];
    int count = 0;
    ForEachStatement(text, kFlareSetKeywords, [&](const auto&, const SStatement& s) {
        // The count moves on only for a complete flare, so the next one reuses the slot of a
        // failed one.
        if (s.data && mfCompileFlare(ef, &flares[count], s.data)) ++count;
        // Ends the walk when the array is full; another flare would be written past its end.
        return count < kMaxFlares;
    });
    if (count == kMaxFlares) Warn("Too many flares in system Effector '%s'\n", ef->mName);

    set->mFlares = MemAllocArray<SFlare>(count, "new");
    // A null array counts as refused memory only if there were flares to store. With none, the
    // method can return false, and the effector isn't flagged.
    if (!set->mFlares && count > 0) ThrowMemoryRefused(count * sizeof(SFlare), "new");
    if (!set->mFlares) return false;
    std::copy_n(flares, count, set->mFlares);
    set->mNumFlares = count;
    ef->mFlags |= EF_SUNFLARES;
    return true;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileSunFlares");
}

bool CEffector::mfCompileFlare(SEffector* ef, SFlare* flare, char* text) try {
    SFlareBlock block = {};
    bool complete = true;
    ForEachStatement(text, kFlareKeywords, [&](const SFlareKeyword& keyword, const SStatement& s) {
        complete = Argument(s) != nullptr;
        if (!complete) Warn("Missing %s in system Effector '%s'\n", keyword.whatIsMissing, ef->mName);
        keyword.handler(block, s);
        return complete;
    });
    if (!complete) return false;

    // The texture is loaded after all statements have been read, so an incomplete flare requests
    // none and leaves the caller's record untouched.
    if (*block.mTextureName)
        block.mTexture = gRenderer->mfLoadTexture(block.mTextureName, kWithoutMips, ETT_Base);
    *flare = block;
    return true;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileFlare");
}
