#include "tests/fuzz/Seeds.h"

#include <cstdlib>
#include <string>

#include "host/DataFolder.h"

/// Writes the seeds into the folder that LUMRA_SEEDS names, before libFuzzer reads its corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("LUMRA_SEEDS");
    if (!folder) return 0;
    int number = 0;
    for (const FuzzInput& seed : FuzzSeeds())
        host::SaveFile(std::filesystem::path(folder) / ("seed-" + std::to_string(number++)), seed);
    return 0;
}
