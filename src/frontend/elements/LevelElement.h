#pragma once

#include "lumra/RendElement.h"

/// What faces and curves share: they take dynamic lights and light styles.
class CRELitSurface : public CRendElement {
public:
    void mfAddToList(SWorldSurface* surface) override;
    void mfAddToListLit(SWorldSurface* surface, uint32_t lights) override;

protected:
    explicit CRELitSurface(EElementType type) : CRendElement(type, REF_OBJECT_SPACE) { mTakesLights = 1; }

    /// Culls the element for the current view, and counts it for its status page.
    virtual bool mfIsVisible(const SWorldSurface& surface) = 0;

private:
    void mfList(SWorldSurface* surface);
};
