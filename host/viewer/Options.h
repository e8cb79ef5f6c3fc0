#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/View.h"

namespace host {

struct SOptions {
    std::string mPlugin = "Ossel";
    std::string mDriver;
    std::filesystem::path mData;
    std::string mLevel;
    std::vector<std::pair<std::string, std::string>> mVariables;
    std::optional<SPose> mEye;
    std::filesystem::path mSaveTo;
    int mShots = 4;
    bool mVerbose = false;
    bool mHelp = false;
};

extern const char kUsage[];

/// Paths come back absolute. Throws std::invalid_argument with a text for the user.
SOptions ParseOptions(std::span<char*> arguments);

}  // namespace host
