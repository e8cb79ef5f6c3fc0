#pragma once

#include "content/LevelBuilder.h"
#include "models/animation/Animation.h"
#include "models/skeletal/MotionModel.h"
#include "tests/support/JointedPole.h"
#include "tests/support/RendererTest.h"

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "which is " << arg.x << " " << arg.y << " " << arg.z;
    return Length(arg - Vec3(x, y, z)) < 1e-3f;
}
inline auto IsAt(const Vec3& point) {
    return IsAt(point.x, point.y, point.z);
}

/// An open renderer in an empty level, whose eye, at the origin, looks along +x.
class CSkeletalTest : public CRendererTest {
public:
    CSkeletalTest() {
        mfOpen(".Effector 'spark' { ClientEffect 'AnimPolyBlend' { } Layer { Map 'spark' } }");
        mfEnter(content::CLevelBuilder());
    }

    void mfEnter(const content::CLevelBuilder& level) {
        const std::string name = std::to_string(mNumLevels++) + ".llv";
        host::SaveFile("Levels/" + name, level.Build());
        mRenderer.mfLoadModel(name.c_str(), 0);
    }

    /// Starts with an empty log.
    CRModelMotion& mfModel(const std::string& name) {
        mLog.mfClear();
        return *static_cast<CRModelMotion*>(mRenderer.mfLoadModel((name + ".lmd").c_str(), 0));
    }

    // Each call of these is a model of its own.
    CRModelMotion& mfLoad(const content::SSkeletalFile& file = JointedPole(),
                          const content::SAnimationFile& moves = PoleMoves()) {
        SaveFigure(mfNewName(), file, moves);
        return mfModel(mName);
    }
    CRModelMotion& mfLoad(const content::Members& members) {
        host::SaveFile("Models/" + mfNewName() + ".lmd", content::PackMembers(members));
        return mfModel(mName);
    }

    const std::string& mfNewName() { return mName = "m" + std::to_string(mNumModels++); }

    std::string mName;  ///< of the last model, without its extension

private:
    int mNumModels = 0;
    int mNumLevels = 0;
};

/// Starts an action at time 0, without callbacks.
inline int Play(CModel& model, SAnimState& state, const char* action, int startKey, int endKey,
                uint32_t flags = 0, int channel = 0) {
    return model.mfStartAction(&state, action, flags, startKey, endKey, -1, -1, nullptr, nullptr, 0, channel);
}
