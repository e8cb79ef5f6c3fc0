// Which of the driver's extensions are used, and what each of them switches on.

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"

namespace {

/// The feature bits that do not depend on extensions.
constexpr unsigned kKeptFeatures = RFT_HW_GAMMA | RFT_STEREO | ~0x7FFFu;
// DOT3 bump mapping needs all three at once, so it is tested by comparing the masked bits with
// this whole value, not with zero.
constexpr unsigned kDot3Needs = RFT_MULTITEXTURE | RFT_REG_COMBINERS | RFT_CUBE_MAP;

// One row of the decision table: what to look for, which settings must agree, and what follows
// from using or ignoring it. Rows are written with designated initializers, which must keep the
// order of the fields below. A field left out keeps its default, and the defaults mean "no
// effect".
struct SExtension {
    const char* name;
    // A pointer to the gHas flag, not its value, because the table is a compile-time constant and
    // the flag is only known once a driver has been examined.
    const int* offered;
    const SCVar* wanted;
    // A second setting that must also be on; null when the first one is enough.
    const SCVar* alsoWanted = nullptr;
    // The bits to add to mFeatures when the extension is used. Zero adds none, for extensions that
    // are told by a pointer or a global instead.
    unsigned feature = 0;
    // Runs after the row's feature bits are set, and only when the extension is used, so it may
    // call the extension's functions.
    void (*use)(CRender3DOpenGL& renderer) = nullptr;
    /// Clears the pointers by which the drawing code tells that the extension is there.
    void (*ignore)() = nullptr;
    // The words logged when the driver does not offer the extension. Together with lineEnd they
    // change only the log text.
    const char* absent = "not found";
    const char* lineEnd = "";
};

// mfCheckExtensions sets the count to 0 beforehand, so it stays 0 when multitexture is absent or
// turned off.
void sCountTextureUnits(CRender3DOpenGL& renderer) {
    gGL.glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &renderer.mMaxTextureUnits);
}

void sSeparateSpecular(CRender3DOpenGL&) {
    gGL.glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL_EXT, GL_SEPARATE_SPECULAR_COLOR_EXT);
}

// Detail textures need both combine4 and multitexture. The multitexture bit is final by now
// because its row stands earlier in the table.
void sAllowDetail(CRender3DOpenGL& renderer) {
    if (renderer.mFeatures & RFT_MULTITEXTURE) renderer.mFeatures |= RFT_DETAIL;
}

// Fences here serve only the array range. If that extension is missing or was ignored, its pointer
// is null and the ring size stays 0, which means no ring.
void sAllowFenceRing(CRender3DOpenGL&) {
    if (gGL.glVertexArrayRangeNV) gFenceRingSize = kFenceRingSize;
}

void sUploadBgra(CRender3DOpenGL&) {
    gTexUploadFormat = GL_BGRA_EXT;
}

// sApplySwapInterval tests this pointer before each use, so clearing it is enough to turn swap
// control off.
void sHideSwapControl() {
    gGL.wglSwapIntervalEXT = nullptr;
}

void sHideGammaControl() {
    gGL.wglGetDeviceGammaRamp3DFX = nullptr;
    gGL.wglSetDeviceGammaRamp3DFX = nullptr;
}

// Called from mfCheckExtensions and not from the table, so it covers both an absent and an ignored
// extension. Only these four pointers are cleared; the other multitexture entries cannot be used
// to tell whether it is on.
void sHideMultitexture() {
    gGL.glActiveTextureARB = nullptr;
    gGL.glClientActiveTextureARB = nullptr;
    gGL.glMultiTexCoord2fARB = nullptr;
    gGL.glMultiTexCoord2fvARB = nullptr;
}

// Clearing glVertexArrayRangeNV also keeps sAllowFenceRing from setting up a ring, since the fence
// row comes later.
void sHideArrayRange() {
    gGL.wglAllocateMemoryNV = nullptr;
    gGL.glVertexArrayRangeNV = nullptr;
    gGL.wglFreeMemoryNV = nullptr;
}

void sHideCompiledArrays() {
    gGL.glLockArraysEXT = nullptr;
    gGL.glUnlockArraysEXT = nullptr;
}

// Takes the name once for both the log text and the flag. Stringizing and pasting keep the name
// from being expanded where the platform defines it as a macro.
#define NAMED(extension) .name = #extension, .offered = &gHas_##extension

