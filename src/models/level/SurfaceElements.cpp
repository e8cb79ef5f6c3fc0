/*
 * Builds the drawable element of a surface from the vertex and index data of the level file. Faces
 * and meshes share one triangle reader, while curves are read as a grid of control points and
 * handed to the tessellator and the collision world. Each builder puts its element into the
 * surface as soon as it exists, so a caller that gets false must release what it finds there. True
 * with no element in the surface means that there is nothing to draw.
 */
#include "models/level/SurfaceElements.h"

#include "engine_link/HostAllocator.h"
#include "engine_link/Services.h"
#include "foundation/Plane.h"
#include "frontend/Tess.h"
#include "frontend/elements/PolyMesh.h"
#include "frontend/elements/TriMesh.h"
#include "models/collision/CurvWorld.h"

namespace {

// Position 12, two texture coordinate pairs 16, normal 12 and colour 4 bytes. The type is 64 bits
// wide so that offsets cannot overflow: vertex 100,000,000 starts at byte 4,400,000,000.
constexpr int64_t kVertexSize = 44;
constexpr int64_t kIndexSize = 4;

// The normal is returned apart from the vertex, as not every element keeps it, but it must be read
// in any case to reach the colour.
SLevelVertex sReadVertex(CByteReader& in, Vec3& normal) {
    SLevelVertex vertex;
    vertex.mPos = in.FiniteVector();
    vertex.mST = {in.F32(), in.F32()};
    vertex.mLightmapST = {in.F32(), in.F32()};
    normal = in.Vector();
    vertex.mColor = {in.U8(), in.U8(), in.U8(), in.U8()};
    return vertex;
}

}  // namespace

CSurfaceElements::CSurfaceElements(SLevelLoad& load)
    : mLoad(load), mIndices(load.mfMember("SIndexes")), mVertices(load.mfMember("SVertexes")) {}

CByteReader CSurfaceElements::mfVertices(const SFileSurface::SGeometry& geometry) const {
    return mVertices.Section(geometry.mFirstVertex * kVertexSize, geometry.mNumVerts * kVertexSize);
}

template <class Element>
bool CSurfaceElements::mfReadTriangles(Element& element, const SFileSurface::SGeometry& geometry,
                                       Vec3** normals) {
    CByteReader vertices = mfVertices(geometry);
    CByteReader indices =
        mIndices.Section(geometry.mFirstIndex * kIndexSize, geometry.mNumIndices * kIndexSize);
    // At least one vertex is required because mfMakeFace reads the first one, and indices must
    // form whole triangles.
    if (!vertices.Ok() || !indices.Ok() || geometry.mNumVerts == 0 || geometry.mNumIndices % 3 != 0)
        return false;
    // Arrays that were obtained before a failure stay with the element and go when it is released.
    if (!mLoad.mfNewArray(element.mVerts, geometry.mNumVerts) ||
        !mLoad.mfNewArray(element.mIndices, geometry.mNumIndices) ||
        (normals && !mLoad.mfNewArray(*normals, geometry.mNumVerts)))
        return false;
    element.mNumVerts = geometry.mNumVerts;
    element.mNumIndices = geometry.mNumIndices;

    Vec3 unused;
    for (int i = 0; i < element.mNumVerts; i++)
        element.mVerts[i] = sReadVertex(vertices, normals ? (*normals)[i] : unused);
    for (int i = 0; i < element.mNumIndices; i++) {
        element.mIndices[i] = indices.U32();
        // Compared unsigned, so a negative number in the file fails too. With 4 vertices, 3 passes
        // and 4 does not.
        if (element.mIndices[i] >= uint32_t(element.mNumVerts)) return false;
    }
    // Asked again because the earlier test came before the values themselves were read.
    return vertices.Ok();
}

bool CSurfaceElements::mfMakeFace(SWorldSurface& surface, const SFileSurface& record,
                                  const SFileSurface::SGeometry& geometry) {
    auto* face = new CREPolyMesh;
    surface.mElement = face;
    if (!mLoad.mfGot(face) || !mfReadTriangles(*face, geometry, nullptr)) return false;

    face->mSurface = &surface;
    face->mFileWord = record.mPatchWidth;
    face->mPlane.normal = record.mNormal;
    // The file's plane number is not used here: normal (0, 0, 1) and a first vertex at height 64
    // give distance 64.
    face->mPlane.dist = Dot(record.mNormal, face->mVerts[0].mPos);
    face->mPlane.type = uint8_t(PlaneAxisType(record.mNormal));
    PlaneSignBits(face->mPlane);
    // The normal is read without a check for finite values; an infinite or undefined one shows up
    // in the distance.
    return std::isfinite(face->mPlane.dist);
}

bool CSurfaceElements::mfMakeMesh(SWorldSurface& surface, const SFileSurface& record) {
    auto* mesh = new CRETriMesh;
    surface.mElement = mesh;
    if (!mLoad.mfGot(mesh)) return false;

    // For a mesh the record's fields serve otherwise: mOrigin is the centre and mNormal.x the
    // radius.
    mesh->mMins = record.mMins;
    mesh->mMaxs = record.mMaxs;
    mesh->mCenter = record.mOrigin;
    mesh->mRadius = record.mNormal.x;
    return mfReadTriangles(*mesh, record.mGeometry[0], &mesh->mNormals);
}

bool CSurfaceElements::mfMakeCurve(SWorldSurface& surface, const SFileSurface& record) {
    const int width = record.mPatchWidth, height = record.mPatchHeight, count = record.mGeometry[0].mNumVerts;
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 and match an empty patch.
    if (count != int64_t(width) * height) {
        gLog->mfError("Bad Curve patch definition");
        return true;
    }
    CByteReader vertices = mfVertices(record.mGeometry[0]);
    if (!vertices.Ok()) return false;

    TLoadVector<SCurveVert> controls;
    TLoadVector<Vec3> positions;
    for (int i = 0; i < count; i++) {
        Vec3 normal;
        const SLevelVertex vertex = sReadVertex(vertices, normal);
        controls.push_back({vertex.mPos, vertex.mST, vertex.mLightmapST, normal});
        positions.push_back(vertex.mPos);
    }
    // Control points that could not be read must not reach the tessellator.
    if (!vertices.Ok()) return false;

    CRECurve* curve = gTess.mfTessCurve(width, height, controls.data());
    surface.mElement = curve;
    if (!curve) {
        gLog->mfMessage(LOG_WARNING, "Empty curve patch!\n");
        return true;
    }
    // Patches that are given one box change their level of detail together, and so do not crack.
    curve->mLodCenter = (record.mMins + record.mMaxs) * 0.5f;
    // Half the diagonal of the box: from (0, 0, 0) to (64, 64, 0) the radius is about 45.3.
    curve->mLodRadius = Length(record.mMins - curve->mLodCenter);
    curve->mCollide = gCurvWorld.mfCreatePatchFacets(width, height, positions.data());
    return mLoad.mfGot(curve->mCollide);
}
