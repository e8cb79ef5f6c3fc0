/*
 * Makes effect elements and hands them out as plain CRendElement pointers, together with a pointer
 * to their parameters where the caller has to fill them in. Allocations go through ReportedNew,
 * and a null element travels on with null parameters, so callers must check before they write. The
 * functions that take an element back cast it without a check: the tree functions accept only what
 * NewTree returned, and FinishParticleSpray only a particle spray.
 */
#include "frontend/elements/ClientEffects.h"

#include "effectors/ClientEffectLink.h"
#include "effectors/EffectorStore.h"
#include "foundation/ScalarMath.h"
#include "frontend/elements/Flare.h"
#include "frontend/elements/ParticleSpray.h"
#include "frontend/elements/PolyBlend.h"
#include "frontend/elements/ReportedNew.h"
#include "frontend/elements/tree/Tree.h"

namespace {

// The parameter type follows from the element's own mParams, so one helper serves blends and
// flares. The parameters live inside the element and must not be used after it is deleted.
template <class Element>
TNewEffect<decltype(Element::mParams)> sWithParams(Element* element) {
    return {element, element ? &element->mParams : nullptr};
}

/// What the host gets: one small quad of the first orient, which as a rule faces the camera.
CRendElement* sWithHostDefaults(TNewEffect<SPolyBlendParams> blend) {
    constexpr float kHalfSize = 8;
    if (SPolyBlendParams* params = blend.mParams) {
        params->mWidth = params->mHeight = kHalfSize;
        params->mNumOrients = 1;
        // Points into the shared table, so the blend must not free it.
        params->mOrients[0] = &gOrients[0];
    }
    return blend.mElement;
}

CRETree& sTree(CRendElement* element) {
    return *static_cast<CRETree*>(element);
}

}  // namespace

CRendElement* CreateClientEffect(int type) {
    switch (type) {
        case ERE_PolyBlend: return sWithHostDefaults(NewPolyBlend());
        case ERE_AnimPolyBlend: return sWithHostDefaults(NewAnimPolyBlend());
        // FinishParticleSpray is not called here; allocating the particles stays a separate step.
        case ERE_ParticleSpray: return NewParticleSpray().mElement;
        default: return nullptr;
    }
}

TNewEffect<SPolyBlendParams> NewPolyBlend() {
    return sWithParams(ReportedNew(new ("new CREPolyBlend") CREPolyBlend, "making a polygon blend"));
}

TNewEffect<SPolyBlendParams> NewAnimPolyBlend() {
    return sWithParams(
        ReportedNew(new ("new CREAnimPolyBlend") CREAnimPolyBlend, "making an animated blend"));
}

TNewEffect<SFlareParams> NewFlareProp() {
    return sWithParams(ReportedNew(new CREFlareProp, "making a flare"));
}

TNewEffect<SParticleSprayInfo> NewParticleSpray() {
    CREParticleSpray* spray =
        ReportedNew(new ("new CREParticleSpray") CREParticleSpray, "making a particle spray");
    // Put together by hand because sWithParams needs a member named mParams, and here it is mInfo.
    return {spray, spray ? &spray->mInfo : nullptr};
}

void FinishParticleSpray(CRendElement* spray) {
    static_cast<CREParticleSpray*>(spray)->mfAllocParticles();
}

CRendElement* NewTree() {
    return ReportedNew(new CRETree, "making a tree");
}

void SetTreeBark(CRendElement* tree, SEffector* bark) {
    sTree(tree).mfSetBark(bark);
}

void SetTreeLeaves(CRendElement* tree, SEffector* leaves) {
    sTree(tree).mfSetLeaves(leaves);
}

void SetTreeParam(CRendElement* element, ETreeParam param, float value) {
    CRETree& tree = sTree(element);
    // Two of the parameters are whole numbers, so 3.9 is passed on as 3. The setters receive the
    // address of a local, so they have to copy the value and not keep the pointer.
    const int whole = TruncToInt(value);
    switch (param) {
        case ETreeParam::LeafSize: return tree.mfSetLeafSize(&value);
        case ETreeParam::BranchSize: return tree.mfSetBranchSize(&value);
        case ETreeParam::Fullness: return tree.mfSetFullness(&value);
        case ETreeParam::Depth: return tree.mfSetDepth(&value);
        case ETreeParam::Spread: return tree.mfSetSpread(&value);
        case ETreeParam::Balance: return tree.mfSetBalance(&value);
        case ETreeParam::Twist: return tree.mfSetTwist(&value);
        case ETreeParam::Scale: return tree.mfSetScale(&value);
        case ETreeParam::TreeDepth: return tree.mfSetTreeDepth(&whole);
        case ETreeParam::Character: return tree.mfSetCharacter(&whole);
    }
}

void BuildTree(CRendElement* tree) {
    sTree(tree).mfBuild();
}
