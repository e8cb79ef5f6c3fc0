/*
 * Builds a render element for each bone that has vertices, from the file's triangle lists or from
 * its strips and fans, as r_MotModelRenderType says. One builder serves one bone: it checks each
 * corner, welds equal ones and gives the finished vertices to the element. Damaged surface data is
 * reported and left out, and the element is kept with the rest.
 */
#include <cstdlib>
#include <memory>
#include <optional>

#include "effectors/RenderVariables.h"
#include "engine_link/HostAllocator.h"
#include "engine_link/Services.h"
#include "models/skeletal/BoneElement.h"
#include "models/skeletal/MotionFile.h"
#include "models/skeletal/MotionModel.h"
#include "models/skeletal/MotionReader.h"

namespace {

/// Values of r_MotModelRenderType; any other means indexed triangles.
enum ERenderType { kCommandLists = 0, kNoSurface = 2 };

/// Welds one bone's faces or commands.
class CElementBuilder {
public:
    CElementBuilder(const SMotionFile& file, const CRModelMotion& model, const SMBone& bone)
        : mFile(file), mModel(model), mBone(bone), mWelder(bone.mNumVerts) {}

    /// Throws SMemoryRefused without memory, and then leaves nothing behind.
    CREMotionModel* mfBuild(int renderType);

private:
    std::optional<SRenderVertex> mfCorner(int modelVertex, int st) const;
    // These return false when they left something out.
    bool mfWeldFaces(CREMotionModel& element);
    bool mfWeldCommands(CREMotionModelAlt& element);

