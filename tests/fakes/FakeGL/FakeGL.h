#pragma once

// An OpenGL driver for tests. It has every extension that the renderer knows, records each call, fails
// those that a test names, and draws nothing, unless it is told to pass the calls on to the real driver.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ossel/device/GLEntries.h"

struct SGLCall {
    std::string_view name;
    std::vector<double> arguments;  ///< a double holds every number that GL takes, and every address

    /// A pointer argument. Read through it only in a handler, while the call lasts.
    template <class T>
    T* mfPointer(size_t position) const {
        return reinterpret_cast<T*>(uintptr_t(arguments.at(position)));
    }
};

struct SFakeGL {
    // What the driver is. Set these before the open.

    std::string mRenderer = "Fake";
    /// All that the renderer looks for. When forwarding, these are offered beside the real driver's.
    std::set<std::string> mExtensions;
    /// Entry points that wglGetProcAddress does not find.
    std::set<std::string, std::less<>> mMissing;
    PIXELFORMATDESCRIPTOR mPixelFormat = {};
    int mMaxTextureSize = 2048;
    /// Lets the system's driver do, and draw, all that it has an entry point for.
    bool mForward = false;

    // What it does with a call.

    /// Off, the driver costs next to nothing: for timing the renderer alone.
    bool mRecord = true;
    /// These calls return 0 and have no effect.
    std::set<std::string, std::less<>> mFailing;
    /// Run before the call of that name; false makes this one call fail.
    std::map<std::string, std::function<bool(const SGLCall&)>, std::less<>> mHandlers;
    /// Returned, once, by glGetError.
    GLenum mError = GL_NO_ERROR;

    // What has happened.

    std::vector<SGLCall> mCalls;
    int mLiveContexts = 0;
    int mLiveMemoryBlocks = 0;         ///< of wglAllocateMemoryNV
    uint16_t mGammaRamp[3][256] = {};  ///< the display's, through the 3DFX calls; starts linear

    /// The arguments of each recorded call of an entry point.
    std::vector<std::vector<double>> mfArguments(std::string_view name) const {
        std::vector<std::vector<double>> found;
        for (const SGLCall& call : mCalls) {
            if (call.name == name) found.push_back(call.arguments);
        }
        return found;
    }

    int mfCount(std::string_view name) const { return int(std::ranges::count(mCalls, name, &SGLCall::name)); }

    std::vector<std::string> mfNames() const {
        std::vector<std::string> names;
        for (const SGLCall& call : mCalls) names.emplace_back(call.name);
        return names;
    }
};

/// The state of the loaded driver `module`.
inline SFakeGL& FakeGLOf(void* module) {
    return *reinterpret_cast<SFakeGL* (*)()>(GetProcAddress(static_cast<HMODULE>(module), "FakeGLState"))();
}
