/*
 * Fetches members of the level file for the lump readers and keeps the outcome of the load. A
 * missing member gives an empty reader, while failures collect in mFailed, which this code sets
 * but does not clear, so the flag still tells after later readers have run.
 */
#include "models/level/LevelLoad.h"

#include <utility>

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"

CByteReader SLevelLoad::mfMember(const char* name) {
    const ByteSpan bytes = mFile.mfFileLoad(name);
    // A length above zero tells a member that could not be read from one that is missing.
    if (bytes.empty() && mFile.mfFileLength(name) > 0) {
        // A level without a member that memory did not allow would fault in every table that refers to it:
        // the load fails, and the container has said why.
        if (mFile.mfErrorReported()) ThrowReportedRefusal();
        gLog->mfMessage(LOG_WARNING, "Can't read '%s' of level <%s>\n", name, mLevelName);
    }
    return CByteReader(bytes, CByteReader::kConvertByHost);
}

SLump SLevelLoad::mfTable(const char* name, size_t recordSize, const char* reader) {
    const CByteReader records = mfMember(name);
    if (reader && records.Size() % recordSize != 0)
        gLog->mfError("%s: funny data size in resource <%s>", reader, mLevelName);
    return {records, int(records.Size() / recordSize)};
}

void SLevelLoad::mfSkip(const char* what, int record) const {
    gLog->mfMessage(LOG_WARNING, "Bad %s %d in resource <%s> (skipping)\n", what, record, mLevelName);
}

void SLevelLoad::mfReject(const char* what, int record) {
    mFailed = true;
    gLog->mfError("CModelBsp::mfLoadModel: bad %s %d in resource <%s>", what, record, mLevelName);
}

bool SLevelLoad::mfGot(const void* block) {
    if (block) return true;
    // Only the first failure counts as a refusal: after damage has failed the load, running out of
    // memory neither sets mRefused nor logs.
    if (!std::exchange(mFailed, true)) {
        mRefused = true;
        gLog->mfError("CModelBsp::mfLoadModel: no memory for <%s>", mLevelName);
    }
    return false;
}

uint8_t* SLevelLoad::mfCopyMember(const char* name) {
    CByteReader member = mfMember(name);
    if (member.AtEnd()) return nullptr;
    uint8_t* copy = MemAllocArray<uint8_t>(member.Size());
    // On failure the copy is NULL, as for a missing member; mFailed tells the two apart.
    if (mfGot(copy)) member.CopyTo({copy, member.Size()});
    return copy;
}
