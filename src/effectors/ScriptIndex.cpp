// The script files stay in memory with an index of their effector blocks, so compiling never reads a disk.

#include <algorithm>
#include <cstring>
#include <utility>

#include "effectors/EffectorStore.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/KeywordTable.h"
#include "foundation/Name.h"
#include "foundation/NamedValue.h"
#include "foundation/Path.h"
#include "foundation/Text.h"

namespace {

// Compared for exact equality. That works for a script that says 1 or 1.0, because 1 has an exact
// floating-point form.
constexpr float kScriptVersion = 1.0f;

enum class EFileKeyword { Start, End, Effector, Version };

constexpr TNamedValue<EFileKeyword> kFileKeywords[] = {
    {".StartScript", EFileKeyword::Start},
    {".EndScript", EFileKeyword::End},
    {".Effector", EFileKeyword::Effector},
    {"Version", EFileKeyword::Version},
};

// A Version statement without a value passes. False makes sForEachEffector stop, but the effectors
// visited before the statement have been handled by then and stay indexed.
bool sCheckVersion(const SStatement& statement) {
    if (!statement.data || statement.Float() == kScriptVersion) return true;
    gLog->mfMessage(LOG_WARNING, "Effector Script version (%f) must be %f\n", statement.Float(),
                    kScriptVersion);
    return false;
}

/// The line break before the next line that begins a block of the file, or NULL.
char* sNextFileBlock(char* text) {
    // The search starts behind the first line break, so a keyword on the line where the text
    // begins is not found. The result is the break itself and not the keyword, which lets the
    // caller write a terminator there without losing a character of the next block.
    for (char* line = std::strchr(text, '\n'); line; line = std::strchr(line + 1, '\n')) {
        const char* word = line + 1 + std::strspn(line + 1, " \t\r");
        if (StartsWithNoCase(word, ".Effector") || StartsWithNoCase(word, ".EndScript")) return line;
    }
    return nullptr;
}

/// A body whose braces never close would swallow the effectors after it. It ends before the next of them
/// instead; returns where reading goes on, or NULL.
char* sCloseBody(const char* name, char* body, const char* textEnd) {
    // The character before the body tells a bracketed block from a plain value. The tokenizer ends
    // a closed body at its bracket, short of the end of the text; a bracketed body that runs right
    // up to textEnd therefore never met its closing bracket.
    const bool bracketed = body[-1] == '{' || body[-1] == '(';
    if (!bracketed || body + std::strlen(body) != textEnd) return nullptr;
    gLog->mfMessage(LOG_WARNING, "Effector '%s' is not closed (it ends where the next block begins)\n", name);
    char* next = sNextFileBlock(body);
    if (next) *next++ = '\0';
    return next;
}

/// Calls `visit(name, body)` for each effector block. False when a wrong version ended the script.
template <class Visitor>
bool sForEachEffector(char* text, Visitor&& visit) {
    // Declared outside the loop because reading may restart in the middle of the file, behind an
    // unclosed body, where no second .StartScript follows.
    bool started = false;
    bool versionFits = true;
    for (char* rest = text; rest;) {
        // Measured before the tokenizer writes terminators into the text; afterwards strlen would
        // stop at the first of them.
        const char* const end = rest + std::strlen(rest);
        char* resume = nullptr;
        const auto read = [&](const TNamedValue<EFileKeyword>& keyword, const SStatement& statement) {
            started |= keyword.value == EFileKeyword::Start;
            if (!started) return true;
            if (keyword.value == EFileKeyword::Effector && *statement.Name() && statement.data) {
                // Must come before the visit: it shortens an unclosed body, and the visitor takes
                // the body's length with strlen. If effector A lacks its bracket and B follows, A
                // is visited up to the line break before B, and the outer loop starts again at B.
                resume = sCloseBody(statement.name, statement.data, end);
                visit(statement.name, statement.data);
            }
            if (keyword.value == EFileKeyword::Version) versionFits = sCheckVersion(statement);
            // False ends this pass. The outer loop then goes on only if resume is set; after
            // .EndScript or a wrong version it is NULL, and the whole walk ends.
            return !resume && versionFits && keyword.value != EFileKeyword::End;
        };
        ForEachStatement(rest, kFileKeywords, read, EOnUnknownWord::SkipLine);
        rest = resume;
    }
    return versionFits;
}

/// The file's text in a block of MemAlloc; NULL for a file that is empty or cannot be read.
char* sReadScript(const char* path) {
    const CFile file(path);
    const int size = file ? FileLength(file.Get()) : 0;
    if (size == 0) return nullptr;
    CByteBuffer text = ReadWholeFile(file.Get());
    if (!text) {
        gLog->mfError("Can't allocate %d bytes for effector file '%s'\n", size + 1, path);
        NoteRefusalsReported();
    }
    return reinterpret_cast<char*>(text.Release());
}

}  // namespace

