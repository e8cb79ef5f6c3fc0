// The ".txt" file beside a model, which names its animation files.

#include <cstdio>

#include "engine_link/Services.h"
#include "foundation/File.h"
#include "foundation/KeywordTable.h"
#include "foundation/NamedValue.h"
#include "foundation/Path.h"
#include "foundation/resources/ResFile.h"
#include "models/animation/Animation.h"
#include "models/skeletal/MotionModel.h"

namespace {

enum class EListEntry { Animation, AliasesOnly };
constexpr TNamedValue<EListEntry> kEntries[] = {{"FileAnim", EListEntry::Animation},
                                                {"FileAlias", EListEntry::AliasesOnly}};

/// Only the last component's: the host's folders may have dots in their names.
void sReplaceExtension(std::span<char> path, const char* extension) {
    path[PathExtension(path.data()) - path.data()] = '\0';
    AppendText(path, extension);
}

/// The terminated text; none when the file is missing, which is no fault, or cannot be read.
CByteBuffer sReadScript(const char* path) {
    const CFile file(path);
    if (!file) return {};
    CByteBuffer text = CByteBuffer::Terminated(FileLength(file.Get()));
    if (!text) {
        gLog->mfMessage(LOG_WARNING, "Can't allocate buffer for animation script file '%s'\n", path);
    } else if (std::fread(text.Data(), 1, text.Size(), file.Get()) != text.Size()) {
        gLog->mfMessage(LOG_WARNING, "Can't load animation script file '%s'\n", path);
        return {};
    }
    return text;
}

/// Reads the compiled file if there is one, else the script. False when there is neither.
bool sReadAnimation(CMAnimation& animation, CRModelMotion& model, const char* name) {
    char path[kMaxPath];
    CopyText(path, name);
    PathDefaultExt(path, ".lma");
    if (CResFile::mfExists(path)) {
        animation.mfLoad(path, model);
        return true;
    }
    sReplaceExtension(path, ".lms");
    const CByteBuffer script = sReadScript(path);
    if (script) animation.mfCompileScript(script.As<char>(), model);
    return bool(script);
}

/// Only the first model to name a set reads it, and so only that one gets its aliases.
CMAnimation* sShareAnimation(CRModelMotion& model, const char* name) {
    CMAnimation* animation = CMAnimation::mfForName(name);
    if (!animation || animation->mLoaded) return animation;
    bool read = false;
    try {
        read = sReadAnimation(*animation, model, name);
    } catch (...) {
        // Half read, it would be taken as read by the next model to name it.
        CMAnimation::mfRemove(animation);
        throw;
    }
    if (!read) {
        CMAnimation::mfRemove(animation);
        return nullptr;
    }
    animation->mLoaded = true;
    return animation;
}

}  // namespace

void CRModelMotion::mfLoadScript() {
    char path[kMaxPath] = "";
    gFiles->mfMakePath(mName, gModelsPath, path);
    sReplaceExtension(path, ".txt");
    if (const CByteBuffer list = sReadScript(path)) mfCompileScript(list.As<char>(), path);
}

void CRModelMotion::mfCompileScript(char* text, const char* listPath) {
    const std::string_view directory(listPath, PathSkipDir(listPath));
    const auto readEntry = [&](const TNamedValue<EListEntry>& entry, const SStatement& statement) {
        char name[kMaxPath];
        if (!statement.data || !CopyText(name, directory) || !AppendText(name, statement.data)) {
            gLog->mfMessage(LOG_WARNING, "Bad file name after %s in '%s'\n", entry.name, listPath);
        } else if (entry.value == EListEntry::Animation) {
            mAnim = sShareAnimation(*this, name);
        } else {
            CMAnimation discarded;
            sReadAnimation(discarded, *this, name);
        }
    };
    ForEachStatement(text, kEntries, readEntry, EOnUnknownWord::SkipLine);
}
