/*
 * Loads a mesh model from the named members of the current resource file and makes its render
 * element. The header's counts come first, then texture coordinates, triangles and frames, because
 * each step is checked against what was read before it. A damaged member is reported and ends the
 * load before mLoaded is set, so mfOcclude does not draw the model. Odd header values alone are
 * only reported.
 */
#include <algorithm>

#include "effectors/EffectorStore.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Bounds.h"
#include "foundation/ByteReader.h"
#include "foundation/resources/ResFile.h"
#include "models/IndexChecks.h"
#include "models/ModelMember.h"
#include "models/ModelRegistry.h"
#include "models/mesh/MeshModel.h"

namespace {

constexpr int kMeshVersion = 8;
// Two vectors of 12 bytes and a name of 16, which stand before a frame's vertices.
constexpr int kFrameHeadSize = 40;
constexpr size_t kMaxSkins = 64;

// Places of words in the header. The words without a name here are read and ignored.
enum EHeaderWord {
    HEADER_VERSION = 1,
    HEADER_FRAME_SIZE = 4,
    HEADER_NUM_VERTS = 6,
    HEADER_NUM_ST = 7,
    HEADER_NUM_TRIS = 8,
    HEADER_NUM_FRAMES = 10,
    NUM_HEADER_WORDS = 17,
};

CByteReader sMember(const char* name) {
    return CByteReader(LoadMember(*gCurResFile, name), CByteReader::kConvertByHost);
}

/// Reports what is odd about a header, none of which stops the load, and raises negative counts to 0.
void sReviewHeader(std::span<int> header) {
    const char* file = gCurResFile->mfGetFileName();
    if (header[HEADER_VERSION] != kMeshVersion)
        gLog->mfError("Mesh model '%s' has wrong version %i (must be %i)", file, header[HEADER_VERSION],
                      kMeshVersion);

    // Only these counts are raised. The frame size is left as it is, because mfReadFrames checks
    // it itself.
    constexpr std::pair<EHeaderWord, const char*> kCounts[] = {
        {HEADER_NUM_VERTS, "Mesh model '%s' has no vertices"},
        {HEADER_NUM_ST, "Mesh model '%s' has no st vertices"},
        {HEADER_NUM_TRIS, "Mesh model '%s' has no triangles"},
        {HEADER_NUM_FRAMES, "Mesh model '%s' has no frames"},
    };
    for (const auto& [word, message] : kCounts) {
        if (header[word] >= 1) continue;
        header[word] = 0;
        gLog->mfError(message, file);
    }
}

void sReportDamage(const char* member) {
    gLog->mfError("Mesh model '%s' has bad %s", gCurResFile->mfGetFileName(), member);
}

}  // namespace

void CRModelMesh::mfLoadModel() try {
    int header[NUM_HEADER_WORDS];
    CByteReader in(LoadMember(*gCurResFile, "LMMHeader"));
    for (int& word : header) word = in.I32();
    // One check after the loop is enough, as the reader remembers a read past its end.
    if (!in.Ok()) return sReportDamage("LMMHeader");
    sReviewHeader(header);

    mNumVerts = header[HEADER_NUM_VERTS];
    // mfFillRB decodes all of a frame's vertices into gModelVerts at once, so the limit is on the
    // frame's vertices, not on those the triangles use.
    if (mNumVerts > MAX_MODEL_VERTS)
        return gLog->mfError("Mesh model '%s' has too many vertices (%i > %i)", gCurResFile->mfGetFileName(),
                             mNumVerts, MAX_MODEL_VERTS);
    // The texture coordinates must be in before the triangles, whose indices are checked against
    // mSt.Num().
    if (!mfReadSt(header[HEADER_NUM_ST])) return sReportDamage("LMMSt");
    if (!mfReadTris(header[HEADER_NUM_TRIS])) return sReportDamage("LMMTris");
    if (!mfReadFrames(header[HEADER_NUM_FRAMES], header[HEADER_FRAME_SIZE]))
        return sReportDamage("LMMFrames");
    mfSetBounds();
    mfReadSkins();

    // The constructor reads frame 0 and every triangle, so it runs after all of them are in. A
    // model that lacks either loads with mElement still NULL.
    if (!mTris.IsEmpty() && !mFrames.IsEmpty() && !(mElement = new CREMeshModel(*this)))
        ThrowMemoryRefused(sizeof(CREMeshModel), "new");
    mLoaded = 1;
} catch (...) {
    ReportAndRethrow("CRModelMesh::mfLoadModel");
}

