/*
 * Splits the input into the members of a mesh, loads it and draws it once. The seed is a box with
 * its frame doubled, so that there is more than one.
 */
#include "content/MeshFile.h"
#include "engine_link/Services.h"
#include "tests/fuzz/MemberInput.h"
#include "tests/fuzz/ModelStage.h"

namespace {

content::Members sSeed() {
    content::SMeshFile mesh = content::BoxMesh({{-8, -8, -8}, {8, 8, 8}}, "skin");
    mesh.frames.push_back(mesh.frames[0]);
    return mesh.ToMembers();
}

}  // namespace

std::vector<FuzzInput> FuzzSeeds() {
    return {JoinMembers(sSeed())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SModelStage stage;
    static const content::Members seed = sSeed();
    PlantContainer("fuzzed.lmm", gModelsPath, SplitMembers({data, size}, seed));
    // A mesh that is refused is not drawn, but the stage is cleared all the same.
    if (const CModel* mesh = CModel::mfForName("fuzzed.lmm", 0)) {
        stage.mView.mfAddObject({{100, 0, 0}, {10, 20, 30}}, mesh->mIndex);
        stage.mfDraw({});
    }
    stage.mfClear();
    return 0;
}
