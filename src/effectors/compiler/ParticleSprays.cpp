// The ClientEffect 'ParticleSpray' block, and the blocks inside it.

#include "effectors/ClientEffectLink.h"
#include "effectors/compiler/Statements.h"
#include "lumra/ParticleSpray.h"
#include "lumra/RendElement.h"

namespace {

// Compiles a ParticleSpray block into a new client effect: the effect is created, its parameters
// are filled from the text, and it is finished once the block has been read. Particle, Collide and
// Move blocks go to methods of their own, down to the wave form of a move stage. Handlers receive
// a single target object, so TSprayBlock joins the record being filled with the effector, which
// messages and nested compilers need. Sparks go through the same method as the main particle and
// so take the same keywords.
template <class Record>
struct TSprayBlock {
    // Both members are references, so a block is only valid while the effector and the record
    // live. The methods below make one on the stack just for the parse.
    SEffector& mEffector;
    Record& mRecord;
};

using SParticleBlock = TSprayBlock<SParticleInfo>;
using SSprayBlock = TSprayBlock<SParticleSprayInfo>;

// Lets ReadField, which works on the record itself, serve tables whose target is the pair. Record
// is deduced from the block, so the same template fits particles and sprays.
template <auto Member, class Record>
void sField(TSprayBlock<Record>& block, const SStatement& s) {
    ReadField<Member>(block.mRecord, s);
}

// One kind of particle

template <EParticleType Type>
void sParticleType(SParticleBlock& block, const SStatement&) {
    block.mRecord.mType = Type;
}

// Shorthand for a size that neither changes nor varies: "Size 4" sets start and end to 4 and both
// variations to 0. StartSize, VarEndSize and the like therefore count only if they are handled
// after it. Without an argument nothing changes.
void sSize(SParticleBlock& block, const SStatement& s) {
    if (!Argument(s)) return;
    SParticleInfo& info = block.mRecord;
    info.mStartSize = info.mEndSize = ParseFloat(Argument(s));
    info.mVarStartSize = info.mVarEndSize = 0;
}

void sMove(SParticleBlock& block, const SStatement& s) {
    SParticleInfo& info = block.mRecord;
    // This test has to come before the call below, which takes the address of the slot at
    // mNumMoves; at the limit that slot would lie past the array.
    if (info.mNumMoves == MAX_PART_MOVE_STAGES)
        return Warn("MAX_PART_MOVE_STAGES hit in Effector '%s'\n", block.mEffector.mName);
    // The stage is filled in place but counted only on success, so the next Move reuses the slot
    // of a rejected one.
    if (CEffector::mfClEfCompileMoveParticleSpray(&block.mEffector, &info.mMoves[info.mNumMoves], &info,
                                                  s.data))
        ++info.mNumMoves;
}

// Squeeze in this table is a number of the particle, unlike the Squeeze that a Move block names as
// its Type.
constexpr TKeyword<SParticleBlock> kParticleKeywords[] = {
    {"Yaw", sField<&SParticleInfo::mYaw>},
    {"VarYaw", sField<&SParticleInfo::mVarYaw>},
    {"Pitch", sField<&SParticleInfo::mPitch>},
    {"VarPitch", sField<&SParticleInfo::mVarPitch>},
    {"Speed", sField<&SParticleInfo::mSpeed>},
    {"VarSpeed", sField<&SParticleInfo::mVarSpeed>},
    {"Life", sField<&SParticleInfo::mLife>},
    {"VarLife", sField<&SParticleInfo::mVarLife>},
    {"Size", sSize},
    {"StartSize", sField<&SParticleInfo::mStartSize>},
    {"EndSize", sField<&SParticleInfo::mEndSize>},
    {"VarStartSize", sField<&SParticleInfo::mVarStartSize>},
    {"VarEndSize", sField<&SParticleInfo::mVarEndSize>},
    {"SegmOffs", sField<&SParticleInfo::mSegmOffs>},
    {"SegmsMax", sField<&SParticleInfo::mSegmsMax>},
    {"Points", sParticleType<EPT_Points>},
    {"Lines", sParticleType<EPT_Lines>},
    {"Polygons", sParticleType<EPT_Polygons>},
    {"PolySegs", sParticleType<EPT_PolySegs>},
    {"Beam", sParticleType<EPT_Beam>},
    {"StartColor", sField<&SParticleInfo::mStartColor>},
    {"VarStartColor", sField<&SParticleInfo::mVarStartColor>},
    {"EndColor", sField<&SParticleInfo::mEndColor>},
    {"VarEndColor", sField<&SParticleInfo::mVarEndColor>},
    {"Force", sField<&SParticleInfo::mForce>},
    {"Move", sMove},
    {"StackSize", sField<&SParticleInfo::mStackSize>},
    {"Squeeze", sField<&SParticleInfo::mSqueeze>},
};

// Move stages

enum class EMoveKeyword { Type, Dir, VarDir };

// These map to enum values and not to handlers because their targets differ: Type fills the stage,
// while Dir and VarDir fill the particle.
constexpr TNamedValue<EMoveKeyword> kMoveKeywords[] = {
    {"Type", EMoveKeyword::Type}, {"Dir", EMoveKeyword::Dir}, {"VarDir", EMoveKeyword::VarDir}};

constexpr TNamedValue<void (*)(SEffector*, SPartMoveStage*, char*)> kMoveTypes[] = {
    {"Wave", CEffector::mfClEfCompileMoveTypeWave},
    {"Whirl", CEffector::mfClEfCompileMoveTypeWhirl},
    {"Squeeze", CEffector::mfClEfCompileMoveTypeSqueeze},
};

constexpr TKeyword<SWaveForm> kMoveTypeKeywords[] = {
    {"WaveForm", [](SWaveForm& wave, const SStatement& s) { CEffector::mfCompileWaveForm(&wave, s.data); }},
};

// The three move types differ only in the mType stored here. A block without a WaveForm leaves
// mWave as it was.
void sCompileMoveType(SPartMoveStage& stage, EParticleMove type, char* text) {
    stage.mType = type;
    ParseBlock(text, kMoveTypeKeywords, stage.mWave);
}

// Returns true only after the compiler of a known type has run. The caller uses the result twice:
// to decide whether to read on, and whether the stage counts. Missing data is reported ahead of an
// unknown type, so a bare Type gets one message.
bool sReadMoveType(SEffector& ef, SPartMoveStage& stage, const SStatement& s) {
    const auto* type = FindByName(kMoveTypes, Argument(s));
    if (!s.data) {
        Warn("missing parameters for Move Type in Particle Client Effector '%s' (Skipping)\n", ef.mName);
    } else if (!type) {
        Warn("Unknown move type '%s' in Effector '%s' (skipping)\n", ArgumentText(s), ef.mName);
    } else {
        type->value(&ef, &stage, Parameters(s));
    }
    return s.data && type;
}

// Collisions

constexpr TNamedValue<EParticleCollide> kCollideKinds[] = {{"True", EPC_World}, {"Plane", EPC_Plane}};

// The default that the message speaks of is the value mfClEfCompileCollideParticleSpray stores
// before it parses the block.
template <Vec3 SParticleSprayInfo::*Member>
void sPlaneVector(SSprayBlock& block, const SStatement& s) {
    Read(RequiredArgument(s, "missing parameters for %s in Particle Client Effector '%s' (Use default)\n",
                          block.mEffector.mName),
         block.mRecord.*Member);
}

template <SParticleInfo SParticleSprayInfo::*Member>
void sParticle(SSprayBlock& block, const SStatement& s) {
    // Without data the particle compiler isn't called, so the moves, stack size and squeeze that
    // it would reset keep their values too.
    if (s.data) CEffector::mfClEfCompileParticleInfo(&block.mEffector, &(block.mRecord.*Member), s.data);
}

constexpr TKeyword<SSprayBlock> kCollideKeywords[] = {
    {"PlaneAxis", sPlaneVector<&SParticleSprayInfo::mPlaneAxis>},
    {"PlaneOffs", sPlaneVector<&SParticleSprayInfo::mPlaneOffs>},
    {"Sparks", sParticle<&SParticleSprayInfo::mSparks>},
    {"NumSparks", sField<&SParticleSprayInfo::mNumSparks>},
};

// The spray

void sCollide(SSprayBlock& block, const SStatement& s) {
    // The argument picks the kind of collision and the parameters after it form the block. Without
    // a kind, the collision settings stay untouched.
    if (const char* kind =
            RequiredArgument(s, "Missing %s arg in Particle Effector '%s'\n", block.mEffector.mName))
        CEffector::mfClEfCompileCollideParticleSpray(&block.mEffector, &block.mRecord, Parameters(s), kind);
}

/// Sprays whose particles are in world space can share a batch.
void sAllowMerge(SSprayBlock& block, const SStatement&) {
    // This follows mClientEffect without a check, which works because mfClEfCompileParticleSpray
    // sets it, and returns if it is null, before it parses the table that holds AllowMerge.
    block.mEffector.mClientEffect->mFlags &= ~REF_OBJECT_SPACE;
}

constexpr TKeyword<SSprayBlock> kSprayKeywords[] = {
    {"Particle", sParticle<&SParticleSprayInfo::mParticle>},
    {"TotalParticles", sField<&SParticleSprayInfo::mTotalParticles>},
    {"Emits", sField<&SParticleSprayInfo::mEmits>},
    {"VarEmits", sField<&SParticleSprayInfo::mVarEmits>},
    {"StartPos", sField<&SParticleSprayInfo::mStartPos>},
    {"VarStartPos", sField<&SParticleSprayInfo::mVarStartPos>},
    {"Collide", sCollide},
    {"Life", sField<&SParticleSprayInfo::mLife>},
    {"AllowMerge", sAllowMerge},
};

}  // namespace