// Gathers all files first and indexes them afterwards, in the order found. That order matters,
// since the first definition of an effector name wins.
void CEffector::mfLoadScripts() try {
    mfFreeScripts();
    char root[MAX_HOST_PATH];
    gFiles->mfMakePath("", gEffectorsPath, root);
    mfTellProgress("  Load all effectors (scanning directory '%s')...\n", root);

    mfFindFiles(root, std::strlen(root));
    if (mNumFiles == 0) return mfTellProgress("Effectors couldn't be found (asume defaults)\n\n");
    if (mNumFiles == MAX_EF_FILES) mfTellProgress("MAX_EF_FILES were hit (skipping)\n");
    mfTellProgress("  %d Effector files found.\n\n", mNumFiles);

    for (int file = 0; file < mNumFiles; ++file) mfScanScript(file);
} catch (...) {
    ReportAndRethrow("CEffector::mfLoadScripts");
}

// Joins directory and entry name without adding a separator, so `directory` must already end with
// one; subdirectories get theirs here before the recursion. Entries that begin with a dot are
// skipped, which also keeps "." and ".." from recursing without end.
void CEffector::mfFindFiles(const char* directory, size_t rootLength) try {
    for (const SDirectoryEntry& entry : ListDirectory(directory)) {
        if (mNumFiles == MAX_EF_FILES) return;
        char path[kMaxPath];
        const bool fits =
            FormatText(path, "%s%s%s", directory, entry.name.c_str(), entry.isDirectory ? "/" : "");
        if (!fits || entry.name.starts_with('.')) continue;

        if (entry.isDirectory) {
            mfFindFiles(path, rootLength);
        } else if (EndsWithNoCase(path, ".les")) {
            // The stored name is relative to the root: with root "Effectors/", the file
            // "Effectors/sub/a.les" is kept as "sub/a.les". The same rootLength is handed down
            // through all levels.
            mfKeepFile(path + rootLength, sReadScript(path));
        }
    }
} catch (...) {
    ReportAndRethrow("CEffector::mfFindFiles");
}

// Takes ownership of `text` whatever the outcome: it is stored, or freed before false is returned.
// NULL text, as from an unreadable file, and a full table give false without a message.
bool CEffector::mfKeepFile(const char* name, char* text) {
    char* nameCopy = text && mNumFiles < MAX_EF_FILES ? DuplicateText(name) : nullptr;
    if (!nameCopy) {
        if (text && mNumFiles < MAX_EF_FILES)
            ReportMemoryRefused({std::strlen(name) + 1, "malloc"}, "keeping an effector file");
        MemFree(text);
        return false;
    }
    mFileNames[mNumFiles] = nameCopy;
    mFileTexts[mNumFiles++] = text;
    return true;
}

bool CEffector::mfAddScript(const char* fileName, std::string_view text) {
    if (!mfKeepFile(fileName, DuplicateText(text))) return false;
    mfScanScript(mNumFiles - 1);
    return true;
}

