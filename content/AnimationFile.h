#pragma once

#include <variant>

#include "content/Members.h"

namespace content {

/// A compiled animation file (docs/file-formats.md); content/SkeletalFile.h has an example. Axes and angles
/// are those of SSkeletalFile. Nothing is checked, so a test can write a damaged one.
struct SAnimationFile {
    static constexpr uint32_t kHidden = 0x800;

    /// Added to the bone's rest pose. A track holds still over the numbers that it leaves out.
    struct SKey {
        int number;
        Vec3 angles{};
        Vec3 offset{};
        uint32_t flags = 0;
    };
    struct STrack {
        std::string bone;
        std::vector<SKey> keys;
    };
    struct SParam {
        std::string name;
        std::variant<float, int, std::string> value;
    };
    struct SAction {
        /// These give a bone the keys 0, 1, 2...; a bone may get both. The track of bone 0, if there is one,
        /// decides the action's length. Keep neighbouring angles within 120 degrees.
        SAction& Turn(const std::string& bone, const std::vector<Vec3>& angles);
        SAction& Move(const std::string& bone, const std::vector<Vec3>& offsets);

        std::string name;
        std::vector<SParam> params;
        std::vector<STrack> tracks;
    };

    struct SAlias {
        std::string name, bone;
    };
    struct SZone {
        std::string name;
        std::vector<std::string> bones;  ///< at most 32
        float takeDamage = 1;
        std::string type = "Body";
    };

    /// The reference is good until the next call.
    SAction& AddAction(const std::string& name, float secondsPerKey);

    Members ToMembers() const;
    Bytes Build() const { return PackMembers(ToMembers()); }

    std::vector<SAction> actions;
    std::vector<SAlias> aliases;
    std::vector<SZone> zones;
};

}  // namespace content
