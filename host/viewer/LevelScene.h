#pragma once

#include <stdexcept>
#include <string>

#include "host/Scene.h"
#include "lumra/Model.h"

namespace host {

/// A level by itself. The camera turns on the spot, in the middle of the level's box.
class CLevelScene final : public CScene {
public:
    explicit CLevelScene(std::string name) : mName(std::move(name)) {}

    void mfLoad(CRender3D& renderer, CView&) override {
        const CModel* level = renderer.mfLoadModel(mName.c_str(), 0);
        if (!level || !level->mLoaded) throw std::runtime_error("cannot load the level " + mName);
        mMiddle = (level->mMins + level->mMaxs) * 0.5f;
    }

    float mfDuration() const override { return kSecondsPerTurn; }
    SPose mfCameraAt(float time) const override { return {mMiddle, {0, 360 * time / kSecondsPerTurn, 0}}; }

private:
    static constexpr float kSecondsPerTurn = 20;

    std::string mName;
    Vec3 mMiddle{};
};

}  // namespace host
