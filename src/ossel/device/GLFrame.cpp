// The bracket around a frame: changed settings are applied at its start, and its end shows it.

#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/device/StencilProbe.h"
#include "ossel/textures/GLFilter.h"
#include "pipeline/FrameBracket.h"
#include "pipeline/Gamma.h"
#include "pipeline/HostVariables.h"
#include "pipeline/RenderLog.h"

namespace {

/// The value of `gl_Log` that logs every GL call.
constexpr int kLogCalls = 2;

// Gives null for a code it does not know, which sReportError prints as a number.
const char* GL_ErrorName(GLenum code) {
    switch (code) {
        case GL_NO_ERROR: return "no error";
        case GL_INVALID_ENUM: return "invalid enum";
        case GL_INVALID_VALUE: return "invalid value";
        case GL_INVALID_OPERATION: return "invalid operation";
        case GL_STACK_OVERFLOW: return "stack overflow";
        case GL_STACK_UNDERFLOW: return "stack underflow";
        case GL_OUT_OF_MEMORY: return "out of memory";
        default: return nullptr;
    }
}

// Reports at most one error per call and stays silent when there is none. An unlisted code is
// shown in hex, so 1286 appears as 0x506.
void sReportError() {
    const GLenum code = gGL.glGetError();
    if (code == GL_NO_ERROR) return;
    const char* name = GL_ErrorName(code);
    gLog->mfError("Lumra OpenGL Error: %s\n", name ? name : FormatString("0x%x", code));
}

// Any other text, including an empty one, means drawing to the back buffer. The comparison ignores
// case.
bool sDrawsToFront() {
    return EqualNoCase(gl_DrawBuffer.mString, "GL_FRONT");
}

// The sign picks the eye: negative is left, positive is right, and exactly 0 is mono. The
// gl_DrawBuffer setting counts only in the mono case.
GLenum sDrawBuffer(float stereoEye) {
    if (stereoEye < 0) return GL_BACK_LEFT;
    if (stereoEye > 0) return GL_BACK_RIGHT;
    return sDrawsToFront() ? GL_FRONT : GL_BACK;
}

// Shadows and the overdraw count both need the stencil buffer for themselves, so only one can be
// on. Each refusal logs its reason.
bool sCanMeasureOverdraw(int stencilBits) {
    if (stencilBits < kMinStencilBits) {
        gLog->mfMessage(LOG_WARNING, "not enough stencil bits to measure overdraw: %d\n", stencilBits);
        return false;
    }
    if (r_Shadows.mInt) {
        gLog->mfMessage(LOG_WARNING, "Stencil shadows and overdraw measurement are mutually exclusive\n");
        return false;
    }
    return true;
}

/// Overdraw is measured by letting every fragment count itself in the stencil buffer.
void sSetUpOverdrawCount(int stencilBits) {
    // While measuring is off, the stencil test is disabled only when the setting has just changed,
    // so an ordinary frame makes no GL call here.
    if (!r_MeasureOverdraw.mInt) {
        if (r_MeasureOverdraw.mfTakeModified()) gGL.glDisable(GL_STENCIL_TEST);
    } else if (!sCanMeasureOverdraw(stencilBits)) {
        // Refused through the variable itself, so that the warning is not repeated in every frame
        // that follows.
        RefuseVariable("r_measureoverdraw", r_MeasureOverdraw);
        gGL.glDisable(GL_STENCIL_TEST);
    } else {
        gGL.glEnable(GL_STENCIL_TEST);
        gGL.glStencilMask(~0u);
        // Sets the value that a later stencil clear will write; it clears nothing by itself.
        gGL.glClearStencil(0);
        gGL.glStencilFunc(GL_ALWAYS, 0, ~0u);
        // The test always passes, so the first action never happens. A fragment adds one whether
        // or not it passes the depth test, which makes three overlapping surfaces count 3. GL_INCR
        // stops at the buffer's maximum, 255 with 8 bits, and does not wrap.
        gGL.glStencilOp(GL_KEEP, GL_INCR, GL_INCR);
    }
}

void sApplyFilterChanges(unsigned features) {
    // All three changes are taken before any is tested. Inside the condition, short-circuit
    // evaluation would skip some of the calls and leave their changes pending for another frame.
    const bool filter = gl_TextureFilter.mfTakeModified();
    const bool extension = gl_EXT_texture_filter_anisotropic.mfTakeModified();
    const bool anisotropy = r_Texture_Filter_Anisotropic.mfTakeModified();
    // A new filter name always applies. The two anisotropy settings matter only while that feature
    // is in use.
    if (filter || ((extension || anisotropy) && (features & RFT_ANISOTROPIC))) {
        GL_SetTextureFilter(gl_TextureFilter.mString);
    }
}

void sApplySwapInterval(unsigned features) {
    // The change is taken first, so the driver is called once per change and not once per frame.
    // Stereo modes and drivers without swap control are left alone.
    if (gl_SwapInterval.mfTakeModified() && !(features & RFT_STEREO) && gGL.wglSwapIntervalEXT) {
        gGL.wglSwapIntervalEXT(gl_SwapInterval.mInt);
    }
}

}  // namespace

