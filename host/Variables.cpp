#include "host/Variables.h"

#include <cstdlib>
#include <set>

namespace host {
namespace {

constexpr SCVar kHostVariables[] = {
    {"vid_width", "640"},    {"vid_height", "480"}, {"vid_fullscreen", "0"},        {"vid_colordepth", "32"},
    {"vid_alphadepth", "8"}, {"vid_zdepth", "24"},  {"vid_stencildepth", "8"},      {"vid_gamma", "1"},
    {"vid_xpos", "32"},      {"vid_ypos", "32"},    {"scr_printrenderstatus", "0"},
};

/// Texts are never freed: a record may keep pointing at its value after it was unregistered.
char* sIntern(std::string_view text) {
    static auto& texts = *new std::set<std::string>;
    return const_cast<char*>(texts.emplace(text).first->c_str());
}

void sAssign(SCVar& variable, std::string_view value) {
    variable.mString = sIntern(value);
    variable.mFloat = std::strtof(variable.mString, nullptr);
    variable.mInt = static_cast<int>(std::strtol(variable.mString, nullptr, 10));
}

}  // namespace

void CVariables::mfReset() {
    mByName.clear();
    mValues.clear();
    mRegistered.clear();
    // Plug-in code keeps pointers to these records, so they stay where they are.
    if (mOwn.empty()) mOwn.assign(std::begin(kHostVariables), std::end(kHostVariables));
    for (SCVar& variable : mOwn) {
        sAssign(variable, variable.mDefault);
        variable.mFlags = 0;
        mByName[variable.mName] = &variable;
    }
}

void CVariables::mfRegister(SCVar* variable) {
    const auto preset = mValues.find(variable->mName);
    sAssign(*variable, preset != mValues.end() ? preset->second.c_str() : variable->mDefault);
    variable->mFlags |= CVF_MODIFIED;
    mByName[variable->mName] = variable;
    mRegistered.push_back(variable);
}

void CVariables::mfUnRegister(SCVar* variable) {
    if (mfFind(variable->mName) == variable) mByName.erase(variable->mName);
    std::erase(mRegistered, variable);
}

SCVar* CVariables::mfFind(std::string_view name) const {
    const auto found = mByName.find(name);
    return found != mByName.end() ? found->second : nullptr;
}

void CVariables::mfSet(std::string_view name, std::string_view value) {
    mValues[std::string(name)] = value;
    SCVar* variable = mfFind(name);
    if (!variable) return;
    if (value != variable->mString) variable->mFlags |= CVF_MODIFIED;
    sAssign(*variable, value);
}

std::string CVariables::mfGet(std::string_view name) const {
    const SCVar* variable = mfFind(name);
    return variable ? variable->mString : "";
}

}  // namespace host
