#include "tests/support/HostedScope.h"

#include <cstdlib>

#include "engine_link/Services.h"

namespace {

constexpr unsigned kRandomSeed = 1;

// Resolved before any test changes the current directory, and with it Wine's current drive.
const std::filesystem::path gSourceRoot = std::filesystem::absolute(LUMRA_SOURCE_DIR);

}  // namespace

CHostedScope::CHostedScope() {
    mEngine.mfReset();
    if (std::getenv("LUMRA_LOG")) mLog.mEcho = host::CLogService::EEcho::Everything;
    ImportServices(mEngine.mInterface);
    std::srand(kRandomSeed);
}

CHostedScope::~CHostedScope() {
    // These may refer to the test's own variables.
    mMemory.mfStopFailing();
    mEngine.mCollision = {};
}

std::filesystem::path SourcePath(std::string_view relative) {
    return gSourceRoot / relative;
}