// Opens a frame: it sets up the overdraw count and the draw buffer, applies settings changed since
// the last frame, enters the 2-D state and updates the logs. It returns 1 when the frame may be
// drawn and 0 when no device is open. A successful call is paired with mfUnLock.
int CRender3DOpenGL::mfLock(int, float stereoEye, float animTime, float eventTime) try {
    // Without a device there is no entry table; the host skips a frame that is refused.
    if (!mIsOpen) return 0;
    BeginFrame(*this, animTime, eventTime);
    sSetUpOverdrawCount(mStencilBits);
    // Must come before the clear below, since glClear works on the draw buffer selected at that
    // moment. In stereo this lets each eye clear its own buffer.
    gGL.glDrawBuffer(sDrawBuffer(stereoEye));

    sApplyFilterChanges(mFeatures);
    ApplyCommonVariables();
    sApplySwapInterval(mFeatures);
    UpdateStencilProbe();
    if (TakeGammaChange()) mfUpdateGamma();

    mfSet2DState();
    if (gl_Clear.mInt) gGL.glClear(GL_COLOR_BUFFER_BIT);

    // Checked only when the variable has changed, so the logs are not switched again in every
    // frame.
    if (gl_Log.mfTakeModified()) {
        // Other values leave the call log as it is.
        if (gl_Log.mInt == 0 || gl_Log.mInt == kLogCalls) mfEnableGLLogging(gl_Log.mInt == kLogCalls);
        SwitchRenderLog(*this, kLogName, gl_Log.mInt);
    }
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfLock");
}

// Closes the frame that mfLock opened. Errors are read before the swap, so they belong to the
// frame just drawn, and the render log is flushed last.
void CRender3DOpenGL::mfUnLock() try {
    if (!mIsOpen) return;
    // A 3-D view has already waited for the previous frame.
    if (!mFrameFlag && gl_Finish.mInt) gGL.glFinish();
    if (!gl_Ignore_Errors.mInt) sReportError();
    EndFrame(*this);
    mfSwapBuffers();
    FlushRenderLog(*this);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfUnLock");
}

// Shows the back buffer. As with the pixel format, the system's driver goes through GDI and any
// other library through its own wglSwapBuffers.
void CRender3DOpenGL::mfSwapBuffers() try {
    // Drawing went straight to the visible buffer, so there is nothing to swap.
    if (sDrawsToFront()) return;
    if (mMiniDriver == DRIVER_SYSTEM) {
        SwapBuffers(mhDC);
    } else if (!gGL.wglSwapBuffers(mhDC)) {
        gLog->mfError("CRender3DOpenGL::mfSwapBuffers - SwapBuffers failed");
    }
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSwapBuffers");
}
