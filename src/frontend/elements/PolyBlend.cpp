/*
 * Turns the object in gCurWorldObject into quads in the batch of gRB. Plain and animated blends
 * share one fill, which settles position and colour once and then builds a quad for each orient.
 * For an animated blend it also steps the effector's sequences and files each quad in gAnimQuads
 * under the textures they show. How long an object lives is decided apart from drawing: by the
 * colour time for a plain blend, by the texture sequences for an animated one.
 */
#include "frontend/elements/PolyBlend.h"

#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "foundation/FastSqrt.h"
#include "frontend/FrameStats.h"
#include "frontend/Scene.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/AnimQuadTable.h"
#include "frontend/elements/EffectQuad.h"
#include "frontend/elements/FillSteps.h"
#include "frontend/elements/Flare.h"
#include "frontend/elements/ReportedNew.h"
#include "lumra/Effector.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

constexpr float kDefaultHalfSize = 10;
/// Half size, per unit of distance, of a blend of width -1.
constexpr float kScreenSizeScale = 0.1f;
/// An object that moves with the eye is lifted by this much.
constexpr float kEyeRelativeHeight = 2000;
/// The white of effector scripts.
constexpr float kRampWhite = 252.0f / 255;
constexpr float kAnimCullRadius = 100;
/// Each further orient of an animated blend runs this many frames ahead.
constexpr int kFramesPerOrient = 2;

// The sky flag wins over the eye-relative one. An eye-relative origin is an offset from the view's
// origin, so the viewer never gets closer to such an object.
Vec3 sPosition(const CCObject& object) {
    if (object.mFlags & OF_SKY) return gSunPos;
    if (object.mFlags & OF_EYE_RELATIVE)
        return gFrameView.mOrigin + object.mOrigin + Vec3(0, 0, kEyeRelativeHeight);
    return object.mOrigin;
}

/// Black stands for "no colour given".
SColorF sObjectColor(const CCObject& object) {
    const SColor8 color = object.mColor;
    // Alpha is not looked at: black with any alpha becomes opaque white.
    if (color.r + color.g + color.b == 0) return {1, 1, 1, 1};
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// The kind bit alone does not prove the element's class, so its type is checked too before the
// cast.
CREFlare* sFlareOf(const CCObject& object) {
    const bool isFlare = (object.mKind & OK_Flare) && object.mElement && object.mElement->mType == ERE_Flare;
    return isFlare ? static_cast<CREFlare*>(object.mElement) : nullptr;
}

/// 0 at the start of a ramp and 1 from its end on.
float sRampProgress(float age, float duration) {
    // An age of 0.5 in a ramp of 2 gives 0.25. A duration of 0 counts as finished, which also
    // keeps it out of the division.
    return age < duration && duration > 0 ? age / duration : 1;
}

/// Steps every sequence to the object's frame, and files the quad that was just written under that frame.
void sLinkAnimQuad(CCObject& object, int frameOffset) {
    SEffector& effector = *gRB.mEffector;
    for (int layer = 0; layer < effector.mLayers.Num(); ++layer) {
        for (SEfStage& stage : effector.mLayers(layer).mStages) {
            // The step comes before the texture is read, so that the quad is filed under the new
            // frame.
            stage.mfStepSequence(&object, frameOffset);
            // The index count already includes the new quad, so its indices are the last
            // kQuadIndices of the batch. A stage without a texture files nothing.
            if (stage.mTexture)
                gAnimQuads.mfLink(layer, stage.mTexture, gRB.mNumIndices - kQuadIndices, kQuadIndices);
        }
    }
}

bool sSequenceHasRunOut(const SEfStage& stage, float age) {
    if (!stage.mfHasSequence()) return false;
    // With 0.1 per frame, an age of 0.25 is in frame 2. The sequence has run out when that frame
    // has no texture, or when the frame number is negative.
    const int frame = TruncToInt(age / stage.mSeqTime);
    return frame < 0 || !stage.mfFrameTexture(frame);
}

}  // namespace

CREPolyBlend::CREPolyBlend() : CRendElement(ERE_PolyBlend, 0) {}

void CREPolyBlend::mfFillRB() {
    mfFillQuads(gFrameStats.mBlends, false);
}

