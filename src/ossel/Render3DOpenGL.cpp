/*
 * Ties the console variables to the renderer's life: the constructor publishes the object in
 * gRendererGL and registers them, and the destructor undoes both. Registering, unregistering and
 * marking as modified each handle the base class's variables first, then the list from
 * GLVariables.h.
 */
#include "ossel/Render3DOpenGL.h"

#include <cstdlib>

#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/VariableList.h"
#include "ossel/GLVariables.h"

#define ADDRESS_OF(identifier, name, value, flags) &identifier,
static SCVar* const kGLVariables[] = {LUMRA_GL_VARIABLES(ADDRESS_OF)};
// Initialised at compile time, so it is ready before any constructor of a global runs.
static constinit CVariableList gGLVariables{kGLVariables};

CRender3DOpenGL::CRender3DOpenGL(int, int) try {
    gRendererGL = this;
    gFrameCount = 0;
    mfRegisterVariables();
    // Keeps a 3dfx mini-driver from showing its logo.
    _putenv("FX_GLIDE_NO_SPLASH=0");
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::CRender3DOpenGL");
}

CRender3DOpenGL::~CRender3DOpenGL() {
    mfUnRegisterVariables();
    // Another renderer may have taken the pointer since; it must not be cleared then.
    if (gRendererGL == this) gRendererGL = nullptr;
}

void CRender3DOpenGL::mfRegisterVariables() try {
    CRender3D::mfRegisterVariables();
    gGLVariables.mfRegister();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfRegisterVariables");
}

void CRender3DOpenGL::mfUnRegisterVariables() try {
    CRender3D::mfUnRegisterVariables();
    gGLVariables.mfUnRegister();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfUnRegisterVariables");
}

void CRender3DOpenGL::mfChangeVariables() try {
    CRender3D::mfChangeVariables();
    gGLVariables.mfMarkModified();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfChangeVariables");
}
