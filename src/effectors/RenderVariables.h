/*
 * Keeps one table of console variables as a macro and expands it once to define them. A row holds
 * a variable's name, its default as text and its flags, and the macro passed in as X decides what
 * the row turns into. Any other expansion of the same table sees the same variables in the same
 * order, so a variable is added, removed or changed in one place only.
 */
#pragma once

// The console variables that both plug-ins have, in the order in which they are registered.
// They are declared this low because the effector compiler and the evaluators read some.

#include "engine_link/VariableList.h"

// The defaults are text even for numbers, which lets r_SkyColor ("Black") and r_ZNear ("4") share
// one row format. The name is a bare token, so X can use it as an identifier and also turn it into
// a string. Except on the last row, the backslash must be the very last character of the line. A
// double-slash comment within the list would swallow the rows after it, because lines are joined
// before comments are removed. Moving a row changes the order of registration.
#define LUMRA_COMMON_VARIABLES(X)                   \
    X(r_Hand, "1", 0)                               \
    X(r_FullBright, "0", CVF_HOST_10)               \
    X(r_DrawObjects, "1", 0)                        \
    X(r_DrawWorld, "1", 0)                          \
    X(r_NoVis, "0", 0)                              \
    X(r_NoCull, "0", 0)                             \
    X(r_FacePlaneCull, "1", 0)                      \
    X(r_Intensity, "1", 0)                          \
    X(r_VertexLight, "0", CVF_HOST_20)              \
    X(r_MapOverbrightBits, "2", CVF_HOST_10)        \
    X(r_OverbrightBits, "1", CVF_HOST_10)           \
    X(r_ShowLightInfo, "0", 0)                      \
    X(r_displayRefresh, "0", CVF_HOST_20)           \
    X(r_NoLightStyles, "0", 0)                      \
    X(r_NoLightStylesFlare, "0", 0)                 \
    X(r_SimpleMipmaps, "1", CVF_HOST_10)            \
    X(r_HWLights, "1", 0)                           \
    X(r_NoParticles, "0", 0)                        \
    X(r_Curves, "1", 0)                             \
    X(r_TextureBits, "0", CVF_HOST_10)              \
    X(r_TexResolution, "1", CVF_HOST_10)            \
    X(r_TexProcedures, "1", 0)                      \
    X(r_PalettedTextures, "1", CVF_HOST_20)         \
    X(r_NoDraw, "0", 0)                             \
    X(r_NoBindTextures, "0", 0)                     \
    X(r_LogUsedTextures, "0", 0)                    \
    X(r_AmbientLightScale, "0.5", 0)                \
    X(r_DirectLightScale, "1", 0)                   \
    X(r_Shadows, "0", 0)                            \
    X(r_UseBumpmap, "0", CVF_HOST_10)               \
    X(r_TexResampleType, "0", CVF_HOST_10)          \
    X(r_UseMultitexture, "1", CVF_HOST_10)          \
    X(r_BorderTexture, "Detail/darkgrn", 0)         \
    X(r_ShowLines, "0", 0)                          \
    X(r_ShowNormals, "0", 0)                        \
    X(r_NormalsLength, "10", 0)                     \
    X(r_Shininess, "15", 0)                         \
    X(r_SmoothDlights, "0", 0)                      \
    X(r_DynamicLights, "1", 0)                      \
    X(r_RB_AlwaysColors, "1", CVF_HOST_10)          \
    X(r_SkyFlat, "0", 0)                            \
    X(r_SkyRendType, "1", 0)                        \
    X(r_SkyQuality, "1", CVF_HOST_10)               \
    X(r_SkyColor, "Black", 0)                       \
    X(r_SkyAlways, "0", 0)                          \
    X(r_SkyCull, "1", 0)                            \
    X(r_CurveSubdivisions, "4", CVF_HOST_10)        \
    X(r_CurveLodBias, "150", 0)                     \
    X(r_MotModelRenderType, "1", CVF_HOST_10)       \
    X(r_MotModelNoDeform, "0", 0)                   \
    X(r_MotModelLodBias, "250", 0)                  \
    X(r_NoMotModel, "0", 0)                         \
    X(r_MeshModelLodBias, "250", 0)                 \
    X(r_NoMeshModel, "0", 0)                        \
    X(r_Custom_Offs_Viewmodel, "0", 0)              \
    X(r_NoHWgamma, "0", CVF_HOST_20)                \
    X(r_WaveScale, "1", 0)                          \
    X(r_TwoPartFog, "0", CVF_HOST_10)               \
    X(r_FogNoTess, "1", CVF_HOST_10)                \
    X(r_LightMap, "0", 0)                           \
    X(r_DetailTextures, "0", 0)                     \
    X(r_DetailDistance, "200", 0)                   \
    X(r_DetailNums, "2", 0)                         \
    X(r_DetailScale, "8", 0)                        \
    X(r_DetailDefault, "Detail/dirty", CVF_HOST_10) \
    X(r_LockPVS, "0", 0)                            \
    X(r_ZNear, "4", 0)                              \
    X(r_ZFar, "8192", 0)                            \
    X(r_NoPortals, "0", 0)                          \
    X(r_NoFog, "0", CVF_HOST_10)                    \
    X(r_NoLightCalc, "0", 0)                        \
    X(r_PortalsRecursive, "0", 0)                   \
    X(r_Coronas, "1", 0)                            \
    X(r_CoronaFade, "8", 0)                         \
    X(r_Trees, "1", 0)                              \
    X(r_SunFlares, "1", 0)                          \
    X(r_MeasureOverdraw, "0", 0)                    \
    X(r_QuantizeDither, "0", CVF_HOST_10)           \
    X(r_Texture_Filter_Anisotropic, "0", 0)         \
    X(r_CompressTextures, "1", CVF_HOST_10)

// The rows have nothing between them, so the macro given as X must produce complete declarations,
// with their own semicolons. This expansion stands in a header at file scope and is repeated in
// each source that includes it; what LUMRA_DEFINE_VARIABLE produces must therefore be allowed to
// appear in several sources of one program, as inline variables are.
LUMRA_COMMON_VARIABLES(LUMRA_DEFINE_VARIABLE)
