// The Sequence block: a texture that plays a chain of frames.

#include <algorithm>

#include "effectors/BackEndLink.h"
#include "effectors/TextureRequests.h"
#include "effectors/compiler/Statements.h"
#include "foundation/Directory.h"
#include "foundation/Path.h"
#include "foundation/Random.h"
#include "foundation/images/ImageFile.h"

namespace {

// Compiles a Sequence block into the first stage of a layer. The statements are gathered in an
// SSequenceBlock, and the Maps text then decides what to load: "*.*" takes the images of a
// directory, '#' a run of numbered frames, and other text a single texture. Both kinds of run link
// their frames through mNextInSequence with a CFrameChain. sStartChain then picks the starting
// frame and, for Loop, closes the chain into a ring.
struct SSequenceBlock {
    char mMaps[256] = "";
    float mTime = 0;
    int mRandom = 0;
    bool mLoop = false;
};

// needsValue makes sReadBlock check for an argument before it calls the handler. Loop takes none,
// so it skips the check and its warning.
struct SSequenceKeyword {
    const char* name;
    void (*handler)(SSequenceBlock&, const SStatement&);
    bool needsValue;
};

constexpr SSequenceKeyword kSequenceKeywords[] = {
    {"Maps", [](SSequenceBlock& block, const SStatement& s) { CopyText(block.mMaps, Argument(s)); }, true},
    {"Time", ReadField<&SSequenceBlock::mTime>, true},
    {"Random", ReadField<&SSequenceBlock::mRandom>, true},
    {"Loop", SetField<&SSequenceBlock::mLoop, true>, false},
};

/// False when a value is missing.
bool sReadBlock(SSequenceBlock& block, const SEffector& ef, int layerIndex, char* text) {
    bool complete = true;
    ForEachStatement(text, kSequenceKeywords, [&](const SSequenceKeyword& keyword, const SStatement& s) {
        complete = !keyword.needsValue ||
                   RequiredArgument(s, "missing %s Sequence argument for layer %d in Effector '%s'\n",
                                    layerIndex, ef.mName);
        // The handler runs only with its value present, and the first missing value ends the walk,
        // so complete can't be set back to true by a later statement.
        if (complete) keyword.handler(block, s);
        return complete;
    });
    return complete && *block.mMaps;
}

/// Links frames, in the order given, to a stage.
class CFrameChain {
public:
    // Making a chain empties the stage's list at once, even if no frame is ever appended.
    explicit CFrameChain(SEfStage& stage) : mLink(&stage.mSeqFirst) { *mLink = nullptr; }

    void mfAppend(STexPic* frame) {
        *mLink = frame;
        mLink = &frame->mNextInSequence;
        *mLink = nullptr;
        ++mCount;
    }
    int mfCount() const { return mCount; }

private:
    // Points at the pointer that will receive the next frame: mSeqFirst of the stage at first,
    // then mNextInSequence of the last frame. Appending to an empty chain therefore needs no
    // special case.
    STexPic** mLink;
    int mCount = 0;
};

/// The frame `steps` links after `first`, or the last one when the chain is shorter.
STexPic* sFollow(STexPic* first, int steps) {
    for (; steps > 0 && first->mNextInSequence; --steps) first = first->mNextInSequence;
    return first;
}

void sKeepName(SEfStage& stage, std::string_view maps) {
    const int size = static_cast<int>(maps.size()) + 1;
    char* copy = static_cast<char*>(gEffectorSystem.mfAllocShared(size, "TArray"));
    // Without memory the name is left as it was and the sequence still loads.
    if (!copy) return;
    maps.copy(copy, maps.size());
    stage.mSeqName = {copy, size, size};
}

void sStartChain(SEfStage& stage, const SSequenceBlock& block) {
    // A negative Random starts on any of that many first frames.
    const int choices = -std::clamp(block.mRandom, -stage.mSeqFrames, 0);
    // With Random at -5 and 3 frames, the clamp gives 3 choices and the start is 0, 1 or 2 links
    // in. A Random of zero or more gives 0 choices, and the test keeps the remainder from dividing
    // by zero.
    stage.mTexture = sFollow(stage.mSeqFirst, choices > 0 ? Rand15() % choices : 0);
    stage.mSeqLoop = block.mLoop;
    // Three frames need two steps to reach the last, whose link then leads back to the first. A
    // single frame links to itself.
    if (block.mLoop) sFollow(stage.mSeqFirst, stage.mSeqFrames - 1)->mNextInSequence = stage.mSeqFirst;
}

/// "fire##1-12.x" taken apart: frames "fire01.x" to "fire12.x".
struct SFramePattern {
    // Prefix and suffix point into the pattern text, which has to outlive this record. The prefix
    // has no terminator of its own, so it is printed with a length.
    std::string_view mPrefix;
    int mDigits;
    int mFirst;
    int mLast;
    const char* mSuffix;
};

// Moves the cursor past the digits, or returns 0 and leaves it in place if there are none. The cap
// keeps the result, and a loop counter one above it, within int.
int sTakeNumber(const char*& cursor) {
    constexpr int kLargest = 999'999'999;
    int64_t number = 0;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor)
        number = std::min<int64_t>(10 * number + *cursor - '0', kLargest);
    return static_cast<int>(number);
}

