#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "lumra/Render3D.h"

namespace host {

/// The folder of the running program, where the plug-ins lie.
std::filesystem::path ProgramFolder();

/// A frame as it was drawn: rows from the top; bytes red, green, blue and 255.
struct SFrameImage {
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mPixels;
};

/// A loaded renderer DLL, driven with the services of Engine().
class CPlugin {
public:
    /// Loads "Ossel" or "Dravik" and selects its default driver. Throws when the DLL does not load.
    explicit CPlugin(const std::string& name);
    /// Closes and deletes the renderer, and unloads the DLL.
    ~CPlugin();
    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    /// Calls the export; NULL when it made no renderer.
    CRender3D* mfConstruct();
    /// Closes the renderer if it is open, and deletes it.
    void mfDestroy();

    /// Locks, calls `draw` and unlocks; also fills `image` when one is given. False when the renderer
    /// refuses the frame.
    bool mfFrame(float time, const std::function<void()>& draw, SFrameImage* image = nullptr);

    void* const mModule;  ///< the HMODULE
    CRender3D* mRenderer = nullptr;

private:
    void mfReadBack(SFrameImage& image);
};

}  // namespace host
