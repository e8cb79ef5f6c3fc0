/*
 * Keeps the list of light materials, found by name without regard to case, and remembers which one
 * is current. mfAdd returns the existing material for a known name, so names stay unique. The
 * renderer is told only when the current material changes.
 */
#include "lumra/LightMaterial.h"

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"
#include "lumra/TArray.h"

// Effectors point at the materials, so each has a block of its own.
static TArray<TMemPtr<SLightMaterial>> sMaterials;
// Points into sMaterials without owning; null while no material is set.
static SLightMaterial* sCurrent;

static SLightMaterial* sFind(const char* name) {
    // Cut to what fits in mName, so that an overlong name still finds the record stored under its
    // shortened form.
    const std::string_view stored = std::string_view(name).substr(0, sizeof(SLightMaterial::mName) - 1);
    for (const auto& material : sMaterials)
        if (EqualNoCase(material->mName, stored)) return material.get();
    return nullptr;
}

SLightMaterial* SLightMaterial::mfAdd(const char* name) try {
    if (!name || !*name) gLog->mfError("SLightMaterial::mfAdd: NULL name\n");
    if (!name) return nullptr;
    if (SLightMaterial* known = sFind(name)) return known;

    // Room in the list first: the host may call this, and a refusal must not get out.
    if (!sMaterials.TryReserve(sMaterials.Num() + 1)) return nullptr;
    SLightMaterial* material = NewTagged<SLightMaterial>("new");
    if (!material) return nullptr;
    CopyText(material->mName, name);
    // The list takes ownership here, and the position in it becomes the material's index.
    material->mIndex = sMaterials.Add(TMemPtr<SLightMaterial>(material));
    return material;
} catch (...) {
    ReportAndRethrow("SLightMaterial::mfAdd");
}

SLightMaterial* SLightMaterial::mfGet(const char* name) try {
    if (!name || !*name) gLog->mfError("SLightMaterial::mfGet: NULL name\n");
    if (!name) return nullptr;
    SLightMaterial* material = sFind(name);
    if (!material) gLog->mfMessage(LOG_WARNING, "Can't find LightMaterial '%s'\n", name);
    return material;
} catch (...) {
    ReportAndRethrow("SLightMaterial::mfGet");
}

void SLightMaterial::mfSetCurrent() try {
    // Spares the renderer a repeated call for the same material.
    if (sCurrent == this) return;
    sCurrent = this;
    gRenderer->mfSetMaterial(this, 1);
} catch (...) {
    ReportAndRethrow("SLightMaterial::mfSetCurrent");
}

void SLightMaterial::mfClearCurrent() try {
    if (!sCurrent) return;
    sCurrent = nullptr;
    gRenderer->mfSetMaterial(nullptr, 0);
} catch (...) {
    ReportAndRethrow("SLightMaterial::mfClearCurrent");
}
