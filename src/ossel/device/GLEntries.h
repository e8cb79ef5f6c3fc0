#pragma once

// The way to OpenGL. The plug-in links against no GL library: it loads a driver by name and calls it
// through the entry table, `gGL.glBegin(GL_QUADS)`. The platform's prototypes only lend their types.

#define GL_GLEXT_PROTOTYPES
#define WGL_WGLEXT_PROTOTYPES
// clang-format off
#include <windows.h>
#include <GL/gl.h>
#undef GL_EXT_paletted_texture  // gl.h claims the extension, but only glext.h has its prototypes
#include <GL/glext.h>
#include <GL/wglext.h>
// clang-format on

#include <algorithm>

#include "ossel/device/GLEntryList.h"

// Entry points that drivers have and the platform's headers do not.
extern "C" {
int WINAPI wglChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
int WINAPI wglDescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
BOOL WINAPI wglSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL WINAPI wglSwapBuffers(HDC dc);
BOOL WINAPI wglGetDeviceGammaRamp3DFX(HDC dc, void* ramp);
BOOL WINAPI wglSetDeviceGammaRamp3DFX(HDC dc, void* ramp);
void APIENTRY glCullParameterdvSGI(GLenum name, GLdouble* values);
void APIENTRY glCullParameterfvSGI(GLenum name, GLfloat* values);
}

/// One pointer for each entry point. NULL means that the driver lacks it, or that its extension is
/// switched off; the core entries are all there while a device is open.
struct SGLEntries {
#define LUMRA_GL_POINTER(name) decltype(&::name) name;
    LUMRA_GL_ENTRIES(LUMRA_GL_POINTER)
#undef LUMRA_GL_POINTER
};
static_assert(sizeof(SGLEntries) == 426 * sizeof(void*));

inline SGLEntries gGL;

/// Carries an entry point's name as a template argument.
template <size_t N>
struct TEntryName {
    constexpr TEntryName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

/// glGetString, with the empty text for NULL.
inline const char* GL_DriverString(GLenum name) {
    const GLubyte* text = gGL.glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// `gHas_GL_EXT_bgra` and its like: 1 when the driver names the extension and has all its entry points.
/// Whether the extension is also in use is told by the feature bits and the pointers.
#define LUMRA_GL_FLAG(name) inline int gHas_##name;
LUMRA_GL_EXTENSIONS(LUMRA_GL_FLAG)
#undef LUMRA_GL_FLAG

/// Byte order of 32-bit texture uploads: GL_RGBA, or GL_BGRA_EXT when that extension is in use.
inline GLenum gTexUploadFormat = GL_RGBA;
/// Fences in the render buffer's ring; 0 when there is no ring.
inline int gFenceRingSize;
inline constexpr int kFenceRingSize = 8;
