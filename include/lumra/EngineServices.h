#pragma once

// The three service objects of the host. The plug-ins call them by slot; the slots that they never
// call belong to the host and are only padded here.

#include "lumra/Abi.h"

/// Must outlive the plug-in, whose static destructors still free through it.
class CEngineMemory {
public:
    /// Returns a block or NULL. Tags are constant texts for the host's statistics. `size` is never 0. The
    /// block may hold anything: the plug-in clears what it needs.
    virtual void* mfAlloc(size_t size, const char* tag) = 0;
    /// Returns the moved block; `block` may be NULL. Refused, it returns NULL and leaves `block` as it was. A
    /// `size` of 0 must free `block`, and may return NULL or a block, which the plug-in later hands back to
    /// mfRealloc or mfFree.
    virtual void* mfRealloc(void* block, size_t size, const char* tag) = 0;
    /// Never given NULL.
    virtual void mfFree(void* block) = 0;
    virtual void mfReserved3() {}
    /// Called after a level load and before textures are freed.
    virtual void mfCheckpoint() = 0;

protected:
    ~CEngineMemory() = default;
};

/// Levels of CEngineLog::mfMessage.
enum ELogLevel : int {
    LOG_WARNING = 3,          ///< warnings and load errors
    LOG_INFO = 4,             ///< progress and device reports
    LOG_SUMMARY = 5,          ///< load summaries and statistics
    LOG_TEARDOWN = 7,         ///< failures while tearing down
    LOG_SKELETON = 8,         ///< skeleton diagnostics
    LOG_FACETS = 9,           ///< patch-facet diagnostics
    LOG_KEYWORDS = 16,        ///< the valid keywords after an unknown word in a script
    LOG_SCRIPT_CONTEXT = 17,  ///< where that word stood
};

/// Formats are printf formats.
class CEngineLog {
public:
    virtual void mfReserved0() {}
    virtual void mfReserved1() {}
    virtual void mfReserved2() {}
    virtual void mfReserved3() {}
    virtual void mfReserved4() {}
    virtual void mfReserved5() {}
    virtual void mfReserved6() {}
    virtual void mfReserved7() {}
    virtual void mfReserved8() {}
    virtual void mfReserved9() {}
    virtual void mfReserved10() {}
    virtual void mfReserved11() {}
    virtual void mfReserved12() {}
    virtual void mfReserved13() {}
    virtual void mfPrintf(const char* format, ...) = 0;
    virtual void mfMessage(int level, const char* format, ...) = 0;
    /// A fatal condition. The host may return, and the plug-in then goes on, or throw a text.
    virtual void mfError(const char* format, ...) = 0;
    /// Names a function that an exception is passing through.
    virtual void mfUnwind(const char* format, ...) = 0;

protected:
    ~CEngineLog() = default;
};

/// Size of the buffer that CEngineFiles::mfMakePath writes into.
inline constexpr int MAX_HOST_PATH = 1024;

class CEngineFiles {
public:
    virtual void mfReserved0() {}
    virtual void mfReserved1() {}
    virtual void mfReserved2() {}
    virtual void mfReserved3() {}
    virtual void mfReserved4() {}
    virtual void mfReserved5() {}
    /// Joins root and name. An empty name gives the root, ending in a separator.
    virtual void mfMakePath(const char* name, const char* root, char* out) = 0;

protected:
    ~CEngineFiles() = default;
};
