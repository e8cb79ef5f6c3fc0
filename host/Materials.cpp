#include "host/Materials.h"

namespace host {

void CMaterials::mfReset() {
    *this = {};
    mfGet("default");
}

SMaterial* CMaterials::mfGet(std::string_view name) {
    if (name.empty()) return nullptr;
    SMaterial*& material = mByName[std::string(name)];
    if (material) return material;

    material = &mRecords.emplace_back();
    name.copy(material->mName, sizeof(material->mName) - 1);
    mPointers.push_back(material);
    mArray = mPointers.data();
    mCount = static_cast<int>(mPointers.size());
    return material;
}

int CMaterials::mfRegisterSound(std::string_view name) {
    return mSounds.emplace(name, static_cast<int>(mSounds.size()) + 1).first->second;
}

std::string CMaterials::mfSoundName(int handle) const {
    for (const auto& [name, known] : mSounds)
        if (known == handle) return name;
    return {};
}

}  // namespace host