// For "fire##1-12.x" the cursor skips both marks, takes 1, steps over one separator of any kind,
// takes 12 and stops at ".x". It runs on to a terminator, so text must view a whole C string.
SFramePattern sSplitPattern(std::string_view text, size_t firstMark) {
    constexpr ptrdiff_t kMaxDigits = 9;
    const char* cursor = text.data() + firstMark;
    cursor += std::strspn(cursor, "#");
    const int first = sTakeNumber(cursor);
    if (*cursor) ++cursor;
    const int last = sTakeNumber(cursor);
    const int digits = static_cast<int>(std::min(std::ranges::count(text, '#'), kMaxDigits));
    return {text.substr(0, firstMark), digits, first, last, cursor};
}

/// The directory that a pattern such as "Anim/fire/*.*" or "%TexturesPath%*.*" lists, with its last
/// separator.
void sFindDirectory(const SEffector& ef, const char* pattern, char (&directory)[MAX_HOST_PATH]) {
    const char* piece = pattern + std::strspn(pattern, "%");
    CopyText(directory, *piece ? std::string_view(piece, std::strcspn(piece, "%")) : pattern);

    const TNamedValue<const char*> roots[] = {
        {"ModelsPath", gModelsPath}, {"TexturesPath", gTexturesPath}, {"SystemPath", gSystemPath}};
    if (const auto* root = FindByName(roots, directory); root && root->value)
        gFiles->mfMakePath(ef.mName, root->value, directory);

    const size_t separator = std::string_view(directory).find_last_of("/\\");
    directory[separator == std::string_view::npos ? 0 : separator + 1] = '\0';
}

}  // namespace

bool CEffector::mfCompileSequence(SEffector* ef, SEfLayer* layer, char* text) try {
    SSequenceBlock block;
    if (!sReadBlock(block, *ef, static_cast<int>(layer - ef->mLayers.begin()), text)) return false;

    SEfStage& stage = layer->mStages[0];
    sKeepName(stage, block.mMaps);
    stage.mSeqFirst = nullptr;
    stage.mSeqFrames = 0;
    // Tested before '#', so a directory whose name contains '#' is still listed as a directory.
    if (std::strstr(block.mMaps, "*.*")) {
        stage.mSeqFrames = mfReadAllImgFiles(ef, layer, block.mMaps);
    } else if (std::strchr(block.mMaps, '#')) {
        stage.mSeqFrames = mfReadTexSequence(ef, layer, block.mMaps);
    } else {
        stage.mTexture = gRenderer->mfLoadTexture(block.mMaps, 0, static_cast<int>(layer->mState));
    }

    // Needs mSeqFrames from the readers above, since it limits the random start and finds the last
    // frame. A single texture has no chain and skips this.
    if (stage.mSeqFirst) sStartChain(stage, block);
    if (!stage.mTexture) return false;
    stage.mSeqRandom = block.mRandom;
    stage.mSeqTime = block.mTime;
    return true;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileSequence");
}

int CEffector::mfReadTexSequence(SEffector*, SEfLayer* layer, const char* pattern) try {
    const char* mark = std::strchr(pattern, '#');
    if (!mark) return 0;
    const SFramePattern frames = sSplitPattern(pattern, mark - pattern);

    CFrameChain chain(layer->mStages[0]);
    for (int number = frames.mFirst; number <= frames.mLast && chain.mfCount() < MAX_TEXTURES; ++number) {
        char name[128];
        // The precision pads with zeros but never cuts: two digits turn 1 into "01", while 100
        // stays "100".
        const bool fits = FormatText(name, "%.*s%.*d%s", static_cast<int>(frames.mPrefix.size()),
                                     frames.mPrefix.data(), frames.mDigits, number, frames.mSuffix);
        STexPic* frame = fits ? LoadOptionalTexture(name, 0, static_cast<int>(layer->mState)) : nullptr;
        // The first gap ends the run: with 1-12 and frame 5 absent, the chain holds four frames.
        if (!frame) break;
        chain.mfAppend(frame);
    }
    return chain.mfCount();
} catch (...) {
    ReportAndRethrow("CEffector::mfReadTexSequence");
}

int CEffector::mfReadAllImgFiles(SEffector* ef, SEfLayer* layer, const char* pattern) try {
    char directory[MAX_HOST_PATH];
    sFindDirectory(*ef, pattern, directory);

    // Made before the test for a device, so the stage's list is emptied on that path too.
    CFrameChain chain(layer->mStages[0]);
    // Without a device there is nothing to upload to.
    if (gNoRender) return 0;
    for (const SDirectoryEntry& entry : ListDirectory(directory)) {
        char path[kMaxPath];
        if (entry.isDirectory || entry.name.starts_with('.') ||
            !FormatText(path, "%s%s", directory, entry.name.c_str()))
            continue;
        const std::unique_ptr<CImageFile> image = LoadImageFile(path);
        // A file that doesn't load as an image is passed over, whereas a numbered run ends at its
        // first failure. Frames follow the order in which ListDirectory returns them.
        if (!image) continue;
        if (STexPic* frame =
                BackEndUploadImage(image.get(), entry.name.c_str(), "AllImages", kWithoutMips, ETT_Base))
            chain.mfAppend(frame);
    }
    return chain.mfCount();
} catch (...) {
    ReportAndRethrow("CEffector::mfReadAllImgFiles");
}
