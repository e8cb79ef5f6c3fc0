// The window's pixel format and its GL context.

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "pipeline/HostVariables.h"

namespace {

/// GDI knows only the system's driver; any other library answers for its own pixel formats.
struct SPixelFormatCalls {
    // Empty for the system driver and "wgl" for the others, so a logged failure names the call
    // that was really made, such as wglSetPixelFormat instead of SetPixelFormat.
    const char* prefix;
    decltype(&ChoosePixelFormat) choose;
    decltype(&SetPixelFormat) set;
    decltype(&DescribePixelFormat) describe;
};

// Picks the three calls as one set, so a format number chosen by one library is never passed to
// the other. The wgl pointers are read from gGL at the time of the call, which means the entry
// table must be filled before a driver other than the system's is asked.
SPixelFormatCalls sPixelFormatCalls(EMiniDriver driver) {
    if (driver == DRIVER_SYSTEM) return {"", ChoosePixelFormat, SetPixelFormat, DescribePixelFormat};
    return {"wgl", gGL.wglChoosePixelFormat, gGL.wglSetPixelFormat, gGL.wglDescribePixelFormat};
}

// The false result lets a caller log and leave in one statement. In mfInitGLContext, which returns
// int, it becomes 0. The prefix and the call name are joined in the message: "wgl" and
// "CreateContext" give "wglCreateContext failed".
bool sFailed(const char* prefix, const char* call) {
    gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfInitGLContext - %s%s failed\n", prefix, call);
    return false;
}

// Builds the request from the host's variables. The sizes are wishes: the choosing call looks for
// the nearest match, so mfSetPixelFormat reads the chosen format back before anything relies on
// its bits.
PIXELFORMATDESCRIPTOR sWantedFormat() {
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = HostInt("vid_colordepth");
    format.cAlphaBits = HostInt("vid_alphadepth");
    format.cDepthBits = HostInt("vid_zdepth");
    format.cStencilBits = HostInt("vid_stencildepth");
    format.iLayerType = PFD_MAIN_PLANE;
    // Stereo is asked for here but may not be granted. mfSetPixelFormat compares the flag in the
    // format it got with this setting.
    if (gl_Stereo.mInt) {
        gLog->mfMessage(LOG_INFO, "...attempting to use stereo\n");
        format.dwFlags |= PFD_STEREO;
    }
    return format;
}

// Writes the granted sizes over the requested ones. If vid_zdepth asked for 32 and the driver gave
// 24, the variable holds 24 afterwards, and the next sWantedFormat starts from 24.
void sPublishFormat(const PIXELFORMATDESCRIPTOR& format) {
    gLog->mfMessage(LOG_INFO, "PIXELFORMAT: Color(%d bits) Alpha(%d bits) Z(%d bits) Stencil(%d bits)\n",
                    format.cColorBits, format.cAlphaBits, format.cDepthBits, format.cStencilBits);
    SetHostInt("vid_colordepth", format.cColorBits);
    SetHostInt("vid_zdepth", format.cDepthBits);
    SetHostInt("vid_stencildepth", format.cStencilBits);
    SetHostInt("vid_alphadepth", format.cAlphaBits);
}

struct SFormatFlag {
    DWORD bit;
    const char* name;
};

// The first use of the argument expands to the flag's value, while #bit keeps its spelling. The
// leading space separates the names when they are appended one after another.
#define FLAG(bit) \
    { bit, " " #bit }
constexpr SFormatFlag kFormatFlags[] = {
    FLAG(PFD_DRAW_TO_WINDOW), FLAG(PFD_DRAW_TO_BITMAP),      FLAG(PFD_SUPPORT_GDI),
    FLAG(PFD_SUPPORT_OPENGL), FLAG(PFD_GENERIC_ACCELERATED), FLAG(PFD_GENERIC_FORMAT),
    FLAG(PFD_NEED_PALETTE),   FLAG(PFD_NEED_SYSTEM_PALETTE), FLAG(PFD_DOUBLEBUFFER),
    FLAG(PFD_STEREO),         FLAG(PFD_SWAP_LAYER_BUFFERS),
};

}  // namespace

// Asks the driver about one format number and logs the answer. It changes no member, so
// mfSetPixelFormat can call it for every format before choosing one.
void CRender3DOpenGL::mfPrintFormat(HDC dc, int number) {
    // Zeroed so that a describe call that fails and writes nothing is logged as zeros with no
    // flags, not as leftover stack contents.
    PIXELFORMATDESCRIPTOR format = {};
    sPixelFormatCalls(mMiniDriver).describe(dc, number, sizeof format, &format);

    // Must hold all the names in kFormatFlags at once. The eleven names with their spaces take 208
    // characters, and the terminator makes 209; count again when adding a flag.
    char flags[256] = "";
    for (const SFormatFlag& flag : kFormatFlags) {
        if (format.dwFlags & flag.bit) AppendText(flags, flag.name);
    }
    gLog->mfMessage(LOG_INFO, "Pixel format: %i...\n", number);
    gLog->mfMessage(LOG_INFO, "   Flags: %s\n", flags);
    gLog->mfMessage(LOG_INFO, "   Pixel Type: %i\n", format.iPixelType);
    gLog->mfMessage(LOG_INFO, "   Bits: Color=%i R=%i G=%i B=%i A=%i\n", format.cColorBits, format.cRedBits,
                    format.cGreenBits, format.cBlueBits, format.cAlphaBits);
    gLog->mfMessage(LOG_INFO, "   Bits: Accum=%i Depth=%i Stencil=%i\n", format.cAccumBits, format.cDepthBits,
                    format.cStencilBits);
}

// Logs every format the driver offers, then chooses one, sets it on the window's DC and reads it
// back. On success the caller's descriptor holds what the driver granted, no longer what was
// requested. A false result means that the choice or the setting failed and has been logged.
bool CRender3DOpenGL::mfSetPixelFormat(PIXELFORMATDESCRIPTOR& format) {
    const SPixelFormatCalls calls = sPixelFormatCalls(mMiniDriver);
    gLog->mfMessage(LOG_INFO, "\n");
    // With a null descriptor the call fills in nothing and returns the highest format number.
    // Numbers start at 1, so a result of 3 logs formats 1, 2 and 3, and a result of 0 logs none.
    const int numFormats = calls.describe(mhDC, 0, 0, nullptr);
    for (int number = 1; number <= numFormats; ++number) mfPrintFormat(mhDC, number);
    gLog->mfMessage(LOG_INFO, "\n");

    format = sWantedFormat();
    const int number = calls.choose(mhDC, &format);
    if (!number) return sFailed(calls.prefix, "ChoosePixelFormat");
    // Has to come before the context is created, because a GL context takes on the pixel format of
    // its DC. Windows lets a window's format be set only once, so the choice must be final here.
    if (!calls.set(mhDC, number, &format)) return sFailed(calls.prefix, "SetPixelFormat");
    // Replaces the request with the real properties of the chosen format. The stereo test below
    // and the bit counts that mfInitGLContext stores both depend on this.
    calls.describe(mhDC, number, sizeof format, &format);
    // Decides whether mfInitGLContext may keep a context whose renderer is GDI's software one.
    // Only the system's driver sets it here; with another library the member keeps its earlier
    // value.
    if (mMiniDriver == DRIVER_SYSTEM)
        mAllowSoftware = (format.dwFlags & PFD_SUPPORT_GDI) || gl_AllowSoftware.mInt;
    gLog->mfMessage(LOG_INFO, "Choose %d pixel format\n", number);

    // Cleared first because mfCheckExtensions deliberately keeps this bit, so a value from an
    // earlier context would otherwise outlive a mono format.
    mFeatures &= ~RFT_STEREO;
    if (gl_Stereo.mInt && (format.dwFlags & PFD_STEREO)) {
        mFeatures |= RFT_STEREO;
    } else if (gl_Stereo.mInt) {
        gLog->mfMessage(LOG_INFO, "...failed to select stereo pixel format\n");
        // Turns the setting off when the granted format has no stereo buffers.
        gfSetVariable("gl_stereo", "0");
    }
    return true;
}

// Takes the DC, sets its pixel format, creates the context and makes it current, in that order,
// since each step needs the one before. It returns 1 when a context is current and its bit depths
// are stored, and 0 when a step fails or a software renderer is refused. Exceptions are reported
// with the method's name and thrown on.
int CRender3DOpenGL::mfInitGLContext() try {
    if (mhDC) gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfInitGLContext - non-NULL DC exist\n");
    mhDC = GetDC(mhWnd);
    if (!mhDC) return sFailed("", "GetDC");

    PIXELFORMATDESCRIPTOR format;
    if (!mfSetPixelFormat(format)) return 0;

    mhGLRC = gGL.wglCreateContext(mhDC);
    if (!mhGLRC) return sFailed("wgl", "CreateContext");
    if (!gGL.wglMakeCurrent(mhDC, mhGLRC)) return sFailed("wgl", "MakeCurrent");

    // The renderer's name can only be read once the context is current, so a software renderer is
    // found out after the fact and the context is then undone.
    if (!mAllowSoftware && EqualNoCase(GL_DriverString(GL_RENDERER), "gdi generic")) {
        gLog->mfMessage(LOG_INFO, "No hardware acceleration enabled\n");
        if (!gGL.wglDeleteContext(mhGLRC))
            gLog->mfMessage(LOG_TEARDOWN, "WARNING: wglDeleteContext failed\n");
        // Both handles are nulled once given up, so that a later call does not take them for live
        // ones or log that a DC already exists.
        mhGLRC = nullptr;
        ReleaseDC(mhWnd, mhDC);
        mhDC = nullptr;
        return 0;
    }

    // Published only after the context has been accepted; a refused one leaves the host's
    // variables as the user set them.
    sPublishFormat(format);
    // mfLock passes this count to the overdraw measurement, which needs a minimum number of
    // stencil bits.
    mStencilBits = format.cStencilBits;
    mAlphaBits = format.cAlphaBits;
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfInitGLContext");
}
