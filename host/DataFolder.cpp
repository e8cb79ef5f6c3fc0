#include "host/DataFolder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace host {

void SaveFile(const fs::path& path, std::string_view text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

void SaveFile(const fs::path& path, std::span<const uint8_t> bytes) {
    SaveFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> LoadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

CTempDataFolder::CTempDataFolder() {
    std::random_device random;
    do mParent = fs::temp_directory_path() / ("lumra-" + std::to_string(random()));
    while (!fs::create_directory(mParent));
    fs::create_directory(mfPath());
    fs::current_path(mfPath());
}

CTempDataFolder::~CTempDataFolder() {
    std::error_code ignored;
    fs::current_path(mPrevious, ignored);
    fs::remove_all(mParent, ignored);
}

}  // namespace host
