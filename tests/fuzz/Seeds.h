#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

using FuzzInput = std::vector<uint8_t>;

/// Valid inputs to start from. Every fuzzer defines this beside its LLVMFuzzerTestOneInput.
std::vector<FuzzInput> FuzzSeeds();

inline FuzzInput TextSeed(std::string_view text) {
    return {text.begin(), text.end()};
}
