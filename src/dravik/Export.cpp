#include "dravik/Render3DD3D.h"
#include "dravik/textures/LightD3D.h"
#include "pipeline/PluginExport.h"

extern "C" CRender3D* PackageRenderConstructor(int a, int b, SEngineInterface* engine) {
    constexpr SPluginKind kDravik = {
        .allocationTag = "new CRender3DD3D", .renderType = ERT_Direct3D, .swapRedAndBlue = true};
    return ExportRenderer<CRender3DD3D, CLightD3D>(a, b, *engine, kDravik);
}
