#pragma once

// The effector store: every compiled effector by id, the scripts they come from, and what system
// effectors declare for the whole renderer. docs/effector-scripts.md describes the language.

#include <span>
#include <string_view>

#include "effectors/SortKey.h"
#include "engine_link/Services.h"
#include "foundation/TMap.h"
#include "lumra/Effector.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/TArray.h"

struct SLightMaterialSide;
struct SParticleInfo;
struct SParticleSprayInfo;
struct SPartMoveStage;

/// Indexed by effector id. The host reads it; its count stays 0, so use gNumEffectors.
inline TArray<SEffector*> gEffectors;
/// Ordinary ids handed out so far. Those of deleted effectors hold NULL.
inline int gNumEffectors;

/// Every new record starts as a copy of this all-zero one.
inline SEffector* gTemplateEffector;
// The built-ins are NULL between CEffector::mfClearAll and CEffector::mfCreateDefaults.
inline SEffector* gDefaultEffector;
inline SEffector* gStencilShadowEffector;
inline SEffector* gModelDefaultEffector;
/// The sky of the current level, set by its preparation.
inline SEffector* gSkyEffector;

inline SOrient gOrients[MAX_ORIENTS];
/// One more than the highest orient number declared.
inline int gNumOrients;

inline TArray<SFlareSet*> gFlareSets;
/// The sun's flares, or NULL.
inline SFlareSet* gCurFlare;

// Editor mode only, else NULL. One entry per effector id.
inline SEfEditInfo* gEfEditInfo;
/// The indices of the procedures that each effector declared.
inline TArray<int>* gEfProcLists;

/// The script file being indexed; empty at all other times.
inline const char* gEfSourceName = "";

/// Ordinary effectors have the ids below this; copies have the last MAX_COPY_EFFECTORS of the table.
inline constexpr int MAX_EFFECTORS = 1535;
inline constexpr int MAX_COPY_EFFECTORS = 512;
inline constexpr int MAX_EF_FILES = 256;

/// Request flag of CEffector::mfForName: without a script, make the default half transparent.
inline constexpr unsigned kTranslucentDefault = 16;

/// What the sky pass draws with. Colours are in the plug-in's vertex colour order.
struct SSkyState {
    Vec3 mTessPoint;
    float mSmoothZone0;
    float mSmoothZone1;
    SColorF mBorderColor;
    int mSmoothLayersMask;
    STexPic* mBoxTextures[6];  ///< right, back, left, front, up, down
    SColorF mPointColors[MAX_SKY_LAYERS];
    SColorF mCornerColors[MAX_SKY_LAYERS];
    SColorF mSmoothCornerColors0[MAX_SKY_LAYERS];
    SColorF mSmoothCornerColors1[MAX_SKY_LAYERS];
};

/// Manages the store. No fault in a script makes any of this fail: it is reported and skipped.
class CEffector {
public:
    constexpr CEffector() = default;
    ~CEffector();

    // Records

    /// Indexes the scripts and builds the defaults, unless that was done since the last mfClearAll.
    /// Every call rebuilds the geometry of the client effects. When the host refuses memory for the
    /// defaults, the refusal is reported and the store keeps only the effectors that it had: the next
    /// call builds the defaults again.
    void mfInit();
    /// Builds the two built-ins anew and compiles the system effectors. Talks only the first time.
    void mfCreateDefaults();
    /// Deletes all ordinary effectors. Copies, the table and the script index stay, so the store is
    /// usable afterwards without another mfInit.
    void mfClearAll();

    /// Finds the effector, compiles it from its script, or makes a one-layer default whose texture is
    /// `name`. Gives gDefaultEffector when the store is full. `type` is an EEffectorType.
    SEffector* mfForName(const char* name, int lightmapIndex, int type, unsigned flags);
    /// An empty record, or NULL when the store is full. A negative `id` takes the next ordinary one.
    SEffector* mfAlloc(int type, int id);
    /// A copy with its own layers, deforms and client effect, or NULL. It sorts like its source until
    /// it is finalised.
    SEffector* mfCopy(SEffector* source);
    /// Ignores NULL and the two built-ins, which belong to the store.
    void mfDelete(SEffector* ef);
    /// Derives the sort group, lightmap layer, merged stages, hints and sort key. May be repeated.
    static void mfFinalize(SEffector* ef);
    /// The effector's editor record; NULL outside editor mode.
    static SEfEditInfo* mfGetEditInfo(const SEffector* ef);
    /// Zero-filled storage that an effector shares with its copies, and so cannot own; or NULL. The store
    /// frees it when it is cleared and no copy is left.
    void* mfAllocShared(size_t size, const char* tag);

