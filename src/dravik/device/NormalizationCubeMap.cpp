/*
 * Builds a cube texture in which the texel met by a direction holds that direction's unit vector,
 * packed as a colour. CreateNormalizationCubeMap makes the surface, then sFillFaces visits the
 * faces and sFillFace writes each one through a lock, texel by texel. The surface lives in the
 * shared gNormalizationCubeMap until ReleaseNormalizationCubeMap, and the outcome of the calls
 * goes to gLastResult.
 */
#include "dravik/device/NormalizationCubeMap.h"

#include "dravik/Render3DD3D.h"
#include "dravik/device/GuardedCall.h"
#include "foundation/ScalarMath.h"
#include "pipeline/CubeMap.h"

constexpr int kCubeSide = 256;

D3DCOLOR PackDirection(const Vec3& direction) {
    // Maps -1 to 0 and 1 to 255. Zero lands on 127.5, between two byte values, so it has no exact
    // colour.
    const auto byte = [](float component) { return D3DCOLOR(ClampToByte((component + 1) * 127.5f)); };
    return RGBA_MAKE(byte(direction.x), byte(direction.y), byte(direction.z), D3DCOLOR(255));
}

// Taken by value because Normalize changes the vector in place.
static D3DCOLOR sTexel(Vec3 direction) {
    direction.Normalize();
    return PackDirection(direction);
}

static HRESULT sFillFace(IDirectDrawSurface7& surface, int face) {
    auto locked = SizedRecord<DDSURFACEDESC2>();
    if (const HRESULT result = surface.Lock(nullptr, &locked, DDLOCK_WAIT, nullptr); FAILED(result))
        return result;

    // Dividing by size - 1 puts the outer texels exactly on the face's edge: of 256, texel 0 gives
    // -1 and texel 255 gives 2 * 255 / 255 - 1 = 1. Neighbouring faces thus agree along their
    // seams. The size must be above 1.
    const auto across = [](DWORD texel, DWORD size) { return 2.0f * texel / (size - 1) - 1; };
    auto* row = static_cast<uint8_t*>(locked.lpSurface);
    // lPitch counts bytes and may exceed the width times four, so the row pointer steps in bytes
    // and is cast only for the write.
    for (DWORD y = 0; y < locked.dwHeight; ++y, row += locked.lPitch) {
        for (DWORD x = 0; x < locked.dwWidth; ++x) {
            // Writes 32 bits per texel, which holds only because the surface is made with the 8888
            // format.
            reinterpret_cast<D3DCOLOR*>(row)[x] =
                sTexel(CubeFaceDirection(face, across(x, locked.dwWidth), across(y, locked.dwHeight)));
        }
    }
    return surface.Unlock(nullptr);
}

/// The surface is itself the first face, and has the others attached.
static HRESULT sFillFaces(IDirectDrawSurface7& cube) {
    HRESULT result = sFillFace(cube, 0);
    for (int face = 1; face < kCubeFaces && SUCCEEDED(result); ++face) {
        DDSCAPS2 caps = {};
        // The face flags are consecutive bits in the order +X, -X, +Y, -Y, +Z, -Z, so face 3
        // shifts to the flag of -Y. CubeFaceDirection has to number the faces alike.
        caps.dwCaps2 = DDSCAPS2_CUBEMAP | DDSCAPS2_CUBEMAP_POSITIVEX << face;
        IDirectDrawSurface7* surface = nullptr;
        if (FAILED(result = cube.GetAttachedSurface(&caps, &surface))) break;
        result = sFillFace(*surface, face);
        // GetAttachedSurface added a reference; the cube itself keeps the face alive.
        surface->Release();
    }
    return result;
}

bool CreateNormalizationCubeMap(const CRender3DD3D& renderer) {
    auto description = SizedRecord<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.dwWidth = description.dwHeight = kCubeSide;
    description.ddpfPixelFormat = renderer.mPixelFormats[PIXFMT_8888].mPixelFormat;
    description.ddsCaps.dwCaps = DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE;
    description.ddsCaps.dwCaps2 = DDSCAPS2_CUBEMAP | DDSCAPS2_CUBEMAP_ALLFACES;
    // Not managed: Wine samples such a cube map as black, and a lost device is rebuilt whole anyway.
    description.ddsCaps.dwCaps |= renderer.mHardware ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;

    gLastResult = renderer.mDirectDraw7->CreateSurface(&description, &gNormalizationCubeMap, nullptr);
    if (SUCCEEDED(gLastResult)) gLastResult = sFillFaces(*gNormalizationCubeMap);
    // The answer tells whether the surface exists; how the filling went is left in gLastResult.
    return gNormalizationCubeMap;
}

void ReleaseNormalizationCubeMap() {
    GuardedRelease(gNormalizationCubeMap, "gNormalizationCubeMap->Release()");
}
