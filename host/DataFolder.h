#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace host {

/// Writes a file, making its folders first. Throws on failure.
void SaveFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void SaveFile(const std::filesystem::path& path, std::string_view text);
/// A whole file. Throws on failure.
std::vector<uint8_t> LoadFile(const std::filesystem::path& path);

/// A fresh, empty folder named Data that is the current directory, and so the engine's data folder, for
/// as long as this object lives. Then it is deleted.
class CTempDataFolder {
public:
    CTempDataFolder();
    ~CTempDataFolder();
    CTempDataFolder(const CTempDataFolder&) = delete;
    CTempDataFolder& operator=(const CTempDataFolder&) = delete;

    std::filesystem::path mfPath() const { return mParent / "Data"; }

private:
    std::filesystem::path mParent;
    std::filesystem::path mPrevious = std::filesystem::current_path();
};

}  // namespace host