    // Scripts

    /// Reads every script below the effector root and indexes its blocks, in place of the earlier ones.
    void mfLoadScripts();
    /// Adds one script to the index, as mfLoadScripts does with a file. False when there is no room.
    bool mfAddScript(const char* fileName, std::string_view text);
    /// A copy of the effector's body, to be freed with delete[]; NULL when no script has it. Throws
    /// SMemoryRefused when the host has no room for the copy.
    char* mfGetScript(const char* name) const;
    /// The NULL-terminated names of the effectors in `text`, which is cut up; valid until the next call.
    /// NULL for a script of another version. Names that the host has no memory for are left out, reported.
    char** mfListInScript(char* text);
    /// mfListInScript of a loaded file, named relative to the effector root; NULL when there is none.
    char** mfListInFile(const char* fileName);
    /// MAX_EF_FILES entries; those after the last loaded file are NULL.
    char** mfGetFileNames() { return mFileNames; }

    // The compiler. Each function reads one kind of block from `text`, which it cuts up and may be NULL.

    /// Compiles a whole body into `ef`, finalises it and returns it.
    static SEffector* mfCompile(SEffector* ef, char* text);
    static void mfCompileParams(SEffector* ef, char* text);
    static void mfCompileWaveForm(SWaveForm* wave, char* text);
    static void mfCompileDeform(SEffector* ef, const char* typeName, char* text);

    /// Appends layer `index`. False when it has nothing to show and must be dropped.
    static bool mfCompileLayer(SEffector* ef, int index, char* text);
    /// Leaves the factors alone unless `text` holds two words.
    static void mfCompileBlend(const char* text, SEffector* ef, uint32_t* source, uint32_t* destination);

    static void mfCompileTexModificate(SEffector* ef, SEfStage* stage, char* text);
    // These give `modifier` its type only when they succeed.
    static bool mfCompileTCTurbulence(SEfTexMod* modifier, SEffector* ef, char* text);
    static bool mfCompileTCScale(SEfTexMod* modifier, SEffector* ef, char* text);
    static bool mfCompileTCScroll(SEfTexMod* modifier, SEffector* ef, char* text, int type);
    static bool mfCompileTCStretch(SEfTexMod* modifier, SEffector* ef, char* text);
    static bool mfCompileTCTransform(SEfTexMod* modifier, SEffector* ef, char* text);
    static bool mfCompileTCRotate(SEfTexMod* modifier, SEffector* ef, char* text);

    /// True when the layer got a texture.
    static bool mfCompileSequence(SEffector* ef, SEfLayer* layer, char* text);
    // These chain frames to the layer's first stage and return how many.
    static int mfReadTexSequence(SEffector* ef, SEfLayer* layer, const char* pattern);
    static int mfReadAllImgFiles(SEffector* ef, SEfLayer* layer, const char* pattern);

    static void mfCompileOrient(SEffector* ef, int number, char* text);
    /// Turns orient numbers into records. A faulty list gives the first orient alone.
    static void mfParseOrients(SEffector* ef, int* count, std::span<SOrient*> list, const char* text);
    static void mfCompileLumraMap(SEffector* ef, char* text);

