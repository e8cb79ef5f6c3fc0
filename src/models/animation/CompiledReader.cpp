// Compiled animation files; docs/file-formats.md has the layouts.

#include <algorithm>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/resources/ResFile.h"
#include "models/ModelMember.h"
#include "models/RecordTable.h"
#include "models/animation/ActionBuilder.h"
#include "models/animation/Animation.h"

namespace {

/// With room for a terminator, which a name that fills its field lacks.
struct SName {
    static constexpr size_t kFieldSize = 32;

    explicit SName(CByteReader& in) { in.Text(mText, kFieldSize); }
    char mText[kFieldSize + 1];
};

SSlice sReadSlice(CByteReader& in) {
    // The file has the count first and SSlice has it last, so it must be read into a local before
    // the index.
    const int count = in.I16();
    return {in.I16(), count};
}

// Replays the record tables of a file into the builder. Records refer to each other by index: an
// action names a slice of parameters and one of tracks, and a track a slice of keys. mfLoadMembers
// must have succeeded before mfBuild, which reads the tables that it fills.
class CCompiledReader {
public:
    CCompiledReader(const char* path, CActionBuilder& builder) : mPath(path), mBuilder(builder) {}

    bool mfLoadMembers(CResFile& file);
    void mfBuild();

private:
    using FReadRecord = bool (CCompiledReader::*)(CByteReader);
    void mfReadEach(const CRecordTable& table, const SSlice& slice, const char* kind, FReadRecord read);

    // These return false for a record that points outside the file.
    bool mfReadAction(CByteReader in);
    bool mfReadParam(CByteReader in);
    bool mfReadTrack(CByteReader in);
    bool mfReadKey(CByteReader in);
    bool mfReadAlias(CByteReader in);
    bool mfReadGroup(CByteReader in);