int CREPolyBlend::mfCullObject(CCObject*) {
    ++gFrameStats.mBlends.mNumOccluded;
    return 0;
}

CRendElement* CREPolyBlend::mfCopy() {
    return ReportedNew(new ("new CREPolyBlend") CREPolyBlend(*this), "copying a polygon blend");
}

int CREPolyBlend::mfIsAlive(SEffector*, CCObject* object, float time) {
    // The last moment still counts: with a colour time of 2, an object spawned at 10 is alive at
    // 12.
    return mParams.mColorTime == 0 || object->mSpawnTime + mParams.mColorTime >= time;
}

void CREPolyBlend::mfPrintStatus() {
    const SElementStats& plain = gFrameStats.mBlends;
    const SElementStats& animated = gFrameStats.mAnimBlends;
    PrintStatusLine("Num Indices: %i\n", plain.mNumIndices + animated.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", plain.mNumVerts + animated.mNumVerts);
    PrintStatusLine("Num Render AnimPolys: %i\n", animated.mNumRendered);
    PrintStatusLine("Num Occluding AnimPolys: %i\n", animated.mNumOccluded);
    PrintStatusLine("Num Render Polys: %i\n", plain.mNumRendered);
    PrintStatusLine("Num Occluding Polys: %i\n", plain.mNumOccluded);
    PrintStatusLine("\nBlended Polygons status info:\n");
}

void CREPolyBlend::mfFillQuads(SElementStats& stats, bool animated) {
    CCObject* const object = gCurWorldObject;
    if (!object) return;
    ++stats.mNumRendered;

    Vec3 position;
    SColorF color;
    // An invisible blend has been counted as rendered by now, but adds no quads.
    if (!mfGetPosColor(*object, position, color)) return;
    const SColor8 packed = PackEffectColor(color);

    for (int i = 0; i < mParams.mNumOrients; ++i) {
        if (!gRenderer->mfRB_CheckOverflow(kQuadVerts, kQuadTris)) return;
        // The table has a limit of its own, apart from the batch's. The restart has to come before
        // the quad is written, because the quad is filed by its place in the current batch.
        if (animated && !gAnimQuads.mfHasRoom()) gRenderer->mfRB_Restart();

        const SQuad quad = mfBuildQuad(*object, position, *mParams.mOrients[i]);
        WriteEffectQuad(quad.mCorners, packed);
        for (int corner = 0; corner < kQuadVerts; ++corner)
            gRB.mNormals[gRB.mNumVerts + corner].v = quad.mNormal;
        ApplyCustomNormal(kQuadVerts);
        // The normals above are placed from the old count on, so it moves only after they are
        // written.
        gRB.mNumVerts += kQuadVerts;

        // Orient 0 shows the current frame, orient 1 runs two frames ahead and orient 2 four.
        if (animated) sLinkAnimQuad(*object, i * kFramesPerOrient);
        stats.mNumVerts += kQuadVerts;
        stats.mNumIndices += kQuadIndices;
    }
}

// A flare takes a path of its own: its visibility scales the object's colour, and neither ramps
// nor light style apply.
bool CREPolyBlend::mfGetPosColor(const CCObject& object, Vec3& position, SColorF& color) const {
    position = sPosition(object);
    color = sObjectColor(object);

    if (CREFlare* flare = sFlareOf(object)) {
        // Coronas are drawn additively, so they fade through their colour.
        flare->mfUpdateVisibility(&color);
        // The visibility comes back in alpha. At 0.5, a red of 0.8 becomes 0.4, and alpha itself
        // is set to 1.
        const float visibility = color.a;
        color = {color.r * visibility, color.g * visibility, color.b * visibility, 1};
        return visibility != 0;
    }
    // Without ramps the light style replaces the object's own colour; content relies on that.
    const bool ramped = mParams.mColorStyle != EBS_None || mParams.mAlphaStyle != EBS_None;
    // With only an alpha ramp, the object's own red, green and blue are kept.
    color = ramped ? mfRampColor(object, color) : LightStyleColor(object.mLightStyle & 0xFF);
    return true;
}

// A colour ramp replaces the object's colour with grey. With a colour time of 4, a decay at age 1
// reaches a quarter of kRampWhite, about 0.247; other colour styles give the full white at once.
SColorF CREPolyBlend::mfRampColor(const CCObject& object, SColorF color) const {
    const float age = gEventTime - object.mSpawnTime;
    if (mParams.mColorStyle != EBS_None) {
        // Despite its name this "decay" rises from black, and ignores its start and end values.
        const float grey =
            kRampWhite * (mParams.mColorStyle == EBS_Decay ? sRampProgress(age, mParams.mColorTime) : 1);
        color = {grey, grey, grey, 1};
    }
    // Has to follow the colour ramp, which sets alpha to 1 and would wipe out this result.
    if (mParams.mAlphaStyle == EBS_Decay)
        color.a = std::lerp(mParams.mAlphaStart, mParams.mAlphaEnd, sRampProgress(age, mParams.mAlphaTime));
    return color;
}

CREPolyBlend::SQuad CREPolyBlend::mfBuildQuad(const CCObject& object, const Vec3& position,
                                              const SOrient& orient) const {
    const Vec3 center = position + orient.mOffset;
    const bool facesCamera = orient.mFlags & ORF_FACE_CAMERA;
    const Vec3 normal = facesCamera ? -gMainCamera.mForward : -orient.mNormal;

    float width = mParams.mWidth;
    float height = mParams.mHeight;
    // A width of 0 replaces the height as well, whatever its value.
    if (width == 0) {
        width = height = kDefaultHalfSize;
    } else if (width < 0) {
        const Vec3 toEye = gCamera.mOrigin - center;
        // The size grows with distance, so the blend looks equally large from anywhere. At a
        // distance of 100 the scale is -10, which turns a width of -1 into a half size of 10. The
        // height gets the same factor, so it has to be negative too to come out positive.
        const float scale = -kScreenSizeScale * FastSqrt(Dot(toEye, toEye));
        width *= scale;
        height *= scale;
    }

    // A beam runs from the old origin to the current one. Here the width is the half width at the
    // start and the height the half width at the end, so the two can differ to give a taper. The
    // orient's offset does not move its corners.
    if (mParams.mBeam) {
        const Vec3 from = object.mOldOrigin;
        const Vec3 to = object.mOrigin;
        Vec3 along = to - from;
        along.Normalize();
        const Vec3 side = Cross(along, gCamera.mUp);
        return {{from + side * width, from - side * width, to - side * height, to + side * height}, normal};
    }

    // Width and height are half sizes: a width of 10 spans 20 units between the corners.
    const Vec3 across = (facesCamera ? EffectQuadLeft() : orient.mRight) * width;
    const Vec3 up = (facesCamera ? gCamera.mUp : orient.mUp) * height;
    return {{center + across + up, center - across + up, center - across - up, center + across - up}, normal};
}

CREAnimPolyBlend::CREAnimPolyBlend() {
    // The base constructor has set the type of a plain blend, so it is replaced here.
    mType = ERE_AnimPolyBlend;
}

void CREAnimPolyBlend::mfFillRB() {
    mfFillQuads(gFrameStats.mAnimBlends, true);
}

int CREAnimPolyBlend::mfCullObject(CCObject* object) {
    ++gFrameStats.mAnimBlends.mNumOccluded;
    // Tests the same position that the fill uses, so a sky or eye-relative object is judged at its
    // derived place rather than at its stored origin. A sphere partly in view is kept.
    return CRender3D::mfCullSphere(sPosition(*object), kAnimCullRadius) == CULL_OUT;
}

CRendElement* CREAnimPolyBlend::mfCopy() {
    return ReportedNew(new ("new CREAnimPolyBlend") CREAnimPolyBlend(*this), "copying an animated blend");
}

int CREAnimPolyBlend::mfIsAlive(SEffector* effector, CCObject* object, float time) {
    for (const SEfLayer& layer : effector->mLayers) {
        for (const SEfStage& stage : layer.mStages) {
            // The first sequence to run out ends the object, even if others still play. Stages
            // without a sequence do not count, so an effector that has none keeps its objects
            // alive for ever.
            if (sSequenceHasRunOut(stage, time - object->mSpawnTime)) return 0;
        }
    }
    return 1;
}