    static void mfCompileLightStyle(SEffector* ef, int style, char* text);
    static void mfCompileDeclareLightMaterial(SEffector* ef, const char* name, char* text);
    static void mfCompileSideMaterial(SEffector* ef, const char* name, SLightMaterialSide* side, char* text);
    /// False when the host has no such material.
    static bool mfCompileMaterial(SEffector* ef, const char* name, char* text);
    static void mfCompileLightning(SEffector* ef, char* text);
    /// Replaces a set of the same name. True when it has at least one flare.
    static bool mfCompileSunFlares(SEffector* ef, const char* name, char* text);
    static bool mfCompileFlare(SEffector* ef, SFlare* flare, char* text);
    /// The flare set of that name, in any case, or NULL.
    static SFlareSet* mfFindFlareSet(const char* name);

    static void mfClEfCompile(SEffector* ef, char* text, const char* kind);
    static void mfClEfCompileFlareProp(SEffector* ef, char* text);
    static void mfClEfCompilePolyBlend(SEffector* ef, char* text);
    static void mfClEfCompileAnimPolyBlend(SEffector* ef, char* text);
    static void mfClEfCompileTree(SEffector* ef, char* text);
    static void mfClEfCompileParticleSpray(SEffector* ef, char* text);
    static void mfClEfCompileParticleInfo(SEffector* ef, SParticleInfo* info, char* text);
    static void mfClEfCompileCollideParticleSpray(SEffector* ef, SParticleSprayInfo* spray, char* text,
                                                  const char* kind);
    static bool mfClEfCompileMoveParticleSpray(SEffector* ef, SPartMoveStage* stage, SParticleInfo* info,
                                               char* text);
    static void mfClEfCompileMoveTypeWave(SEffector* ef, SPartMoveStage* stage, char* text);
    static void mfClEfCompileMoveTypeWhirl(SEffector* ef, SPartMoveStage* stage, char* text);
    static void mfClEfCompileMoveTypeSqueeze(SEffector* ef, SPartMoveStage* stage, char* text);

    /// One sky for the whole renderer: that of the last effector compiled with a SkyBox. A level's load
    /// compiles its sky effector again to make it the last (models/level/LevelSky.cpp).
    SSkyState mSky = {};
    SLightning mLightning = {};

private:
    /// Where an effector's body lies in the loaded files.
    struct SScriptEntry {
        int mFile;
        int mOffset;
        int mLength;
        bool mFound;
    };
    static constexpr int kMaxListedNames = 256;

    template <class... Args>
    void mfTellProgress(const char* format, Args... args) const {
        if (!mQuiet) gLog->mfMessage(LOG_INFO, format, args...);
    }
    /// The scripts and the defaults of mfInit, all or nothing; false, with what it made undone, after a
    /// refusal.
    bool mfBuildStore();
    SEffector* mfCreateBuiltIn(const char* name, ESort sort, uint32_t flags);
    SEffector* mfCompileSystemEffector(const char* name, int type = EET_General);
    void mfCompileProcedureEffectors();
    /// As mfCopy, but under an ordinary id and with its own sort key.
    SEffector* mfDuplicate(const SEffector* source);
    void mfDestroy(SEffector* ef);
    /// Gives an ordinary record its name, cut to fit; only then do lookups find it by that name.
    static void mfName(SEffector& ef, const char* name);
    void mfFreeSharedBlocks();

    /// Loads the scripts below `directory`, naming them without the first `rootLength` characters.
    void mfFindFiles(const char* directory, size_t rootLength);
    /// Takes over `text`, a block of MemAlloc, as the next file.
    bool mfKeepFile(const char* name, char* text);
    void mfScanScript(int file);
    void mfFreeScripts();
    /// Compiles the named script into `ef`; NULL when there is none.
    SEffector* mfLoadEffector(const char* name, SEffector* ef);

    /// By name index. NULL when no script was found.
    TMap<int, SScriptEntry>* mScriptIndex = nullptr;
    char* mFileNames[MAX_EF_FILES] = {};
    char* mFileTexts[MAX_EF_FILES] = {};
    int mNumFiles = 0;
    char* mListedNames[kMaxListedNames + 1] = {};
    TArray<void*> mSharedBlocks;
    /// Compilations under way: a client effect compiles the effectors that it names.
    int mCompileDepth = 0;
    bool mInitialized = false;
    /// Progress is told only at the first start.
    bool mQuiet = false;
};

inline constinit CEffector gEffectorSystem;
