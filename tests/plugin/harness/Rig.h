#pragma once

#include <functional>
#include <optional>

#include "host/Scene.h"
#include "host/windows/Plugin.h"
#include "tests/plugin/harness/Picture.h"
#include "tests/support/HostedScope.h"

enum class EBackEnd { Ossel, Dravik };

const char* NameOf(EBackEnd backEnd);

/// The window, unless vid_width and vid_height are set before the open. With the view's field of 90
/// degrees, a point d ahead, l to the left and u up shows at (160 - 160 l / d, 120 - 160 u / d).
inline constexpr int kRigWidth = 320;
inline constexpr int kRigHeight = 240;

/// A freshly loaded DLL on a fresh engine, with the default textures and fonts in its data folder, a fixed
/// seed and a clock that only the test moves. Write data and set variables, then mfOpen and mfDraw.
/// What cannot be done throws.
///
/// The DLL has its own globals: in a test, `gRenderer` and its like are not the plug-in's.
class CRig : public CHostedScope {
public:
    explicit CRig(EBackEnd backEnd);
    ~CRig();

    /// Calls the export, unless that has been done.
    CRender3D& mfConstruct();
    /// Constructs the renderer and opens it; false when it does not open.
    bool mfTryOpen();
    CRender3D& mfOpen();
    /// Closes for a restart and opens again.
    void mfRestart();
    /// Closes and deletes the renderer and unloads the DLL; mfLeaks then tells what it left.
    void mfUnload();

    CRender3D& mfRenderer() { return *mPlugin->mRenderer; }
    /// Index of a model, for CView::mfAddObject; loads it when needed.
    int mfModelIndex(const char* name) { return mEngine.mInterface.mfModelIndexForName(name); }
    /// Loads a level and takes VF_NO_WORLD off the view.
    CModel& mfLoadLevel(const char* name);

    /// One frame at `mTime`: lock, clear to black, `draw`, flush the render list, unlock.
    void mfFrame(const std::function<void()>& draw);
    /// The same, read back.
    CPicture mfDraw(const std::function<void()>& draw);
    /// For use inside a frame: renders `mView`.
    void mfRenderView() { mfRenderer().mfRenderFrame(mView.mfPrepare(mTime)); }
    /// One frame of a loaded scene, from where its camera is at `mTime`.
    void mfPlay(host::CScene& scene, host::SFrameImage* image = nullptr);

    /// Makes the DLL call `replacement` in place of a Windows or C runtime function that it imports.
    template <class Function>
    void mfHook(const char* import, Function* replacement) {
        mfHookImport(import, reinterpret_cast<void*>(replacement));
    }
    /// Gives the DLL the driver tests/fakes/<fake> whenever it loads `library` ("ddraw.dll"; case is
    /// ignored). The fake is freshly loaded and stays so until the rig ends. Returns its HMODULE.
    void* mfUseFake(const std::string& fake, const std::string& library);

    const EBackEnd mBackEnd;
    host::CView mView;  ///< starts at the origin, looking along +x, without a world
    float mTime = 1;
    std::optional<host::CPlugin> mPlugin;

private:
    void mfHookImport(const char* import, void* replacement);
    void mfRunFrame(const std::function<void()>& draw, host::SFrameImage* image);

    std::vector<void*> mFakes;
};