    const char* mPath;
    CActionBuilder& mBuilder;
    CRecordTable mActions, mTracks, mKeys, mBoneNames, mParams, mAliases, mGroups;
    // Raw bytes, not records: each parameter gives an offset into them.
    ByteSpan mParamData;
};

bool CCompiledReader::mfLoadMembers(CResFile& file) {
    constexpr size_t kHeaderSize = 20;
    constexpr float kVersion = 1.0f;
    CByteReader header(LoadMember(file, "MAHeader"));
    // The version is the last 4 of the 20 bytes, so this seeks to 16. A header of another size is
    // refused before the version is read.
    header.Seek(kHeaderSize - sizeof kVersion);
    if (header.Size() != kHeaderSize || header.F32() != kVersion) {
        gLog->mfMessage(LOG_WARNING, "Incorrect LMA file <%s>", mPath);
        return false;
    }

    const auto load = [&](CRecordTable& table, const char* member, int recordSize, const char* kind) {
        table = {LoadMember(file, member), recordSize};
        // A size must be a whole number of records: 100 bytes of 6-byte tracks leave 4 over and
        // are refused.
        if (table.HasRemainder())
            gLog->mfMessage(LOG_WARNING, "Incorrect size of %s in file <%s>\n", kind, mPath);
        return !table.HasRemainder();
    };
    mParamData = LoadMember(file, "MAParamData");
    // All tables are checked before anything is built, so a malformed member adds nothing to the
    // set or the model.
    return load(mActions, "MAActions", 40, "Actions") && load(mTracks, "MABones", 6, "Bones") &&
           load(mKeys, "MAKeyFrames", 32, "Key Frames") &&
           load(mBoneNames, "MABoneNames", 32, "Bone Names") && load(mParams, "MAParams", 72, "Params") &&
           load(mAliases, "MAAliases", 34, "Aliases") && load(mGroups, "MAAliasGroups", 196, "AliasGroups");
}

void CCompiledReader::mfBuild() {
    mfReadEach(mActions, {0, mActions.Num()}, "Actions", &CCompiledReader::mfReadAction);
    mfReadEach(mAliases, {0, mAliases.Num()}, "Aliases", &CCompiledReader::mfReadAlias);
    mfReadEach(mGroups, {0, mGroups.Num()}, "AliasGroups", &CCompiledReader::mfReadGroup);
}

/// Gives up the slice at its first damaged record.
void CCompiledReader::mfReadEach(const CRecordTable& table, const SSlice& slice, const char* kind,
                                 FReadRecord read) {
    // The slice is checked as a whole before its first record is read. A full builder also stops
    // the loop, but that is no damage to the file and is not reported here; mfLoad returns false
    // for it.
    bool sound = table.Holds(slice);
    for (int i = 0; sound && i < slice.mCount && !mBuilder.mfIsFull(); i++)
        sound = (this->*read)(table[slice.mFirst + i]);
    if (!sound) gLog->mfMessage(LOG_WARNING, "Incorrect %s in file <%s>\n", kind, mPath);
}

bool CCompiledReader::mfReadAction(CByteReader in) {
    mBuilder.mfBeginAction(SName(in).mText);
    // Reads must follow the layout: 32 bytes of name, then 4 each for the track and parameter
    // slices, 40 in all. The parameters still reach the builder ahead of the tracks.
    const SSlice tracks = sReadSlice(in);
    mfReadEach(mParams, sReadSlice(in), "Params", &CCompiledReader::mfReadParam);
    mfReadEach(mTracks, tracks, "Bones", &CCompiledReader::mfReadTrack);
    mBuilder.mfEndAction();
    // Damage in a parameter or track slice was reported there and costs only the rest of that
    // slice, so the next action is still read.
    return true;
}

bool CCompiledReader::mfReadParam(CByteReader in) {
    enum EKind { kFloat, kInt, kText };
    constexpr int kPadding = 3;
    const SName name(in);
    const int kind = in.U8();
    in.Skip(kPadding);
    CByteReader data(mParamData);
    data.Seek(in.I32());
    const SName tag(in);

    if (kind == kText) {
        const ByteSpan rest = data.Bytes(data.Remaining());
        const auto end = std::ranges::find(rest, 0);
        // Text without a terminator before the member's end is refused, since the builder gets a
        // bare pointer and would read on past it.
        if (end == rest.end()) return false;
        mBuilder.mfAddTextParam(name.mText, tag.mText, reinterpret_cast<const char*>(rest.data()));
        return true;
    }
    // Floats and integers are passed on as the same raw 4 bytes; no conversion takes place here.
    const int32_t word = data.I32();
    if (!data.Ok() || (kind != kFloat && kind != kInt)) return false;
    mBuilder.mfAddParam(name.mText, tag.mText, word);
    return true;
}

bool CCompiledReader::mfReadTrack(CByteReader in) {
    CByteReader nameRecord = mBoneNames[in.I16()];
    if (!nameRecord.Ok()) return false;
    // A track that the builder declines is skipped without counting as damage, so the tracks after
    // it are still read. mfEndTrack is only for one that was begun.
    if (!mBuilder.mfBeginTrack(SName(nameRecord).mText)) return true;
    mfReadEach(mKeys, sReadSlice(in), "Key Frames", &CCompiledReader::mfReadKey);
    mBuilder.mfEndTrack();
    return true;
}

bool CCompiledReader::mfReadKey(CByteReader in) {
    const int number = in.I16();
    in.Skip(sizeof(int16_t));
    const uint32_t flags = in.U32();
    const Vec3 rotation = in.FiniteVector();
    const Vec3 translation = in.FiniteVector();
    // Asked after the last read, so that a key with a damaged field is not stored at all.
    if (in.Ok()) mBuilder.mfStoreKey(number, rotation, translation, flags);
    return in.Ok();
}

bool CCompiledReader::mfReadAlias(CByteReader in) {
    CByteReader nameRecord = mBoneNames[in.I16()];
    if (!nameRecord.Ok()) return false;
    // The result is ignored: a refused alias ends a script's list, but here the next ones are
    // still read.
    mBuilder.mfAddAlias(SName(in).mText, SName(nameRecord).mText);
    return true;
}

bool CCompiledReader::mfReadGroup(CByteReader in) {
    constexpr int kMaxBones = 32;
    SMAAliasGroup group;
    in.Text(group.mName);
    // The record has room for 32 bone indices whatever the group uses; a negative one ends a
    // shorter list.
    CByteReader bones = in.Records(kMaxBones, sizeof(int16_t));
    group.mTakeDamage = in.F32();
    char type[64];
    in.Text(type);
    group.mType = ZoneTypeForName(type);

    while (!bones.AtEnd()) {
        const int nameIndex = bones.I16();
        if (nameIndex < 0) break;
        CByteReader nameRecord = mBoneNames[nameIndex];
        if (!nameRecord.Ok()) return false;
        const SMBone* bone = mBuilder.mfBoneForAlias(SName(nameRecord).mText, group.mName);
        // A bone that cannot be had drops this group only. An index outside the name table is
        // damage to the file and gives up the groups after it too.
        if (!bone) return true;
        group.mBones.Add(bone->mNumber);
    }
    group.mBones.Shrink();
    mBuilder.mModel.mAliasGroups.Add(std::move(group));
    return true;
}

}  // namespace

bool CMAnimation::mfLoad(const char* path, CRModelMotion& model) try {
    CResFile file(path);
    CActionBuilder builder(*this, model, LOG_WARNING);
    CCompiledReader reader(path, builder);
    if (!OpenModelFile(file, path) || !reader.mfLoadMembers(file)) return false;
    reader.mfBuild();
    mActions.Shrink();
    // A full builder makes the load fail, though what was built up to then stays in the set.
    return !builder.mfIsFull();
} catch (...) {
    ReportAndRethrow("CMAnimation::mfLoad");
}
