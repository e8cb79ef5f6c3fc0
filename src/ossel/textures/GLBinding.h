#pragma once

// Texture units, binds and texture environments. Every call goes through a cache of the context's
// state, so repeating one costs a comparison. Nothing else may bind a 2-D texture or change the unit.

#include <cstdint>

struct SEfLayer;
struct SEfStage;
struct STexPic;

/// As a unit argument: stay on the current unit.
inline constexpr int kCurrentUnit = -1;

/// Operations of GL_SetTexEnv. Stages pass their `eColorOp`; values not listed here modulate.
enum ETexEnvOp : int {
    TEXENV_REPLACE = 0,
    TEXENV_MODULATE = 1,
    TEXENV_BLEND_VERTEX_ALPHA = 4,  ///< texture x vertex alpha + vertex colour x (1 - vertex alpha)
    TEXENV_BLEND_BY_UNIT1 = 5,      ///< texture 0 x texture 1 + vertex colour x (1 - texture 1)
    TEXENV_ADD = 6,
};

/// Sets the caches to the state of a fresh context. Call it before anything else of this file.
void GL_ResetTextureUnits();

/// Makes unit 0 or 1 the active and the client-active unit. Does nothing without multitexture.
void GL_SelectTMU(int unit);
int GL_CurrentTMU();
/// Switches unit 1 on and leaves it current, or switches it and its coordinate array off and returns to
/// unit 0. Does nothing without multitexture.
void GL_EnableTMU(bool enable);

/// Binds a GL texture name on the current unit; its wrap mode stays as it is.
void GL_SetTexture(int id);
/// Binds a texture on the current unit for a draw with the given render-state word.
///
/// GL keeps the wrap mode in the texture object, so the word's clamp bit is applied here and not with
/// the rest of the state. Lightmaps and textures loaded as clamped stay clamped.
void GL_BindTexture(STexPic& texture, uint32_t state);
/// Applies the word's clamp bit in the same way to whatever is bound.
void GL_WrapBoundTexture(uint32_t state);
/// Deletes a GL texture object and forgets any bind of it.
void GL_DeleteTexture(int id);

/// Binds a stage's texture as GL_BindTexture does, first stepping its procedure or rebuilding its
/// lightmap, and sets the stage's coordinate generation. Returns 0 when the stage has no texture.
int GL_BindLayerTexture(SEfStage* stage, uint32_t state, int unit);
/// Switches off the coordinate generation that GL_BindLayerTexture switched on. Returns 1.
int GL_EndLayerTexture(const SEfStage* stage, int unit);
/// Binds the normal map of `stage`; with `update`, first rebuilds it from the current image of the
/// procedure on stage 0 of `layer`, if there is one. Returns 1.
int GL_BindBumpLayer(SEfStage* stage, const SEfLayer* layer, int update);

/// Sets the environment of the active unit, which must be `unit`.
void GL_SetTexEnv(int operation, int unit);
