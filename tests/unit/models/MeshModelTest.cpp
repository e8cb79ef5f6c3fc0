/*
 * Writes mesh model files, loads them and checks what the renderer records when a frame shows just
 * that model. The fixture numbers the files and clears the log at each load, so messages from a
 * load and the frames after it can be read together. The tests cover welding of texture
 * coordinates, normals, coarser versions, culling, the variables that hide models, and damaged
 * files. The recorded batches hold positions in model space, so expected values don't depend on
 * the pose.
 */
#include "content/MeshFile.h"
#include "effectors/EffectorStore.h"
#include "models/mesh/MeshModel.h"
#include "tests/support/RendererTest.h"

using namespace content;
using namespace testing;

namespace {

// Turns the world off in the view, so that a frame needs no level and the batches come from the
// model alone.
class MeshModel : public CRendererTest {
public:
    MeshModel() {
        mfOpen();
        mView.mParams.mFlags = VF_NO_WORLD;
    }

    static SMeshFile mfBox(const std::string& skin = "skin") {
        return BoxMesh({{-8, -8, -8}, {8, 8, 8}}, skin);
    }

    CRModelMesh& mfLoad(const Members& members) {
        // The count starts at 0 in each test, so the first model is "m0.lmm"; tests that add files
        // beside it or look for its name rely on that.
        const std::string name = "m" + std::to_string(mNumMeshes++) + ".lmm";
        host::SaveFile("Models/" + name, PackMembers(members));
        mLog.mfClear();
        return *static_cast<CRModelMesh*>(mRenderer.mfLoadModel(name.c_str(), 0));
    }

    /// The effectors of a frame with just this model in it.
    std::vector<std::string> mfShow(const CModel& model, const host::SPose& pose = {{100, 0, 0}},
                                    uint32_t flags = 0) {
        // The view is emptied first, or models from earlier calls would be drawn again.
        mView.mfClear();
        mView.mfAddObject(pose, model.mIndex).mFlags = flags;
        mfDraw();
        return mRenderer.mfBatchNames();
    }