    const SMotionFile& mFile;
    const CRModelMotion& mModel;
    const SMBone& mBone;
    CVertexWelder mWelder;
};

// The file numbers vertices across the whole model, the element within its bone. For a bone with
// 20 vertices from 100 on, 105 becomes 5, while 95 and 120 belong to other bones and give no
// corner.
std::optional<SRenderVertex> CElementBuilder::mfCorner(int modelVertex, int st) const {
    const int vertex = modelVertex - mBone.mFirstVert;
    if (!IsIndex(vertex, mBone.mNumVerts) || !mModel.mSt.IsValidIndex(st)) return std::nullopt;
    return SRenderVertex{int16_t(vertex), int16_t(st)};
}

bool CElementBuilder::mfWeldFaces(CREMotionModel& element) {
    const SSlice faces = mFile.mBones[mBone.mNumber].mFaces;
    for (int i = 0; i < faces.mCount; i++) {
        CByteReader in = mFile.mFaces[faces.mFirst + i];
        // A face is three vertex numbers followed by three texture coordinate numbers. Braces
        // evaluate in order, which keeps the six reads in step with the file.
        const int vertices[] = {in.U16(), in.U16(), in.U16()};
        const std::optional<SRenderVertex> corners[] = {mfCorner(vertices[0], in.U16()),
                                                        mfCorner(vertices[1], in.U16()),
                                                        mfCorner(vertices[2], in.U16())};
        // A face with one bad corner is dropped whole, before any of its corners is welded, so
        // mIndices stays a multiple of three.
        if (!corners[0] || !corners[1] || !corners[2]) continue;
        for (const auto& corner : corners) element.mIndices.Add(mWelder.mfAdd(*corner));
    }
    // Of 10 faces with one dropped, 27 indices are left instead of 30, and the caller reports the
    // damage.
    return element.mIndices.Num() == 3 * faces.mCount;
}

void sAddCommand(CREMotionModelAlt& element, bool isStrip, const TLoadVector<int>& vertices) {
    const int count = int(vertices.size());
    // The sign tells the kinds apart: positive for a strip, negative for a fan.
    element.mCommands.Add(int16_t(isStrip ? count : -count));
    for (int vertex : vertices) element.mCommands.Add(int16_t(vertex));
    element.mNumCommandVerts += count;

    // The same shape again as triangles. A strip gives (0,1,2), (2,1,3), (2,3,4); a fan gives
    // (0,1,2), (0,2,3), (0,3,4).
    for (int i = 2; i < count; i++) {
        // Every other triangle of a strip runs the other way round.
        const int first = isStrip ? i - 2 + i % 2 : 0;
        const int second = isStrip ? i - 1 - i % 2 : i - 1;
        for (int corner : {first, second, i}) element.mIndices.Add(vertices[corner]);
    }
}

bool CElementBuilder::mfWeldCommands(CREMotionModelAlt& element) {
    CByteReader in = mFile.mCommands[mFile.mBones[mBone.mNumber].mCommands];
    TLoadVector<int> vertices;
    // The end of the slice reads as the closing 0.
    while (const int count = in.I16()) {
        vertices.clear();
        for (int i = 0; i < std::abs(count); i++) {
            // The texture coordinate comes first in the file. It is read in a statement of its own
            // because the order in which arguments are evaluated is not fixed.
            const int st = in.I16();
            const std::optional<SRenderVertex> corner = mfCorner(in.I16(), st);
            // Past the end the reads give 0, which can pass as a corner, so the reader is asked as
            // well. A failure ends the list, but commands added before it stay.
            if (!corner || !in.Ok()) return false;
            vertices.push_back(mWelder.mfAdd(*corner));
        }
        // Fewer than three vertices make no triangle, so such a command is skipped and the list
        // goes on.
        if (vertices.size() >= 3) sAddCommand(element, count > 0, vertices);
    }
    return true;
}

struct SDeleteElement {
    void operator()(CRendElement* element) const { element->mfDelete(kFreeMemory); }
};

CREMotionModel* CElementBuilder::mfBuild(int renderType) {
    const bool withCommands = renderType == kCommandLists;
    // The pointer owns the element until release(), so an exception during welding deletes it
    // through its own mfDelete.
    std::unique_ptr<CREMotionModel, SDeleteElement> element(
        withCommands ? new CREMotionModelAlt(mModel, mBone) : new CREMotionModel(mModel, mBone));
    if (!element)
        ThrowMemoryRefused(withCommands ? sizeof(CREMotionModelAlt) : sizeof(CREMotionModel), "new");
    if (withCommands) {
        auto& commands = static_cast<CREMotionModelAlt&>(*element);
        if (!mfWeldCommands(commands)) mFile.mfReportDamage("RendCmds");
        // The batch gets the commands as a bare pointer without a length, so the closing 0 is
        // needed even when the list is damaged or empty.
        commands.mCommands.Add(0);
        commands.mCommands.Shrink();
    } else if (renderType != kNoSurface && !mfWeldFaces(*element)) {
        mFile.mfReportDamage("Faces");
    }
    // Taken after all corners are welded, since the indices and commands refer to this list. With
    // kNoSurface there are no indices, and the element draws nothing.
    element->mRendVerts = mWelder.mfFinish();
    element->mIndices.Shrink();
    return element.release();
}

}  // namespace

// False only for a bone too large to be skinned; damaged faces or commands do not fail the build.
// Elements made before that bone stay with the model.
bool BuildMotionElements(const SMotionFile& file, CRModelMotion& model) {
    for (SMBone& bone : model.mBones) {
        if (bone.mNumVerts == 0 || bone.mNumber >= MAX_BONES) continue;
        // Rigid bones are exempt, because they are drawn straight from the model's own vertices.
        if (!bone.mRigid && bone.mNumVerts > MAX_MODEL_VERTS) {
            gLog->mfMessage(LOG_WARNING,
                            "Bone '%s' has too many vertices to be skinned (%d > %d, model: %s)\n",
                            bone.mName, bone.mNumVerts, MAX_MODEL_VERTS, model.mName);
            return false;
        }
        // The element keeps references to the model and to this bone, so mBones must not be
        // resized or moved from here on.
        bone.mElement = CElementBuilder(file, model, bone).mfBuild(r_MotModelRenderType.mInt);
    }
    return true;
}