/// The order matters: detail builds on multitexture, and fences on the array range.
// clang-format off
constexpr SExtension kExtensions[] = {
    {NAMED(GL_ARB_texture_compression), .wanted = &gl_ARB_texture_compression, .feature = RFT_COMPRESSED},
    {NAMED(WGL_EXT_swap_control), .wanted = &gl_EXT_SwapControl, .ignore = sHideSwapControl},
    {NAMED(WGL_3DFX_gamma_control), .wanted = &gl_3DFX_gamma_control, .ignore = sHideGammaControl},
    {NAMED(GL_ARB_multitexture), .wanted = &gl_ARB_multitexture, .alsoWanted = &r_UseMultitexture,
     .feature = RFT_MULTITEXTURE, .use = sCountTextureUnits, .absent = "not support"},
    {NAMED(GL_NV_texgen_reflection), .wanted = &gl_NV_texgen_reflection, .feature = RFT_TEXGEN_REFLECTION},
    {NAMED(GL_NV_texgen_emboss), .wanted = &gl_NV_texgen_emboss, .feature = RFT_TEXGEN_EMBOSS},
    {NAMED(GL_EXT_separate_specular_color), .wanted = &gl_EXT_separate_specular_color, .use = sSeparateSpecular},
    {NAMED(GL_NV_texture_env_combine4), .wanted = &gl_NV_texture_env_combine4, .use = sAllowDetail},
    {NAMED(GL_NV_vertex_array_range), .wanted = &gl_NV_vertex_array_range, .ignore = sHideArrayRange},
    {NAMED(GL_NV_fence), .wanted = &gl_NV_fence, .use = sAllowFenceRing},
    {NAMED(GL_EXT_compiled_vertex_array), .wanted = &gl_EXT_Compiled_Vertex_Array,
     .ignore = sHideCompiledArrays, .lineEnd = "."},
    {NAMED(GL_EXT_texture_env_add), .wanted = &gl_EXT_texture_env_add, .feature = RFT_TEX_ENV_ADD, .lineEnd = "."},
    {NAMED(GL_EXT_texture_filter_anisotropic), .wanted = &gl_EXT_texture_filter_anisotropic,
     .feature = RFT_ANISOTROPIC, .lineEnd = "."},
    {NAMED(GL_EXT_bgra), .wanted = &gl_EXT_bgra, .use = sUploadBgra, .lineEnd = "."},
    {NAMED(GL_EXT_secondary_color), .wanted = &gl_EXT_secondary_color, .feature = RFT_SECONDARY_COLOR,
     .lineEnd = "."},
    {NAMED(GL_EXT_paletted_texture), .wanted = &gl_EXT_paletted_texture, .alsoWanted = &r_PalettedTextures,
     .feature = RFT_PALETTED, .lineEnd = "."},
    {NAMED(GL_NV_register_combiners), .wanted = &gl_NV_register_combiners, .feature = RFT_REG_COMBINERS,
     .lineEnd = "."},
    {NAMED(GL_EXT_texture_cube_map), .wanted = &gl_EXT_texture_cube_map, .feature = RFT_CUBE_MAP, .lineEnd = "."},
};
// clang-format on

void sDecide(const SExtension& extension, CRender3DOpenGL& renderer) {
    // There are three outcomes: not offered, used, or offered but switched off. The ignore
    // function runs only in the last one, as an extension the driver lacks has no pointers to
    // hide.
    if (!*extension.offered) {
        gLog->mfMessage(LOG_INFO, "  ...%s %s%s\n", extension.name, extension.absent, extension.lineEnd);
    } else if (extension.wanted->mInt && (!extension.alsoWanted || extension.alsoWanted->mInt)) {
        gLog->mfMessage(LOG_INFO, "  ...using %s%s\n", extension.name, extension.lineEnd);
        renderer.mFeatures |= extension.feature;
        if (extension.use) extension.use(renderer);
    } else {
        gLog->mfMessage(LOG_INFO, "  ...ignoring %s%s\n", extension.name, extension.lineEnd);
        if (extension.ignore) extension.ignore();
    }
}

}  // namespace

// Starts from a clean state, binds the entry points and then walks the table. It returns 0 when
// extensions are switched off as a whole and 1 otherwise, even if not one extension was found.
int CRender3DOpenGL::mfCheckExtensions() {
    // These resets come before the early return, so that a reopened device with extensions off
    // does not keep the upload format, fence ring, unit count or feature bits of the previous one.
    gTexUploadFormat = GL_RGBA;
    gFenceRingSize = 0;
    mMaxTextureUnits = 0;
    mFeatures &= kKeptFeatures;
    if (!gl_UseExtensions.mInt) {
        gLog->mfMessage(LOG_INFO, "\n*** IGNORING OPENGL EXTENSIONS ***\n");
        return 0;
    }

    gLog->mfMessage(LOG_INFO, "\n...Check OpenGL extensions\n");
    // Comes before the loop because the rows read the gHas flags and call or clear pointers in
    // gGL.
    mfFindProcs(1);
    for (const SExtension& extension : kExtensions) sDecide(extension, *this);
    if (!(mFeatures & RFT_MULTITEXTURE)) sHideMultitexture();
    // Tested after the loop because register combiners and cube maps are decided in its last rows.
    if (r_UseBumpmap.mInt && (mFeatures & kDot3Needs) == kDot3Needs) mFeatures |= RFT_BUMP_DOT3;
    gLog->mfMessage(LOG_INFO, "\n");
    return 1;
}