void CEffector::mfClEfCompileParticleSpray(SEffector* ef, char* text) try {
    const TNewEffect<SParticleSprayInfo> spray = NewParticleSpray();
    // Stored before the null test, so a refused effect leaves the effector with no client effect
    // instead of a previous one.
    ef->mClientEffect = spray.mElement;
    // Its maker has reported a refusal.
    if (!spray.mElement) return;
    SSprayBlock block = {*ef, *spray.mParams};
    ParseBlock(text, kSprayKeywords, block);
    // Comes after the parse so that the finishing step sees the values from the text and not just
    // the defaults.
    FinishParticleSpray(spray.mElement);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileParticleSpray");
}

void CEffector::mfClEfCompileParticleInfo(SEffector* ef, SParticleInfo* info, char* text) try {
    // The count must be zero before parsing because sMove uses it as the index of the next stage.
    // Fields other than these three keep what the record already held unless the text sets them.
    info->mNumMoves = 0;
    info->mStackSize = 1;
    info->mSqueeze = 0;
    SParticleBlock block = {*ef, *info};
    ParseBlock(text, kParticleKeywords, block);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileParticleInfo");
}

void CEffector::mfClEfCompileCollideParticleSpray(SEffector* ef, SParticleSprayInfo* spray, char* text,
                                                  const char* kind) try {
    // Cleared first, so an unknown kind turns collision off even when an earlier Collide had set
    // one.
    spray->mCollide = EPC_None;
    if (!ReadWord(kind, kCollideKinds, spray->mCollide))
        return Warn("Can't determine collide type '%s' in Effector '%s' (skipping)\n", kind, ef->mName);

    // Defaults have to precede the parse, or they would overwrite the block's own values. A plain
    // "Collide Plane" thus gets four sparks and a plane at zero offset with its axis along
    // negative Z.
    spray->mNumSparks = 4;
    spray->mPlaneAxis = {0, 0, -1};
    spray->mPlaneOffs = {0, 0, 0};
    SSprayBlock block = {*ef, *spray};
    ParseBlock(text, kCollideKeywords, block);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileCollideParticleSpray");
}

