// The animation script language; docs/file-formats.md is its reference.

#include <cstdlib>
#include <cstring>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/KeywordTable.h"
#include "foundation/NamedValue.h"
#include "models/animation/ActionBuilder.h"
#include "models/animation/AliasCompiler.h"
#include "models/animation/Animation.h"

namespace {

constexpr float kScriptVersion = 1.0f;

// The result is false in every case, so a check can end in a call to this and both report and fail
// in one expression.
bool sReportMissing(const char* what, const SStatement& statement) {
    gLog->mfMessage(LOG_WARNING, "Missing %s %s for animation script\n", statement.keyword, what);
    return false;
}

bool sHasName(const SStatement& statement) {
    return statement.name || sReportMissing("name", statement);
}

bool sHasBlock(const SStatement& statement) {
    return statement.data || sReportMissing("block", statement);
}

bool sHasValue(const SStatement& statement) {
    return statement.Text()[0] || sReportMissing("argument", statement);
}

// Key frames

/// Each key of a bone starts from the one before it.
struct SCarriedKey {
    const SMBone& mBone;
    Vec3 mRotation{};
    Vec3 mTranslation{};
    // The KF_EFFECTOR_MASK bits hold the effector number; flags such as KF_SPLINE and KF_DISABLED
    // share the same word.
    uint32_t mFlags = 0;
};

// Field and axis are template arguments, so each instance is a plain function that fits the
// keyword table. Without an argument the carried component stays as it was.
template <Vec3 SCarriedKey::*vector, int axis>
void sReadComponent(SCarriedKey& key, const SStatement& statement) {
    if (sHasValue(statement)) (key.*vector)[axis] = statement.Float();
}

template <Vec3 SCarriedKey::*vector>
void sReadVector(SCarriedKey& key, const SStatement& statement) {
    if (sHasValue(statement)) statement.ReadVec3(key.*vector);
}

template <EKeyFlag flag>
void sReadFlag(SCarriedKey& key, const SStatement& statement) {
    // The other bits are kept either way, and a missing argument leaves the flag as the previous
    // key had it.
    if (sHasValue(statement)) key.mFlags = statement.Bool() ? key.mFlags | flag : key.mFlags & ~flag;
}

// Both of these OR the number into the carried one; scripts may rely on that.
void sReadEffectorNum(SCarriedKey& key, const SStatement& statement) {
    if (sHasValue(statement)) key.mFlags |= statement.Int() & KF_EFFECTOR_MASK;
}

void sReadEffectorName(SCarriedKey& key, const SStatement& statement) {
    if (!statement.Text()[0])
        return gLog->mfMessage(LOG_WARNING,
                               "Missing EffectorName argument for bone '%s' in animation script\n",
                               key.mBone.mName);
    // The search covers this bone only, which is why the carried key holds a reference to it.
    const int number = FindBoneEffector(key.mBone, statement.data);
    // A negative result has to stop here: -1 under the mask would set every effector bit.
    if (number < 0)
        return gLog->mfMessage(LOG_WARNING, "Can't find Effector '%s' for bone '%s' in animation script\n",
                               statement.data, key.mBone.mName);
    key.mFlags |= number & KF_EFFECTOR_MASK;
}

constexpr TKeyword<SCarriedKey> kKeyKeywords[] = {
    {"RotX", sReadComponent<&SCarriedKey::mRotation, 0>},
    {"RotY", sReadComponent<&SCarriedKey::mRotation, 1>},
    {"RotZ", sReadComponent<&SCarriedKey::mRotation, 2>},
    {"Rot", sReadVector<&SCarriedKey::mRotation>},
    {"TransX", sReadComponent<&SCarriedKey::mTranslation, 0>},
    {"TransY", sReadComponent<&SCarriedKey::mTranslation, 1>},
    {"TransZ", sReadComponent<&SCarriedKey::mTranslation, 2>},
    {"Trans", sReadVector<&SCarriedKey::mTranslation>},
    {"Spline", sReadFlag<KF_SPLINE>},
    {"Smooth", sReadFlag<KF_SMOOTH>},
    {"Disable", [](SCarriedKey& key, const SStatement&) { key.mFlags |= KF_DISABLED; }},
    {"Enable", [](SCarriedKey& key, const SStatement&) { key.mFlags &= ~KF_DISABLED; }},
    {"EffectorNum", sReadEffectorNum},
    {"EffectorName", sReadEffectorName},
};

void sCompileBone(CActionBuilder& builder, const SStatement& statement) {
    if (!sHasName(statement) || !sHasBlock(statement)) return;
    // A null bone ends the work before mfEndTrack, so that call is made only for a track that was
    // begun.
    const SMBone* bone = builder.mfBeginTrack(statement.name);
    if (!bone) return;

    constexpr TKeyword<SCarriedKey> kKeyFrame[] = {
        {"KeyFrame",
         [](SCarriedKey& key, const SStatement& frame) { ParseBlock(frame.data, kKeyKeywords, key); }}};
    // Declared outside the loop so that values carry over. If the first frame sets only RotX 10
    // and the second only RotY 20, the second is stored with both.
    SCarriedKey key{*bone};
    ForEachStatement(statement.data, kKeyFrame, [&](const auto& keyword, const SStatement& frame) {
        // A frame without a number or a block stores nothing and leaves the carried key unchanged
        // for the next one.
        if (!sHasName(frame) || !sHasBlock(frame)) return;
        keyword.handler(key, frame);
        // The key is stored after its whole block has been read; the statement's name is the frame
        // number.
        builder.mfStoreKey(ParseInt(frame.name), key.mRotation, key.mTranslation, key.mFlags);
    });
    builder.mfEndTrack();
}

// Parameters

/// Copies the first word of `text`, cut to fit, and returns what follows it.
const char* sTakeWord(const char* text, std::span<char> word) {
    constexpr const char* kBlanks = " \t\r\n\v\f";
    text += std::strspn(text, kBlanks);
    const size_t length = std::strcspn(text, kBlanks);
    CopyText(word, std::string_view(text, length));
    // Steps over the whole word even when the copy was cut, so the next call starts at the next
    // word and not in the rest of this one. At the end of the text the word is empty and the
    // pointer stays there.
    return text + length;
}

/// The spelling gives the kind, so "1e5" is the int 1.
intptr_t sNumberWord(const char* word) {
    // A point anywhere in the word makes it a float, which mfWordOf packs into the integer that
    // parameters are stored as.
    if (std::strchr(word, '.')) return SMAParam::mfWordOf(ParseFloat(word));
    // Read as 64 bits and then narrowed, so "0xFFFFFFFF" becomes -1 instead of being clamped to
    // the largest 32-bit value. An x selects base 16: "0x10" is 16, "10" is ten.
    return int32_t(std::strtoll(word, nullptr, std::strchr(word, 'x') ? 16 : 10));
}

void sCompileVar(CActionBuilder& builder, const SStatement& statement) {
    if (!sHasName(statement)) return;
    // Both buffers have the size of a parameter's tag, so a longer word is cut to that size.
    char value[sizeof(SMAParam::mTag)], second[sizeof(SMAParam::mTag)];
    sTakeWord(sTakeWord(statement.Text(), value), second);
    // The optional second word is the tag; without it the variable's name serves as its own tag.
    const char* tag = second[0] ? second : statement.name;
    // Anything without an opening quote is a number. A missing argument also goes this way and
    // gives 0.
    if (value[0] != '"') return builder.mfAddParam(statement.name, tag, sNumberWord(value));

    std::string_view text(value + 1);
    // Drops the closing quote: "run" in quotes is passed on as run. The test covers a lone opening
    // quote, since remove_suffix must not be called on an empty view.
    if (!text.empty()) text.remove_suffix(1);
    builder.mfAddTextParam(statement.name, tag, text);
}

void sCompileInput(CActionBuilder& builder, const SStatement& statement) {
    constexpr TKeyword<CActionBuilder> kKeywords[] = {{"Var", sCompileVar}};
    if (sHasBlock(statement)) ParseBlock(statement.data, kKeywords, builder);
}

// The top level

void sCompileAction(CActionBuilder& builder, const SStatement& statement) {
    constexpr TKeyword<CActionBuilder> kKeywords[] = {{"Input", sCompileInput}, {"Bone", sCompileBone}};
    // Both checks come before mfBeginAction, so an action that is refused here is never begun and
    // needs no mfEndAction.
    if (!sHasName(statement) || !sHasBlock(statement)) return;
    builder.mfBeginAction(statement.name);
    ParseBlock(statement.data, kKeywords, builder);
    builder.mfEndAction();
}

bool sCheckVersion(const SStatement& statement) {
    // A Version without an argument is reported but accepted. The comparison is exact, so "1" and
    // "1.0" pass and "1.1" does not.
    if (!sHasValue(statement) || statement.Float() == kScriptVersion) return true;
    gLog->mfMessage(LOG_SUMMARY, "Anim Script version (%f) must be %f\n", statement.Float(), kScriptVersion);
    return false;
}

// The top level uses values and a switch instead of handlers because its statements share the
// started and versionFits state of mfCompileScript.
enum class ETopLevel { Start, End, Action, Version, Aliases };
constexpr TNamedValue<ETopLevel> kTopLevel[] = {
    {".StartScript", ETopLevel::Start}, {".EndScript", ETopLevel::End},  {".Action", ETopLevel::Action},
    {"Version", ETopLevel::Version},    {"Aliases", ETopLevel::Aliases},
};

}  // namespace

