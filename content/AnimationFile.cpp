/*
 * Turns actions, aliases and zones described by bone name into the binary members of an animation
 * file. Turn and Move fill the keys of a bone's track; ToMembers then flattens actions, tracks and
 * keys into tables, where a parent's record gives the count and first index of its children in the
 * next table. Parents go before children, since writing one table fills the queue for the next.
 * Bone names are gathered on the way and written last.
 */
#include "content/AnimationFile.h"

namespace content {
namespace {

using SKey = SAnimationFile::SKey;
using SAction = SAnimationFile::SAction;

void sSetKeys(SAction& action, const std::string& bone, Vec3 SKey::*field, const std::vector<Vec3>& values) {
    auto track = std::ranges::find(action.tracks, bone, &SAnimationFile::STrack::bone);
    std::vector<SKey>& keys = track != action.tracks.end()
                                  ? track->keys
                                  : action.tracks.emplace_back(SAnimationFile::STrack{bone, {}}).keys;
    for (size_t i = 0; i < values.size(); i++) {
        // Keys that exist keep their other field, so Turn and Move on one bone share a track.
        // After Turn with 3 angles and Move with 2 offsets, key 2 has a zero offset.
        if (i == keys.size()) keys.push_back({int(i)});
        keys[i].*field = values[i];
    }
}

/// The file has y up and z backwards.
void sWriteKey(CByteWriter& out, const SKey& key) {
    out.I16(key.number).Zeros(2).U32(key.flags);
    out.Vector({-key.angles.x, key.angles.y, -key.angles.z});
    // An offset of (1, 2, 3) is written as (-2, 3, -1).
    out.Vector({-key.offset.y, key.offset.z, -key.offset.x});
}

void sWriteParam(CByteWriter& out, CByteWriter& data, const SAnimationFile::SParam& param) {
    // The type byte is the variant's index: 0 for float, 1 for int, 2 for text. The offset is the
    // data's size before the value is appended below, so the record must be written first.
    out.Text(param.name, 32)
        .U8(uint32_t(param.value.index()))
        .Zeros(3)
        .I32(int(data.Size()))
        .Text(param.name, 32);
    if (const auto* number = std::get_if<float>(&param.value)) data.F32(*number);
    if (const auto* number = std::get_if<int>(&param.value)) data.I32(*number);
    if (const auto* text = std::get_if<std::string>(&param.value)) data.Text(*text).U8(0);
}

}  // namespace

SAction& SAction::Turn(const std::string& bone, const std::vector<Vec3>& angles) {
    sSetKeys(*this, bone, &SKey::angles, angles);
    return *this;
}

SAction& SAction::Move(const std::string& bone, const std::vector<Vec3>& offsets) {
    sSetKeys(*this, bone, &SKey::offset, offsets);
    return *this;
}

SAction& SAnimationFile::AddAction(const std::string& name, float secondsPerKey) {
    return actions.emplace_back(SAction{name, {{"FrameTime", secondsPerKey}}, {}});
}

Members SAnimationFile::ToMembers() const {
    using Out = CByteWriter;
    std::vector<std::string> boneNames;
    std::vector<STrack> tracks;
    std::vector<SParam> params;
    std::vector<SKey> keys;
    Out paramData;
    // Writes how many records there are and where they will begin, and queues them for their own member.
    const auto writeSlice = [](Out& out, auto& queue, const auto& records) {
        // The start is the queue's length before the insertion: two actions with 2 and 3 tracks
        // write (2, 0) and (3, 2).
        out.I16(int(records.size())).I16(int(queue.size()));
        queue.insert(queue.end(), records.begin(), records.end());
    };

    Members members;
    members["MAHeader"] = Out().Zeros(16).F32(1).Take();
    members["MAActions"] = WriteRecords(actions, [&](Out& out, const SAction& action) {
        writeSlice(out.Text(action.name, 32), tracks, action.tracks);
        writeSlice(out, params, action.params);
    });
    members["MABones"] = WriteRecords(tracks, [&](Out& out, const STrack& track) {
        writeSlice(out.I16(IndexIn(boneNames, track.bone)), keys, track.keys);
    });
    members["MAKeyFrames"] = WriteRecords(keys, sWriteKey);
    members["MAParams"] =
        WriteRecords(params, [&](Out& out, const SParam& param) { sWriteParam(out, paramData, param); });
    // Taken after MAParams, whose records fill it as they are written.
    members["MAParamData"] = paramData.Take();
    members["MAAliases"] = WriteRecords(aliases, [&](Out& out, const SAlias& alias) {
        out.I16(IndexIn(boneNames, alias.bone)).Text(alias.name, 32);
    });
    members["MAAliasGroups"] = WriteRecords(zones, [&](Out& out, const SZone& zone) {
        out.Text(zone.name, 64);
        // All 32 slots are written: unused ones hold -1, and bones past the 32nd are left out.
        for (size_t i = 0; i < 32; i++)
            out.I16(i < zone.bones.size() ? IndexIn(boneNames, zone.bones[i]) : -1);
        out.F32(zone.takeDamage).Text(zone.type, 64);
    });
    members["MABoneNames"] =
        WriteRecords(boneNames, [](Out& out, const std::string& name) { out.Text(name, 32); });
    return members;
}

}  // namespace content
