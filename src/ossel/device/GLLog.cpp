// The call log. While it is on, the entry table holds wrappers that write a line to the render log and
// then call the driver; while it is off, it costs nothing.

#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine_link/Services.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/device/GLTokenNames.h"

namespace {

int gGLLogging;
/// The driver's own entries while the wrappers stand in for them.
SGLEntries gSavedEntries;

/// How an integer argument is printed. Floats and pointers need no telling.
struct SIntegerStyle {
    constexpr SIntegerStyle(const char* numberFormat = "%d") : format(numberFormat) {}
    template <size_t N>
    constexpr SIntegerStyle(const SGLToken (&names)[N]) : tokens(names) {}

    const char* format = nullptr;
    std::span<const SGLToken> tokens;
};

constexpr SIntegerStyle kDecimal = "%d";
constexpr SIntegerStyle kHex = "0x%x";

struct SDetailedCall {
    std::string_view name;
    SIntegerStyle arguments[4] = {kDecimal, kDecimal, kDecimal, kDecimal};
};

/// The calls that are logged with their arguments; all others give their name alone.
constexpr SDetailedCall kDetailedCalls[] = {
    {"glAccum", {kAccumOperations}},
    {"glAlphaFunc", {kComparisons}},
    {"glArrayElement", {kHex}},
    {"glBegin", {kPrimitives}},
    {"glBindTexture", {kHex, kHex}},
    {"glBlendFunc", {kBlendFactors, kBlendFactors}},
    {"glCallList", {kHex}},
    {"glClear", {kHex}},
    {"glClearAccum"},
    {"glClearColor"},
    {"glClearDepth"},
    {"glColor3f"},
    {"glColor4f"},
    {"glColorMask"},
    {"glColorPointer", {kDecimal, kDataTypes}},
    {"glCullFace", {kFaces}},
    {"glDeleteTextures"},
    {"glDepthFunc", {kComparisons}},
    {"glDepthMask"},
    {"glDepthRange"},
    {"glDisable", {kCapabilities}},
    {"glDisableClientState", {kClientArrays}},
    {"glDrawElements", {kPrimitives, kDecimal, kDataTypes}},
    {"glEnable", {kCapabilities}},
    {"glEnableClientState", {kClientArrays}},
    {"glMatrixMode", {kMatrixModes}},
    {"glNewList", {kDecimal, kListModes}},
    {"glNormal3d"},
    {"glNormal3f"},
    {"glNormalPointer", {kDataTypes}},
    {"glPolygonOffset"},
    {"glScaled"},
    {"glScalef"},
    {"glScissor"},
    {"glStencilFunc", {kComparisons, kDecimal, kHex}},
    {"glStencilMask", {kHex}},
    {"glStencilOp", {kStencilOperations, kStencilOperations, kStencilOperations}},
    {"glTexCoord2f"},
    {"glTexCoordPointer", {kDecimal, kDataTypes}},
    {"glVertexPointer", {kDecimal, kDataTypes}},
    {"glViewport"},
    {"glLockArraysEXT"},
    {"wglSwapIntervalEXT"},
    {"glActiveTextureARB", {kTextureUnits}},
    {"glClientActiveTextureARB", {kTextureUnits}},
    {"glFinishFenceNV"},
    {"glSetFenceNV", {kDecimal, kFenceConditions}},
};

constexpr const SDetailedCall* sFindDetails(std::string_view name) {
    return std::ranges::find(kDetailedCalls, name, &SDetailedCall::name);
}

void sLogInteger(const SIntegerStyle& style, int value) {
    if (style.format) return gRenderer->mfLog(style.format, value);
    const auto token = std::ranges::find(style.tokens, GLenum(value), &SGLToken::value);
    gRenderer->mfLog("%s", token != style.tokens.end() ? token->name : "Unknown");
}

template <class T>
void sLogArgument(const SDetailedCall& call, int position, T value) {
    if (position > 0) gRenderer->mfLog(", ");
    if constexpr (std::is_pointer_v<T>) {
        gRenderer->mfLog("MEM");
    } else if constexpr (std::is_floating_point_v<T>) {
        gRenderer->mfLog("%f", double{value});
    } else {
        sLogInteger(call.arguments[position], int(value));
    }
}

template <auto Entry, TEntryName Name, class Result, class... Arguments>
Result APIENTRY sLogAndCall(Arguments... arguments) {
    constexpr const SDetailedCall* details = sFindDetails(Name.text);
    if constexpr (details != std::end(kDetailedCalls)) {
        gRenderer->mfLog("%s (", Name.text);
        int position = 0;
        (sLogArgument(*details, position++, arguments), ...);
        gRenderer->mfLog(")\n");
    } else {
        gRenderer->mfLog("%s\n", Name.text);
    }
    return (gSavedEntries.*Entry)(arguments...);
}

/// A missing entry stays NULL: that is how the drawing code knows that it is missing.
template <auto Entry, TEntryName Name, class Result, class... Arguments>
void sWrap(Result(APIENTRY*& pointer)(Arguments...)) {
    if (pointer) pointer = sLogAndCall<Entry, Name, Result, Arguments...>;
}

}  // namespace

void CRender3DOpenGL::mfEnableGLLogging(int on) {
    if ((on != 0) == gGLLogging) return;
    gGLLogging = on != 0;
    if (!on) {
        gGL = gSavedEntries;
        return;
    }
    gSavedEntries = gGL;
#define WRAP_ENTRY(name) sWrap<&SGLEntries::name, #name>(gGL.name);
    LUMRA_GL_ENTRIES(WRAP_ENTRY)
}