// Also works before any file has been loaded, since the index is made on first use. The source
// name for messages points into mFileNames and is reset on both ways out.
void CEffector::mfScanScript(int file) try {
    char operation[kMaxPath + 32];
    FormatText(operation, "indexing the effector file '%s'", mFileNames[file]);
    // Without memory, the effectors indexed so far are kept, and the rest of the file is left out.
    CatchRefusal(operation, [&] {
        if (!mScriptIndex) mScriptIndex = NewTagged<TMap<int, SScriptEntry>>("new");
        if (!mScriptIndex) ThrowMemoryRefused(sizeof(TMap<int, SScriptEntry>), "new");
        // The tokenizer cuts up what it reads, so it gets a copy.
        const TMemPtr<char[]> text(DuplicateText(mFileTexts[file]));
        if (!text) ThrowMemoryRefused(std::strlen(mFileTexts[file]) + 1, "malloc");

        gEfSourceName = mFileNames[file];
        sForEachEffector(text.get(), [&](const char* name, const char* body) {
            const CName known(name, NAME_Add);
            // Every name that the table had no room for would be "None".
            if (known.IsNone() && !EqualNoCase(name, known.GetText())) ThrowMemoryRefused(0, "a name");
            const int key = known.GetIndex();
            // Holds across files as well as within one: the earlier entry stays and the later
            // block is ignored.
            if (mScriptIndex->FindRef(key).mFound) {
                gLog->mfMessage(LOG_WARNING, "Effector '%s' is duplicated\n", name);
                return;
            }
            // The tokenizer writes terminators in place and moves nothing, so an offset in the
            // cut-up copy is equally valid in the untouched mFileTexts. A body at offset 40 with
            // length 120 is later read there as characters 40 to 159.
            mScriptIndex->Add(
                key, {file, static_cast<int>(body - text.get()), static_cast<int>(std::strlen(body)), true});
        });
    });
    gEfSourceName = "";
} catch (...) {
    gEfSourceName = "";
    ReportAndRethrow("CEffector::mfScanScript");
}

void CEffector::mfFreeScripts() {
    DeleteTagged(std::exchange(mScriptIndex, nullptr));
    for (; mNumFiles > 0; --mNumFiles) {
        MemFree(std::exchange(mFileNames[mNumFiles - 1], nullptr));
        MemFree(std::exchange(mFileTexts[mNumFiles - 1], nullptr));
    }
}

// The caller owns the result, an array from new[]. It is a copy of the untouched text, so the
// caller can cut it up while compiling and the next request still finds the body whole.
char* CEffector::mfGetScript(const char* name) const try {
    if (!mScriptIndex) return nullptr;
    const CName known(name, NAME_Find);
    // Every unknown text gives the name "None", which an effector may well have.
    if (known.IsNone() && !EqualNoCase(name, known.GetText())) return nullptr;
    const SScriptEntry entry = mScriptIndex->FindRef(known.GetIndex());
    if (!entry.mFound) return nullptr;

    char* body = new char[entry.mLength + 1];
    if (!body) ThrowMemoryRefused(size_t(entry.mLength) + 1, "new");
    *std::copy_n(mFileTexts[entry.mFile] + entry.mOffset, entry.mLength, body) = '\0';
    return body;
} catch (...) {
    ReportAndRethrow("CEffector::mfGetScript");
}

// Cuts up `text`, so callers pass a copy. The returned array is a member whose names are freed by
// the next call. Clearing the slots first leaves NULL behind the last new name, which ends the
// list.
char** CEffector::mfListInScript(char* text) try {
    for (char*& name : mListedNames) MemFree(std::exchange(name, nullptr));
    int count = 0;
    bool refused = false;
    const bool versionFits = sForEachEffector(text, [&](const char* name, const char*) {
        if (count == kMaxListedNames) return;
        // A name without memory would end the list early.
        if (char* copy = DuplicateText(name)) {
            mListedNames[count++] = copy;
        } else {
            refused = true;
        }
    });
    if (refused) ReportMemoryRefused({0, "names of effectors"}, "listing the effectors of a script");
    return versionFits ? mListedNames : nullptr;
} catch (...) {
    ReportAndRethrow("CEffector::mfListInScript");
}

char** CEffector::mfListInFile(const char* fileName) {
    for (int file = 0; fileName && file < mNumFiles; ++file) {
        if (!EqualNoCase(mFileNames[file], fileName)) continue;
        const TMemPtr<char[]> text(DuplicateText(mFileTexts[file]));
        if (text) return mfListInScript(text.get());
        ReportMemoryRefused({std::strlen(mFileTexts[file]) + 1, "malloc"},
                            "listing the effectors of a script");
        return nullptr;
    }
    return nullptr;
}
