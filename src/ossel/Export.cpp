/*
 * Exports the function through which the host obtains the OpenGL renderer, passing the engine and
 * a fixed description to the shared ExportRenderer.
 */
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/LightOGL.h"
#include "pipeline/PluginExport.h"

extern "C" CRender3D* PackageRenderConstructor(int a, int b, SEngineInterface* engine) {
    constexpr SPluginKind kOssel = {
        .allocationTag = "new CRender3DOpenGL", .renderType = ERT_OpenGL, .swapRedAndBlue = false};
    return ExportRenderer<CRender3DOpenGL, CLightOGL>(a, b, *engine, kOssel);
}
