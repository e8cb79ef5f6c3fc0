#include "dravik/Render3DD3D.h"

#include <algorithm>

#include "dravik/D3DVariables.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"

constexpr int kUnknownColorOp = -1;

static SCVar* const kD3DVariables[] = {LUMRA_D3D_VARIABLES(LUMRA_VARIABLE_ADDRESS)};
static constinit CVariableList gD3DVariables{kD3DVariables};

CRender3DD3D::CRender3DD3D(int, int) {
    gRendererD3D = this;
    gFrameCount = 1;
    mfRegisterVariables();
    std::ranges::fill(mColorOp, kUnknownColorOp);
}

CRender3DD3D::~CRender3DD3D() {
    mfUnRegisterVariables();
    if (gRendererD3D == this) gRendererD3D = nullptr;
}

void CRender3DD3D::mfRegisterVariables() try {
    CRender3D::mfRegisterVariables();
    gD3DVariables.mfRegister();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfRegisterVariables");
}

void CRender3DD3D::mfUnRegisterVariables() try {
    CRender3D::mfUnRegisterVariables();
    gD3DVariables.mfUnRegister();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfUnRegisterVariables");
}
