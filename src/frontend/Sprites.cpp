// Turns the host's sprites into quads that face the camera.

#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "foundation/VectorMath.h"
#include "frontend/RenderList.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"

static void sAddQuad(int effectorId, const SPolyVertex (&corners)[4]) {
    gRenderer->mfAddPoly(effectorId, 4, corners);
}

/// A square whose first texture coordinate runs along `s` and whose second runs along `t`.
static void sAddSquare(int effectorId, const Vec3& center, const Vec3& s, const Vec3& t, SColor8 color) {
    sAddQuad(effectorId, {{center - s - t, color, {0, 0}},
                          {center + s - t, color, {1, 0}},
                          {center + s + t, color, {1, 1}},
                          {center - s + t, color, {0, 1}}});
}

/// How often the texture repeats along a beam.
static float sBeamRepeat(const SSprite& beam) {
    if (!(beam.mFlags & SPF_REPEAT)) return 1;
    const SEffector* effector = EffectorForId(beam.mEffector);
    const STexPic* texture = effector ? effector->mfGetFirstTexture() : nullptr;
    return texture && texture->mHeight > 0 ? Length(beam.mEnd - beam.mOrigin) / float(texture->mHeight) : 1;
}

/// Two crossed ribbons, and a glow where they start.
static void sAddBeam(const SSprite& beam, const Vec3& left, const Vec3& up) {
    const float repeat = sBeamRepeat(beam);
    for (const Vec3& across : {left, up}) {
        sAddQuad(beam.mEffector, {{beam.mOrigin - across, beam.mColor, {0, 0}},
                                  {beam.mOrigin + across, beam.mColor, {1, 0}},
                                  {beam.mEnd + across, beam.mEndColor, {1, repeat}},
                                  {beam.mEnd - across, beam.mEndColor, {0, repeat}}});
    }
    sAddSquare(beam.mGlowEffector, beam.mOrigin, left, up, beam.mColor);
}

void CRender3D::mfAddSprites() {
    for (const SSprite* sprite : std::span(gFrameView.mSprites, gFrameView.mNumSprites)) {
        if (!sprite) continue;
        Vec3 up = gCamera.mUp;
        if (sprite->mRotation != 0)
            RotatePointAboutAxis(up, gCamera.mForward, gCamera.mUp, sprite->mRotation);
        up *= sprite->mSize;
        // Not the camera's own left: in a mirror that is reflected, and the quad would be culled as a back
        // face.
        const Vec3 left = Cross(up, gCamera.mForward);

        if (sprite->mIsBeam)
            sAddBeam(*sprite, left, up);
        else
            sAddSquare(sprite->mEffector, sprite->mOrigin, -left, -up, sprite->mColor);
    }
}