bool CEffector::mfClEfCompileMoveParticleSpray(SEffector* ef, SPartMoveStage* stage, SParticleInfo* info,
                                               char* text) try {
    // A block without a Type only sets the directions: a stage without a wave would be an error in every
    // frame.
    bool hasType = false;
    ForEachStatement(text, kMoveKeywords, [&](const TNamedValue<EMoveKeyword>& keyword, const SStatement& s) {
        // The assignment is also the return value: a Type that fails ends the walk and makes the
        // whole method return false, even after an earlier good one.
        if (keyword.value == EMoveKeyword::Type) return hasType = sReadMoveType(*ef, *stage, s);
        // Directions belong to the particle and not to the stage, so all its stages share them and
        // a later Move can replace them. They are kept even when this method returns false.
        Read(Argument(s), keyword.value == EMoveKeyword::Dir ? info->mMoveDir : info->mVarMoveDir);
        return true;
    });
    return hasType;
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileMoveParticleSpray");
}

// The effector goes unused here and in the two methods below, but the signature has to match the
// function pointers in kMoveTypes.
void CEffector::mfClEfCompileMoveTypeWave(SEffector*, SPartMoveStage* stage, char* text) try {
    sCompileMoveType(*stage, EPM_Wave, text);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileMoveTypeWave");
}

void CEffector::mfClEfCompileMoveTypeWhirl(SEffector*, SPartMoveStage* stage, char* text) try {
    sCompileMoveType(*stage, EPM_Whirl, text);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileMoveTypeWhirl");
}

void CEffector::mfClEfCompileMoveTypeSqueeze(SEffector*, SPartMoveStage* stage, char* text) try {
    sCompileMoveType(*stage, EPM_Squeeze, text);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileMoveTypeSqueeze");
}
