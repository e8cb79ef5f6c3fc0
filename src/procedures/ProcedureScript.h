#pragma once

// The keyword tables of TexProcedure blocks. A keyword's argument is its quoted name, or else its data.

#include "engine_link/Services.h"
#include "foundation/KeywordTable.h"
#include "lumra/TexProcedure.h"

struct SArgument {
    const char* text;  ///< empty when it is missing
    char* block;       ///< the data that follows a quoted name, or NULL

    int Int() const { return ParseInt(text); }
    uint8_t Byte() const { return uint8_t(Int()); }
    float Float() const { return ParseFloat(text); }
};

template <class Target>
struct TProcKeyword {
    const char* name;
    void (*handler)(Target& target, const SArgument& argument);
    /// What the report of a missing argument calls the keyword; kNoArgument when it needs none.
    const char* reportedAs = name;
};

inline constexpr const char* kNoArgument = nullptr;

/// Formats of that report. They take the keyword, the procedure's type name and its name.
inline constexpr const char* kMissingArgument = "missing %s argument for Procedure '%s' for Effector '%s'\n";
inline constexpr const char* kMissingDropArgument =
    "missing %s Drop argument in Procedure '%s' for Effector '%s'\n";
inline constexpr const char* kMissingSparkArgument =
    "missing %s Spark argument in Procedure '%s' for Effector '%s'\n";

/// Reads a block of `owner`'s script, which may be NULL, into `target`.
template <class Target, class Keyword, size_t N>
void ParseProcedureBlock(char* text, const Keyword (&table)[N], Target& target, const CTexProcedure& owner,
                         const char* missing = kMissingArgument) {
    ForEachStatement(text, table, [&](const Keyword& keyword, const SStatement& statement) {
        const SArgument argument = {statement.NameOrData() ? statement.NameOrData() : "",
                                    statement.name ? statement.data : nullptr};
        if (keyword.reportedAs && !*argument.text)
            gLog->mfMessage(LOG_WARNING, missing, keyword.reportedAs, owner.mfTypeName(), owner.mName);
        else
            keyword.handler(target, argument);
    });
}

// The handlers that every class has.

template <class Procedure>
void ReadUSize(Procedure& procedure, const SArgument& argument) {
    procedure.mWidth = argument.Int();
}
template <class Procedure>
void ReadVSize(Procedure& procedure, const SArgument& argument) {
    procedure.mHeight = argument.Int();
}
template <class Procedure>
void ReadFrameRate(Procedure& procedure, const SArgument& argument) {
    procedure.mFrameRate = argument.Float();
}