    int mNumMeshes = 0;
};

// A position is the byte times the scale plus the frame's offset: 255 * 0.5 - 10 = 117.5. The
// bounds cover both frames and the unused fourth vertex, and are rounded outwards, so -0.5 becomes
// -1 and 117.5 becomes 118.
TEST_F(MeshModel, ASeamVertexIsDrawnWithEachOfItsTextureCoordinates) {
    SMeshFile file;
    file.frames = {{{0.5f, 1, 2}, {-10, 0, 0}, {{255, 0, 0}, {0, 0, 0}, {0, 4, 3}, {9, 9, 9}}},
                   {{1, 1, 1}, {0, -0.5f, 0}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}};
    file.texCoords = {{0, 0}, {3, -4}, {5, 6}};
    file.triangles = {{{0, 1, 2}, {0, 1, 0}}, {{1, 0, 2}, {2, 0, 0}}, {{2, 1, 1}, {1, 2, 1}}};
    const CRModelMesh& mesh = mfLoad(file.ToMembers());
    EXPECT_EQ(mesh.mMins, Vec3(-10, -1, 0));
    EXPECT_EQ(mesh.mMaxs, Vec3(118, 9, 18));

    ASSERT_THAT(mfShow(mesh), ElementsAre(gModelDefaultEffector->mName));
    const SRecordedBatch& batch = mRenderer.mBatches[0];
    // The four vertices of the file keep their numbers and the first coordinates they are used
    // with. Vertex 1 with coordinates 2 is a new pair and becomes 4; vertex 2 with coordinates 1
    // becomes 5. Later uses of a pair find the same number.
    EXPECT_THAT(batch.mIndices, ElementsAre(0, 1, 2, 4, 0, 2, 5, 4, 1));
    EXPECT_EQ(batch.mPositions[0], Vec3(117.5f, 0, 0));
    EXPECT_EQ(batch.mPositions[5], Vec3(-10, 4, 6));
    EXPECT_THAT(batch.mTexCoords[1], FieldsAre(3, -4));
    EXPECT_THAT(batch.mTexCoords[4], FieldsAre(5, 6));
    EXPECT_EQ(gNumModelVerts, 6);
    EXPECT_EQ(gNumModelIndices, 9);
}

TEST_F(MeshModel, NormalsPointOutwards) {
    ASSERT_THAT(mfShow(mfLoad(mfBox().ToMembers())), ElementsAre("skin"));
    const SRecordedBatch& batch = mRenderer.mBatches[0];
    // The box is centred on the origin, so the position of a corner is also its outward direction.
    for (size_t i = 0; i < batch.mPositions.size(); i++)
        EXPECT_GT(Dot(batch.mNormals[i], batch.mPositions[i]) / Length(batch.mPositions[i]), 0.9f);
}

TEST_F(MeshModel, GetsCoarserWithEveryLodBiasOfDistance) {
    // The coarser versions have to exist before the model is loaded, under its name with _1 and _2
    // added.
    host::SaveFile("Models/m0_1.lmm", mfBox("1").Build());
    host::SaveFile("Models/m0_2.lmm", mfBox("2").Build());
    const CRModelMesh& mesh = mfLoad(mfBox("0").ToMembers());
    // The version is the distance divided by 250, rounded down: 249 gives 0 and 600 gives 2. 2000
    // would give 8 and is held to the last version there is.
    for (const auto& [distance, skin] :
         {std::pair{249.0f, "0"}, {250.0f, "1"}, {600.0f, "2"}, {2000.0f, "2"}})
        EXPECT_THAT(mfShow(mesh, {{distance, 0, 0}}), ElementsAre(skin)) << distance;
    // A bias that can't divide the distance sensibly selects the finest version. With 1e-20 the
    // quotient would be 6e22, far too large for an int.
    for (const char* bias : {"0", "-1", "1e-20"}) {
        mVariables.mfSet("r_MeshModelLodBias", bias);
        EXPECT_THAT(mfShow(mesh, {{600, 0, 0}}), ElementsAre("0")) << bias;
    }
}

TEST_F(MeshModel, IsCulledWithTheTransformThatDrawsIt) {
    // The origin is out of view to the right; a quarter turn left swings the box in.
    const CRModelMesh& mesh = mfLoad(BoxMesh({{190, -8, -8}, {210, 8, 8}}, "skin").ToMembers());
    // Yaw 90 turns the box's centre from (200, 0, 0) to (0, 200, 0), which the origin moves to
    // (100, 0, 0), straight ahead. Yaw -90 puts it at (100, -400, 0).
    EXPECT_THAT(mfShow(mesh, {{100, -200, 0}, {0, 90, 0}}), SizeIs(1));
    EXPECT_THAT(mfShow(mesh, {{100, -200, 0}, {0, -90, 0}}), IsEmpty());
}

TEST_F(MeshModel, CanBeSwitchedOff) {
    const CRModelMesh& mesh = mfLoad(mfBox().ToMembers());
    EXPECT_THAT(mfShow(mesh, {{100, 0, 0}}, OF_VIEW_MODEL), SizeIs(1));
    // r_Hand hides the view model but not the same mesh as an ordinary object; r_NoMeshModel hides
    // that too.
    mVariables.mfSet("r_Hand", "0");
    EXPECT_THAT(mfShow(mesh, {{100, 0, 0}}, OF_VIEW_MODEL), IsEmpty());
    EXPECT_THAT(mfShow(mesh), SizeIs(1));
    mVariables.mfSet("r_NoMeshModel", "1");
    EXPECT_THAT(mfShow(mesh), IsEmpty());
}

TEST_F(MeshModel, ReportsADamagedFileAndDrawsWhatIsSafe) {
    struct SCase {
        void (*damage)(SMeshFile&);
        const char* message;
        bool loaded, drawn;
    };
    // The first case has to stay first, as its message names m0.lmm. A mesh can load and still not
    // be drawn, so the two results are listed apart.
    const SCase cases[] = {
        {[](SMeshFile& f) { f.version = 7; }, "m0.lmm' has wrong version 7 (must be 8)", true, true},
        {[](SMeshFile& f) { f.frames.clear(); }, "has no frames", true, false},
        {[](SMeshFile& f) { f.texCoords.clear(); }, "has no st vertices", true, false},
        {[](SMeshFile& f) { f.triangles.clear(); }, "has no triangles", true, false},
        {[](SMeshFile& f) { f.triangles[3].vertices[1] = 8; }, "has bad LMMTris", false, false},
        {[](SMeshFile& f) { f.triangles[3].texCoords[2] = -1; }, "has bad LMMTris", false, false},
        {[](SMeshFile& f) { f.frames[0].scale.x = INFINITY; }, "has bad LMMFrames", false, false},
        {[](SMeshFile& f) { f.frames[0].vertices.resize(1025); }, "too many vertices (1025 > 1024)", false,
         false},
        // Welding takes this one past the render buffer's size.
        {[](SMeshFile& f) { f.frames[0].vertices.resize(1024); }, "verts > MAX", true, false},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.message);
        SMeshFile file = mfBox();
        test.damage(file);
        const CRModelMesh& mesh = mfLoad(file.ToMembers());
        EXPECT_EQ(mesh.mLoaded, test.loaded);
        // One batch is expected if the model is drawn and none if not. Drawing comes before the
        // log is read, so that its messages are included.
        EXPECT_EQ(mfShow(mesh).size(), test.drawn);
        EXPECT_THAT(mLog.mfProblems(), HasSubstr(test.message));
    }
}

TEST_F(MeshModel, OnlyItsSkinsMayBeCutShort) {
    for (const auto& [name, bytes] : mfBox().ToMembers()) {
        // A fresh copy for each member leaves the others whole, so a failure can be blamed on the
        // one that was cut.
        Members members = mfBox().ToMembers();
        for (size_t length = 0; length < bytes.size(); length++) {
            members[name].assign(bytes.begin(), bytes.begin() + length);
            EXPECT_EQ(mfLoad(members).mLoaded, name == "LMMSkins") << name << " cut at " << length;
        }
    }
}

}  // namespace
