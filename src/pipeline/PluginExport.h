#pragma once

// The body of PackageRenderConstructor.

#include <utility>

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "frontend/Light.h"
#include "lumra/Render3D.h"

struct SPluginKind {
    const char* allocationTag;
    ERenderType renderType;
    bool swapRedAndBlue;  ///< in vertex colours
};

/// Takes over the host's services, builds the process's tables and mounts the data pack.
void BeginExport(const SEngineInterface& engine);
/// Empties the texture table, gives the host the tables that it may read, and seeds the random numbers.
void FinishExport(SEngineInterface& engine, const SPluginKind& kind);

/// Returns the renderer, or NULL, reported, when the host has no memory for it or its lightmap uploader;
/// the other steps are done anyway.
template <class TRenderer, class TLight>
CRender3D* ExportRenderer(int a, int b, SEngineInterface& engine, const SPluginKind& kind) {
    BeginExport(engine);
    // Every renderer of the process uses the one uploader, so a later export replaces it.
    delete static_cast<TLight*>(std::exchange(gLight, nullptr));
    gRenderer = CatchRefusal("constructing the renderer", static_cast<CRender3D*>(nullptr), [&] {
        TRenderer* renderer = new (kind.allocationTag) TRenderer(a, b);
        if (!renderer) ThrowMemoryRefused(sizeof(TRenderer), kind.allocationTag);
        gLight = new TLight;
        if (!gLight) {
            // A renderer without it would upload lightmaps through NULL.
            renderer->mfDelete(kFreeMemory);
            ThrowMemoryRefused(sizeof(TLight), "new");
        }
        return renderer;
    });
    FinishExport(engine, kind);
    return gRenderer;
}
