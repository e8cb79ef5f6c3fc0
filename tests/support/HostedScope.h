#pragma once

#include "host/DataFolder.h"
#include "host/Engine.h"

/// A freshly reset engine whose services are installed in the globals of the code linked into this
/// program, and an empty data folder as the current directory. Fuzzers and benchmarks hold one; tests
/// get it through CHostedTest. Set LUMRA_LOG=1 to see the log.
class CHostedScope {
public:
    CHostedScope();
    ~CHostedScope();

    /// Blocks, by tag, that were allocated since the start (or mfForgetAllocations) and are still live.
    std::map<std::string, int> mfLeaks() const { return mMemory.mfLiveSince(mFirstRequest); }
    void mfForgetAllocations() { mFirstRequest = mMemory.mfRequests(); }

    host::CEngine& mEngine = host::Engine();
    host::CMemoryService& mMemory = mEngine.mMemory;
    host::CLogService& mLog = mEngine.mLog;
    host::CVariables& mVariables = mEngine.mVariables;
    host::CTempDataFolder mData;

private:
    size_t mFirstRequest = mMemory.mfRequests();
};

/// The absolute path of a file of the source tree, given from its root.
std::filesystem::path SourcePath(std::string_view relative);
