#pragma once

// The body of PackageRenderConstructor.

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

/// Returns the renderer, or NULL when the host has no memory for it; the other steps are done anyway.
template <class TRenderer, class TLight>
CRender3D* ExportRenderer(int a, int b, SEngineInterface& engine, const SPluginKind& kind) {
    BeginExport(engine);
    gRenderer = new (kind.allocationTag) TRenderer(a, b);
    gLight = new TLight;
    FinishExport(engine, kind);
    return gRenderer;
}