bool CRModelMesh::mfReadSt(int count) {
    CByteReader in = sMember("LMMSt");
    if (!in.Require(count, 2 * sizeof(int16_t))) return false;
    mSt.Resize(count);
    // Braces evaluate from left to right, so the two reads keep the file's order; as plain
    // function arguments they might not.
    for (STexCoord& st : mSt) st = {float(in.I16()), float(in.I16())};
    return true;
}

bool CRModelMesh::mfReadTris(int count) {
    CByteReader in = sMember("LMMTris");
    if (!in.Require(count, sizeof(LMMTris))) return false;
    // Without vertices or texture coordinates the model loads, but has nothing to draw.
    if (mNumVerts == 0 || mSt.IsEmpty()) return true;
    mTris.Resize(count);
    // The element indexes with these numbers unchecked, so each is checked here. With 100
    // vertices, 99 passes and 100 or -1 fails the load.
    for (LMMTris& triangle : mTris) {
        for (int16_t& vertex : triangle.mVertex)
            if (!IsIndex(vertex = in.I16(), mNumVerts)) return false;
        for (int16_t& st : triangle.mSt)
            if (!IsIndex(st = in.I16(), mSt.Num())) return false;
    }
    return true;
}

bool CRModelMesh::mfReadFrames(int count, int frameSize) {
    CByteReader frames = sMember("LMMFrames");
    // With no frames the frame size does not matter. Otherwise it must at least cover the head,
    // and the member must hold all the records.
    if (count > 0 && (frameSize < kFrameHeadSize || !frames.Require(count, frameSize))) return false;
    mFrames.Resize(count);
    for (SMeshFrame& frame : mFrames) {
        // Each frame gets a reader of its own record, so spare bytes after the vertices are passed
        // over. With 100 vertices a record needs 40 + 400 bytes; one of 448 loads too, one of 436
        // fails below.
        CByteReader in = frames.Records(frameSize);
        frame.mScale = in.FiniteVector();
        frame.mTranslate = in.FiniteVector();
        // The name is not kept, so mName stays empty.
        in.Skip(sizeof frame.mName);
        if (!in.Require(mNumVerts, sizeof(SMeshVert))) return false;
        frame.mVerts.Resize(mNumVerts);
        for (SMeshVert& vertex : frame.mVerts) vertex = {in.U8(), in.U8(), in.U8(), in.U8()};
    }
    return true;
}

void CRModelMesh::mfSetBounds() {
    // The bounds cover all frames, unlike the box in mfCullModel, which is frame 0's. Rounding
    // goes outwards: -3.2 becomes -4 and 7.1 becomes 8.
    SBounds bounds;
    for (const SMeshFrame& frame : mFrames)
        for (int i = 0; i < mNumVerts; i++) bounds.mfAdd(frame.mfPosition(i));
    for (int axis = 0; axis < 3; axis++) {
        mMins[axis] = std::floor(bounds.mMins[axis]);
        mMaxs[axis] = std::ceil(bounds.mMaxs[axis]);
    }
}

void CRModelMesh::mfReadSkins() {
    CByteReader in = sMember("LMMSkins");
    char name[sizeof(SEffector::mName)];
    // The number of skins follows from the member's size: a partial name at the end is dropped,
    // and so are names after the 64th.
    for (size_t left = std::min(in.Size() / sizeof name, kMaxSkins); left > 0; left--) {
        in.Text(name);
        mSkins.Add(gEffectorSystem.mfForName(name, LIGHTMAP_NONE, EET_Model, 0));
    }
    mEffector = mSkins.IsEmpty() ? gModelDefaultEffector : mSkins[0];
}
