#pragma once

// A block of a script language as one table of keywords and what each does:
//
//     constexpr TKeyword<SWaveForm> kWaveKeywords[] = {
//         {"Level", [](SWaveForm& wave, const SStatement& s) { wave.level = s.Float(); }},
//         {"Type", sReadWaveType},
//     };
//     ParseBlock(text, kWaveKeywords, wave);
//
// Order matters, since keywords match as prefixes (see foundation/Tokenizer.h).

#include <cstddef>
#include <type_traits>

#include "foundation/Tokenizer.h"
#include "foundation/ValueReaders.h"

/// One statement of a script. The texts point into the script; the accessors are safe when they are NULL.
struct SStatement {
    const char* keyword = nullptr;  ///< As the table spells it.
    char* name = nullptr;           ///< The quoted name, or NULL.
    char* data = nullptr;           ///< The word, the parentheses' or the braces' content, or NULL.

    const char* Name() const { return name ? name : ""; }
    const char* Text() const { return data ? data : ""; }
    /// The quoted name if there is one, else the data, else NULL.
    char* NameOrData() const { return name ? name : data; }

    bool Bool() const { return ParseBool(data); }
    int Int() const { return ParseInt(data); }
    float Float() const { return ParseFloat(data); }
    /// Leaves alone what the text does not give.
    int ReadVec3(Vec3& out) const { return ParseVec3(data, out); }
};

template <class Target>
struct TKeyword {
    const char* name;
    void (*handler)(Target& target, const SStatement& statement);  ///< NULL: accepted and ignored.
};

/// What follows the report of a word that is not in the table.
enum class EOnUnknownWord { EndBlock, SkipLine };

/// Calls `visit(row, statement)` for each statement of `text`, which may be NULL. `table` holds any records
/// with a `name`. A visitor that returns bool ends the block with false.
template <class Row, size_t N, class Visitor>
void ForEachStatement(char* text, const Row (&table)[N], Visitor&& visit,
                      EOnUnknownWord onUnknown = EOnUnknownWord::EndBlock) {
    SKeyword keywords[N + 1] = {};
    for (size_t i = 0; i < N; ++i) keywords[i] = {int(i + 1), table[i].name};

    for (SStatement statement;;) {
        const int id = ParseObject(&text, keywords, &statement.name, &statement.data);
        if (id == kUnknownWord && onUnknown == EOnUnknownWord::SkipLine) continue;
        if (id == kUnknownWord || id == kEndOfText) return;

        const Row& row = table[id - 1];
        statement.keyword = row.name;
        if constexpr (std::is_void_v<decltype(visit(row, statement))>) {
            visit(row, statement);
        } else if (!visit(row, statement)) {
            return;
        }
    }
}

/// Runs the handler of each statement of `text`, which may be NULL, on `target`.
template <class Target, size_t N>
void ParseBlock(char* text, const TKeyword<Target> (&table)[N], std::type_identity_t<Target>& target,
                EOnUnknownWord onUnknown = EOnUnknownWord::EndBlock) {
    const auto run = [&](const TKeyword<Target>& keyword, const SStatement& statement) {
        if (keyword.handler) keyword.handler(target, statement);
    };
    ForEachStatement(text, table, run, onUnknown);
}
