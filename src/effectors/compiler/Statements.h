#pragma once

// What all blocks of the effector language share: how arguments are read and faults reported.

#include <cstring>
#include <string_view>
#include <utility>

#include "effectors/EffectorStore.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "foundation/KeywordTable.h"
#include "foundation/NamedValue.h"

/// Reports a fault in a script. Compiling always goes on.
template <class... Args>
void Warn(const char* format, Args... args) {
    gLog->mfMessage(LOG_WARNING, format, args...);
}

/// The quoted name if there is one, else the data; NULL when that is absent or empty.
inline char* Argument(const SStatement& statement) {
    char* argument = statement.NameOrData();
    return argument && *argument ? argument : nullptr;
}

/// As Argument, but empty rather than NULL.
inline const char* ArgumentText(const SStatement& statement) {
    return Argument(statement) ? Argument(statement) : "";
}

/// The data of `Keyword 'Form' (data)`. NULL when the form itself was given as the data: `Keyword = Form`.
inline char* Parameters(const SStatement& statement) {
    return statement.name ? statement.data : nullptr;
}

/// As Argument; a missing one is reported with `format`, which takes the keyword and then `args`.
template <class... Args>
char* RequiredArgument(const SStatement& statement, const char* format, Args... args) {
    if (!Argument(statement)) Warn(format, statement.keyword, args...);
    return Argument(statement);
}

/// RequiredArgument with the most common message.
inline char* RequiredArgument(const SStatement& statement, const SEffector& ef) {
    return RequiredArgument(statement, "missing %s argument in Effector '%s'\n", ef.mName);
}

/// The next blank-separated word, which is empty at the end of the text. Moves `cursor` past it.
inline std::string_view TakeWord(const char*& cursor) {
    constexpr const char* kBlanks = " \t\r\n";
    const char* start = cursor + std::strspn(cursor, kBlanks);
    cursor = start + std::strcspn(start, kBlanks);
    return {start, cursor};
}

// Readers that leave `field` alone when `text` is NULL.

inline void Read(const char* text, float& field) {
    if (text) field = ParseFloat(text);
}
inline void Read(const char* text, int& field) {
    if (text) field = ParseInt(text);
}
inline void Read(const char* text, Vec3& field) {
    ParseVec3(text, field);
}
/// One number stands for both ends.
inline void Read(const char* text, SRange& field) {
    float ends[2];
    const int count = ParseFloats(text, ends);
    if (count > 0) field = {ends[0], ends[count - 1]};
}
/// The exception: NULL gives the tokenizer's white.
inline void Read(const char* text, SColorF& field) {
    ParseColor(text, field);
}

/// A colour that is to end up in vertices, in the plug-in's colour order.
inline SColorF ReadVertexColor(const char* text) {
    SColorF color = {};
    ParseColor(text, color);
    if (gSwapRB) std::swap(color.r, color.b);
    return color;
}

/// Stores what `word` stands for. False, with `field` untouched, for a word that is not in the table.
template <class Value, size_t N, class Field>
bool ReadWord(const char* word, const TNamedValue<Value> (&table)[N], Field& field) {
    const TNamedValue<Value>* row = FindByName(table, word);
    if (row) field = row->value;
    return row != nullptr;
}

/// As ReadWord, for a word that only has to begin with a name of the table.
template <class Value, size_t N, class Field>
bool ReadWordStart(const char* word, const TNamedValue<Value> (&table)[N], Field& field) {
    for (const TNamedValue<Value>& row : table) {
        if (!word || !StartsWithNoCase(word, row.name)) continue;
        field = row.value;
        return true;
    }
    return false;
}

// Handlers for keyword tables.

/// `{"Amp", ReadField<&SWaveForm::mAmp>}` reads the keyword's argument into that member.
template <auto Member, class Target>
void ReadField(Target& target, const SStatement& statement) {
    Read(Argument(statement), target.*Member);
}

/// `{"Loop", SetField<&SSequence::mLoop, 1>}`: the keyword alone sets the member.
template <auto Member, auto Value, class Target>
void SetField(Target& target, const SStatement&) {
    target.*Member = Value;
}
