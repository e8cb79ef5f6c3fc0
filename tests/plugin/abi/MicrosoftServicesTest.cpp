// An engine built by Microsoft's compiler gets the calls to its memory, log and path services in the slots
// where it has them, `this` included: the log's functions take a variable number of arguments, and so find it
// on the stack.

#include <array>
#include <cstdarg>
#include <cstdio>

#include "lumra/Texture.h"
#include "tests/plugin/abi/Slots.h"
#include "tests/plugin/harness/PluginTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

// The highest slot in use is 17, so the counters can be indexed by slot number directly.
constexpr int kLogSlots = 18;

/// The calls that reached the Microsoft-built objects.
struct SCalls {
    int alloc, realloc, free, checkpoint, makePath;
    std::array<int, kLogSlots> log;
} gCalls;

}  // namespace

// C linkage gives these functions plain names. The two compilers encode C++ names differently, so
// the calls from MicrosoftHost.cc wouldn't link otherwise.
extern "C" void* ForwardAlloc(HostSize size, const char* tag) {
    ++gCalls.alloc;
    return host::Engine().mMemory.mfAlloc(size, tag);
}

extern "C" void* ForwardRealloc(void* block, HostSize size, const char* tag) {
    ++gCalls.realloc;
    return host::Engine().mMemory.mfRealloc(block, size, tag);
}

extern "C" void ForwardFree(void* block) {
    ++gCalls.free;
    host::Engine().mMemory.mfFree(block);
}

extern "C" void ForwardCheckpoint() {
    ++gCalls.checkpoint;
    host::Engine().mMemory.mfCheckpoint();
}

extern "C" void ForwardLog(int slot, int level, const char* format, va_list arguments) {
    char text[4096];
    // Formatting happens here, as a va_list can't be handed to a function that takes `...`. Text
    // beyond 4095 characters is cut.
    std::vsnprintf(text, sizeof text, format, arguments);
    // Counted before the text is passed on, so the count stands even if the service doesn't
    // return.
    ++gCalls.log[size_t(slot)];
    host::CLogService& log = host::Engine().mLog;
    switch (slot) {
        // The finished text goes through "%s", so that a percent sign in it isn't taken for a
        // format again.
        case 14: return log.mfPrintf("%s", text);
        case 15: return log.mfMessage(level, "%s", text);
        case 16: return log.mfError("%s", text);
        default: return log.mfUnwind("%s", text);
    }
}

extern "C" void ForwardMakePath(const char* name, const char* root, char* out) {
    ++gCalls.makePath;
    host::Engine().mFiles.mfMakePath(name, root, out);
}

BOTH_BACK_ENDS(MicrosoftServices);

TEST_P(MicrosoftServices, AreCalledInTheirSlots) {
    SEngineInterface& record = mEngine.mInterface;
    // The services are swapped before mfOpen, so the renderer works with the Microsoft-built
    // objects from the start. The cast changes no address: the plug-in simply calls through the
    // table it finds there.
    record.mMemory = static_cast<CEngineMemory*>(MicrosoftService(0));
    record.mLog = static_cast<CEngineLog*>(MicrosoftService(1));
    record.mFiles = static_cast<CEngineFiles*>(MicrosoftService(2));
    // The counters are global and both back ends run this test, so each run starts them from zero.
    gCalls = {};

    CRender3D& renderer = mfOpen();
    // The null arguments are there to make the renderer complain: this one reaches the log's error
    // slot, 16, and the null effector below reaches the message slot, 15.
    EXPECT_EQ(renderer.mfLoadTexture(nullptr, 0, ETT_Base), nullptr);
    SRect rect{0, 0, 8, 8};
    const SColorF white{1, 1, 1, 1};
    EXPECT_EQ(renderer.mfDrawPartialEf(nullptr, &rect, &rect, &white, 0, 0), 0);
    renderer.mfFreeResources(FREE_ALL);

    EXPECT_THAT(mfTakeErrors(), ElementsAre(EndsWith("_LoadTexture: NULL name")));
    EXPECT_THAT(mLog.mfWarnings(), Contains(EndsWith("::mfDrawPartialEf: NULL effector\n")));
    EXPECT_EQ(gCalls.log[16], 1);
    EXPECT_GT(gCalls.log[15], 1);
    for (const int count : {gCalls.alloc, gCalls.realloc, gCalls.free, gCalls.checkpoint, gCalls.makePath}) {
        EXPECT_GT(count, 0);
    }
}
