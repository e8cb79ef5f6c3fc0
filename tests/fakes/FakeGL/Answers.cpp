// The calls to which even a driver that draws nothing owes an answer.

#include <cstdlib>
#include <cstring>
#include <utility>

#include "tests/fakes/FakeGL/Driver.h"

namespace {

// Textures, fences and lists all draw on this one counter, so a name given to one kind is not
// given to another. It is raised before use, which makes 1 the first name and leaves out 0, which
// GL reserves.
GLuint gLastName;

SFakeGL sFreshDriver() {
    SFakeGL fake;
#define EXTENSION_NAME(name) #name,
    fake.mExtensions = {LUMRA_GL_EXTENSIONS(EXTENSION_NAME)};
    fake.mPixelFormat = {.nSize = sizeof fake.mPixelFormat,
                         .nVersion = 1,
                         .dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                         .cColorBits = 32,
                         .cAlphaBits = 8,
                         .cDepthBits = 24,
                         .cStencilBits = 8};
    for (auto& channel : fake.mGammaRamp) {
        // Each entry is its index in the high byte: 0 gives 0, 128 gives 32768 and 255 gives
        // 65280.
        for (int i = 0; i < 256; ++i) channel[i] = uint16_t(i << 8);
    }
    return fake;
}

// The pointer leads into a static string that the next call rebuilds, so a caller must copy what
// it wants to keep.
const char* sExtensionString() {
    static std::string text;
    text.clear();
    if (gFake.mForward) {
        // Asks the system's driver directly. The fake's own glGetString stays in charge while
        // forwarding, so a call through the table would come back here.
        const auto getString = reinterpret_cast<decltype(&glGetString)>(FindSystemEntry("glGetString"));
        text = reinterpret_cast<const char*>(getString(GL_EXTENSIONS));
    }
    for (const std::string& name : gFake.mExtensions) text += " " + name;
    return text.c_str();
}

const GLubyte* APIENTRY sGetString(GLenum name) {
    const char* text = name == GL_EXTENSIONS ? sExtensionString()
                       : name == GL_RENDERER ? gFake.mRenderer.c_str()
                       : name == GL_VERSION  ? "1.1"
                                             : "Lumra";
    return reinterpret_cast<const GLubyte*>(text);
}

void APIENTRY sGetIntegerv(GLenum name, GLint* value) {
    *value = name == GL_MAX_TEXTURE_SIZE ? gFake.mMaxTextureSize : name == GL_MAX_TEXTURE_UNITS_ARB ? 2 : 0;
}

GLenum APIENTRY sGetError() {
    // Reading the error also resets it, so a loop that reads until GL_NO_ERROR comes to an end.
    return std::exchange(gFake.mError, GL_NO_ERROR);
}

void APIENTRY sGenNames(GLsizei count, GLuint* names) {
    std::generate_n(names, count, [] { return ++gLastName; });
}

GLuint APIENTRY sGenLists(GLsizei count) {
    // Reserves a consecutive run and returns its first name. With gLastName at 4 and a count of 3,
    // the counter becomes 7 and the result is 5, for lists 5, 6 and 7.
    return std::exchange(gLastName, gLastName + count) + 1;
}

PROC WINAPI sGetProcAddress(const char* name) {
    return gFake.mMissing.contains(name) ? nullptr : FindFakeEntry(name);
}

HGLRC WINAPI sCreateContext(HDC) {
    ++gFake.mLiveContexts;
    // Every context gets the same handle, which only has to differ from NULL; mLiveContexts is
    // what tells how many there are.
    return reinterpret_cast<HGLRC>(&gFake);
}

BOOL WINAPI sDeleteContext(HGLRC) {
    --gFake.mLiveContexts;
    return TRUE;
}

/// Returns the number of formats, which is one.
int WINAPI sDescribePixelFormat(HDC, int, UINT, PIXELFORMATDESCRIPTOR* format) {
    // A caller that wants only the number of formats may pass NULL.
    if (format) *format = gFake.mPixelFormat;
    return 1;
}

BOOL WINAPI sGetGammaRamp(HDC, void* ramp) {
    std::memcpy(ramp, gFake.mGammaRamp, sizeof gFake.mGammaRamp);
    return TRUE;
}

BOOL WINAPI sSetGammaRamp(HDC, void* ramp) {
    std::memcpy(gFake.mGammaRamp, ramp, sizeof gFake.mGammaRamp);
    return TRUE;
}

void* WINAPI sAllocateMemory(GLsizei size, GLfloat, GLfloat, GLfloat) {
    ++gFake.mLiveMemoryBlocks;
    return std::malloc(size);
}

void WINAPI sFreeMemory(void* block) {
    --gFake.mLiveMemoryBlocks;
    std::free(block);
}

// The 1 serves both as TRUE and as the index of the single pixel format.
template <class Result, class... Arguments>
Result APIENTRY sSucceed(Arguments...) {
    return 1;
}

// Deduces the signature from the entry itself, so that the sSucceed put there matches it in
// result, arguments and calling convention.
template <class Result, class... Arguments>
void sLetSucceed(Result(APIENTRY*& entry)(Arguments...)) {
    entry = sSucceed<Result, Arguments...>;
}

SGLEntries sAnswers() {
    // Entries not set below stay NULL, for which sCall returns a zero result.
    SGLEntries answers = {};
    answers.glGetString = sGetString;
    answers.glGetIntegerv = sGetIntegerv;
    answers.glGetError = sGetError;
    answers.glGenTextures = sGenNames;
    answers.glGenFencesNV = sGenNames;
    answers.glGenLists = sGenLists;
    answers.wglGetProcAddress = sGetProcAddress;
    answers.wglCreateContext = sCreateContext;
    answers.wglDeleteContext = sDeleteContext;
    answers.wglDescribePixelFormat = sDescribePixelFormat;
    answers.wglGetDeviceGammaRamp3DFX = sGetGammaRamp;
    answers.wglSetDeviceGammaRamp3DFX = sSetGammaRamp;
    answers.wglAllocateMemoryNV = sAllocateMemory;
    answers.wglFreeMemoryNV = sFreeMemory;
    sLetSucceed(answers.wglChoosePixelFormat);
    sLetSucceed(answers.wglSetPixelFormat);
    sLetSucceed(answers.wglMakeCurrent);
    sLetSucceed(answers.wglSwapBuffers);
    sLetSucceed(answers.wglSwapIntervalEXT);
    // A fence always counts as passed; with the default 0, code that polls one would wait forever.
    sLetSucceed(answers.glTestFenceNV);
    return answers;
}

}  // namespace

SFakeGL gFake = sFreshDriver();
const SGLEntries gAnswers = sAnswers();

// C linkage keeps the exported name plain, as FakeGLOf looks it up by that text.
extern "C" __declspec(dllexport) SFakeGL* FakeGLState() {
    return &gFake;
}
