// The picture tests trust the builder, so its output is checked here through the reader.

#include "effectors/FrameState.h"
#include "frontend/elements/PolyMesh.h"
#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

using LevelBuilder = CLevelTest;

TEST_F(LevelBuilder, WallsFaceInwardsAndCoverAllButTheOpenings) {
    CLevelBuilder builder;
    builder.AddRoom({{0, 0, 0}, {100, 200, 300}}, "room");
    // This room has no name and adds no area to the sum. It meets the first at x = 100, where it
    // opens a hole of 20 by 30 in that wall.
    builder.AddRoom({{100, 50, 50}, {110, 70, 80}});
    float area = 0;
    for (const SWorldSurface& surface : mfLoad(builder).mfSurfaces()) {
        const auto& face = *static_cast<CREPolyMesh*>(surface.mElement);
        EXPECT_GT(face.mPlane.DistanceTo({50, 100, 150}), 0);
        for (const uint32_t* corner = face.mIndices; corner < face.mIndices + face.mNumIndices; corner += 3) {
            const auto edge = [&](int to) {
                return face.mVerts[corner[to]].mPos - face.mVerts[corner[0]].mPos;
            };
            // Taking edge 2 before edge 1 makes a triangle count as positive when it winds
            // clockwise seen from the front of its plane. A reversed one would subtract and spoil
            // the sum.
            area += Dot(Cross(edge(2), edge(1)), face.mPlane.normal) / 2;
        }
    }
    EXPECT_FLOAT_EQ(area, 2 * (100 * 200 + 200 * 300 + 100 * 300) - 20 * 30);
}

TEST_F(LevelBuilder, BakesLightAndShadowWhereTheLightmapCoordinatesPoint) {
    CLevelBuilder builder;
    builder.AddQuad("floor", {{0, 0, 0}, {256, 0, 0}, {0, 64, 0}});
    builder.AddBlock("screen", {{120, -100, 0}, {128, 200, 400}});
    builder.lights.ambient = {0, 0, 0.25f};
    builder.lights.points.push_back({{0, 0, 129}, {2, 0, 0}, 256});
    const CModelBsp& level = mfLoad(builder);

    const auto lightAt = [&](int corner) {
        const STexCoord st =
            static_cast<CREPolyMesh*>(level.mSurfaces[0].mElement)->mVerts[corner].mLightmapST;
        // Coordinates run from 0 to 1 over 128 x 128 texels of four bytes, so (0.5, 0.25) is texel
        // 32 * 128 + 64, at byte 16640.
        const uint8_t* texel = level.mfLightmap(0) + (int(st.t * 128) * 128 + int(st.s * 128)) * 4;
        return SColor8{texel[0], texel[1], texel[2], texel[3]};
    };
    // Red is 2 * 0.25 = 0.5 of full, stored as 128; the ambient blue of 0.25 is stored as 64.
    EXPECT_EQ(lightAt(0), (SColor8{128, 0, 64, 255})) << "half way to the radius leaves a quarter";
    EXPECT_EQ(lightAt(1), (SColor8{0, 0, 64, 255}));

    // The light is written to gCurObject, so an object has to be set before the call.
    gCurObject = &mView.mfAddObject();
    mRenderer.mfLightPoint({0, 64, 128});
    EXPECT_LT(gCurObject->mLightDir.y, -0.99f) << "the grid points at the light";
    gCurObject = nullptr;
}

}  // namespace
