#pragma once

#include "lumra/HostObject.h"
#include "lumra/MathTypes.h"

struct CCObject;
struct SEffector;
struct SEfLayer;
struct SFileSurface;
struct SWorldSurface;

enum EElementType : int {
    ERE_None,
    ERE_PolyMesh,
    ERE_Curve,
    ERE_MotionModel,
    ERE_MeshModel,
    ERE_PolyBlend,
    ERE_AnimPolyBlend,
    ERE_ClientPoly,
    ERE_ParticleSpray,
    ERE_TriMesh,
    ERE_Flare,
    ERE_FlareProp,
    ERE_Tree,
    ERE_Leaves,
    ERE_Branches,
};

/// Element flag: the vertices are in the space of the element's object. Other bits are each class's own.
inline constexpr int REF_OBJECT_SPACE = 0x1;

/// Anything that can stand in the render list. The host may own elements, so the slots keep their order.
class CRendElement : public CHostObject {
public:
    constexpr CRendElement() = default;

    virtual void* mfDelete(unsigned flags);
    /// Appends the geometry to the open batch, restarting it when there is no room.
    virtual void mfFillRB() {}
    virtual int mfAddObject(CCObject*, int) { return 0; }
    /// Client effects: nonzero when the element is not to be listed for this object.
    virtual int mfCullObject(CCObject*) { return 0; }
    /// Adds those of the requested lights that reach the element to its mask.
    virtual void mfMarkLights(uint32_t /*lights*/) {}
    /// Level surfaces: culls the element and appends it to the render list.
    virtual void mfAddToList(SWorldSurface*) {}
    virtual void mfAddToListLit(SWorldSurface*, uint32_t /*lights*/) {}
    /// World effects: places an instance for a level's surface, and returns the element that draws it.
    virtual CRendElement* mfCreateObject(SEffector*, SWorldSurface*, const SFileSurface*) { return nullptr; }
    virtual CRendElement* mfCopy();
    virtual void mfGetPlane(SPlane* out);
    virtual int mfIsAlive(SEffector*, CCObject*, float /*time*/) { return 1; }
    /// Self-drawing elements: draws one layer straight through the graphics API.
    virtual void mfDraw(SEffector*, SEfLayer*) {}
    /// Builds whatever lives on the device; called at every open.
    virtual void mfBuildGeometry() {}

    int mType = ERE_None;
    int mFlags = 0;
    int mTakesLights = 0;      ///< 1 for faces and curves
    uint32_t mDLightMask = 0;  ///< bit i: dynamic light i reaches the element
    int mDLightFrame = 0;      ///< frame in which the mask was last cleared

protected:
    constexpr CRendElement(EElementType type, int flags) : mType(type), mFlags(flags) {}
};
LUMRA_PIN_SIZE(CRendElement, 24);
