#pragma once

#include "host/Engine.h"
#include "host/View.h"
#include "lumra/Render3D.h"

namespace host {

/// Something to look at: its data, a path for the camera, and what moves in it. Times are seconds.
class CScene {
public:
    virtual ~CScene() = default;

    /// Before the plug-in is constructed: writes the scene's files below the current directory, and sets
    /// the engine's variables and collision boxes.
    virtual void mfPrepare() {}
    /// Once the renderer is open: loads the level and the models, and adds entities. Throws on failure.
    virtual void mfLoad(CRender3D& renderer, CView& view) = 0;

    /// The path starts again after this time.
    virtual float mfDuration() const = 0;
    virtual SPose mfCameraAt(float time) const = 0;

    /// In each frame, before the view is drawn: moves entities, lights and sprites, and adds polygons.
    virtual void mfAnimate(CRender3D& renderer, CView& view, float time) {}
    /// In each frame, after the view: text and pictures.
    virtual void mfDrawOverlay(CRender3D& renderer, float time) {}

    /// All that goes between lock and unlock.
    void mfDraw(CRender3D& renderer, CView& view, const SPose& eye, float time) {
        view.mfLookFrom(eye);
        mfAnimate(renderer, view, time);
        renderer.mfRenderFrame(view.mfPrepare(time));
        mfDrawOverlay(renderer, time);
        if (Engine().mVariables.mfFind("scr_printrenderstatus")->mInt) renderer.mfPrintRenderStatus();
        renderer.mfFlushRenderList(0);
    }
};

}  // namespace host