// Walks the top-level statements and hands actions and aliases to one builder. The result is false
// when the version does not fit or the builder is full; reaching .EndScript is a normal end.
bool CMAnimation::mfCompileScript(char* text, CRModelMotion& model) try {
    CActionBuilder builder(*this, model, LOG_SUMMARY);
    // versionFits starts as true, so a script with no Version statement is accepted.
    bool started = false, versionFits = true;
    const auto compile = [&](const TNamedValue<ETopLevel>& keyword, const SStatement& statement) {
        // Once set, this stays set. Statements ahead of .StartScript are passed over, an early
        // .EndScript among them.
        started |= keyword.value == ETopLevel::Start;
        if (!started) return true;
        switch (keyword.value) {
            case ETopLevel::Start: break;
            case ETopLevel::End: return false;
            case ETopLevel::Action: sCompileAction(builder, statement); break;
            case ETopLevel::Version: versionFits = sCheckVersion(statement); break;
            case ETopLevel::Aliases:
                if (sHasBlock(statement)) CompileAliases(statement.data, builder);
                break;
        }
        // False ends the walk. A wrong version therefore stops everything after it, while actions
        // placed above it have already been compiled.
        return versionFits && !builder.mfIsFull();
    };
    ForEachStatement(text, kTopLevel, compile, EOnUnknownWord::SkipLine);
    mActions.Shrink();
    return versionFits && !builder.mfIsFull();
} catch (...) {
    // ReportAndRethrow has to leave by an exception, because this handler has no value to return.
    ReportAndRethrow("CMAnimation::mfCompileScript");
}
