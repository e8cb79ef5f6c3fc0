/*
 * Keeps the OpenGL renderer's console variables in one list, which is expanded wherever something
 * is needed for each row. Here it defines the variables themselves; Render3DOpenGL.cpp expands it
 * again into the array of addresses that it registers. A new variable therefore needs only a new
 * row, and the two expansions cannot drift apart. Defaults are text even for numbers, so that
 * "1024" and "GL_BACK" fit the same column. Each row but the last must end in a backslash, with
 * nothing after it, or the list breaks off there.
 */
#pragma once

// The console variables of the OpenGL renderer. The switches that the console knows as "GL_<extension>"
// are `gl_<extension>` here, since the platform's headers take the capital names for macros.

#include "lumra/HostRecords.h"

// clang-format off
/// VARIABLE(identifier, console name, default, flags), in the order of registration.
#define LUMRA_GL_VARIABLES(VARIABLE) \
    VARIABLE(gl_Ignore_Errors, "gl_Ignore_Errors", "0", 0) \
    VARIABLE(gl_UseExtensions, "gl_UseExtensions", "1", CVF_HOST_20) \
    VARIABLE(gl_AllowSoftware, "gl_AllowSoftware", "0", CVF_HOST_20) \
    VARIABLE(gl_Log, "gl_Log", "0", 0) \
    VARIABLE(gl_Round_Down, "gl_Round_Down", "0", CVF_HOST_10) \
    VARIABLE(gl_Finish, "gl_Finish", "1", 0) \
    VARIABLE(gl_Clear, "gl_Clear", "0", 0) \
    VARIABLE(gl_Driver, "gl_Driver", "opengl32", CVF_HOST_20) \
    VARIABLE(gl_TextureFilter, "gl_TextureFilter", "GL_LINEAR_MIPMAP_NEAREST", 0) \
    VARIABLE(gl_SquareTextures, "gl_SquareTextures", "1", CVF_HOST_10) \
    VARIABLE(gl_DrawBuffer, "gl_DrawBuffer", "GL_BACK", 0) \
    VARIABLE(gl_Stereo, "gl_Stereo", "0", CVF_HOST_20) \
    VARIABLE(gl_MaxTextureSize, "gl_MaxTextureSize", "0", CVF_HOST_20) \
    VARIABLE(gl_RB_Verts, "gl_RB_Verts", "1024", CVF_HOST_20) \
    VARIABLE(gl_RB_Tris, "gl_RB_Tris", "2048", CVF_HOST_20) \
    VARIABLE(gl_Primitives, "gl_Primitives", "0", 0) \
    VARIABLE(gl_NoHWfog, "gl_NoHWfog", "0", 0) \
    VARIABLE(gl_MipProcedures, "gl_MipProcedures", "0", 0) \
    VARIABLE(gl_OffsetFactor, "gl_OffsetFactor", "-1", 0) \
    VARIABLE(gl_OffsetUnits, "gl_OffsetUnits", "-2", 0) \
    VARIABLE(gl_PreBuildGeometry, "gl_PreBuildGeometry", "1", 0) \
    VARIABLE(gl_3DFX_gamma_control, "GL_3DFX_gamma_control", "1", CVF_HOST_20) \
    VARIABLE(gl_ARB_multitexture, "GL_ARB_multitexture", "1", CVF_HOST_20) \
    VARIABLE(gl_ARB_texture_compression, "GL_ARB_texture_compression", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_texture_filter_anisotropic, "GL_EXT_texture_filter_anisotropic", "0", CVF_HOST_20) \
    VARIABLE(gl_EXT_Compiled_Vertex_Array, "GL_EXT_Compiled_Vertex_Array", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_bgra, "GL_EXT_bgra", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_texture_env_add, "GL_EXT_texture_env_add", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_SwapControl, "GL_EXT_SwapControl", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_texture_cube_map, "GL_EXT_texture_cube_map", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_separate_specular_color, "GL_EXT_separate_specular_color", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_secondary_color, "GL_EXT_secondary_color", "1", CVF_HOST_20) \
    VARIABLE(gl_EXT_paletted_texture, "GL_EXT_paletted_texture", "1", CVF_HOST_20) \
    VARIABLE(gl_NV_texture_env_combine4, "GL_NV_texture_env_combine4", "1", CVF_HOST_20) \
    VARIABLE(gl_NV_vertex_array_range, "GL_NV_vertex_array_range", "1", CVF_HOST_20) \
    VARIABLE(gl_NV_fence, "GL_NV_fence", "0", CVF_HOST_20) \
    VARIABLE(gl_NV_texgen_reflection, "GL_NV_texgen_reflection", "1", CVF_HOST_20) \
    VARIABLE(gl_NV_texgen_emboss, "GL_NV_texgen_emboss", "0", CVF_HOST_20) \
    VARIABLE(gl_NV_register_combiners, "GL_NV_register_combiners", "1", CVF_HOST_20) \
    VARIABLE(gl_SwapInterval, "gl_SwapInterval", "0", 0) \
    VARIABLE(gl_BumpMode, "gl_BumpMode", "1", 0) \
    VARIABLE(gl_BumpShadowing, "gl_BumpShadowing", "0", 0)
// clang-format on

#define LUMRA_DEFINE_GL_VARIABLE(identifier, name, value, flags) inline SCVar identifier{name, value, flags};
// The row for gl_Finish becomes an inline SCVar of that name, built from "gl_Finish", "1" and 0.
// Being inline, it is one object for the whole program however many files include this header.
// With static instead, each file would have its own copy, and a change made to the registered one
// would not reach the others. The semicolon is in the macro because the rows have no separators.
LUMRA_GL_VARIABLES(LUMRA_DEFINE_GL_VARIABLE)
#undef LUMRA_DEFINE_GL_VARIABLE
