#pragma once

// Binding the textures of effector stages; CRender3DD3D::mfBindTexture does the binding itself.

#include "dravik/device/Direct3D.h"

#include "lumra/Texture.h"

struct SEfStage;

/// As a stage number: stay on `mCurTexStage`.
inline constexpr int kCurrentStage = -1;
/// Where textures bound as ETT_Bump and ETT_Env go.
inline constexpr int kBumpStage = 1;
inline constexpr int kEnvironmentStage = 2;
/// As a type: the same surfaces as ETT_Bump, but on the stage that is asked for.
inline constexpr int kBumpOnAnyStage = ETT_Bump + 1;

/// Binds a stage's texture, first stepping its procedure or rebuilding its lightmap. `type` is the layer's
/// render-state word. A stage number becomes `mCurTexStage`. Returns 0 when the stage has no texture.
int D3D_BindLayerTexture(SEfStage* stage, int type, int stageNumber);

/// Binds the bump map of `stage`; with `regenerate`, first rebuilds it from the current image of the
/// procedure on `firstStage`, if there is one. Returns 1.
int D3D_BindBumpLayer(SEfStage* stage, const SEfStage* firstStage, int regenerate);

/// Makes stage 1 current and switches it on, to multiply the colour of stage 0 and keep its alpha.
void D3D_BeginSecondStage();
void D3D_EndSecondStage();

/// The filter that the settings give a texture with mip-maps.
D3DTEXTUREMIPFILTER D3D_MipFilter();

/// Forgets what the device's stages hold: their textures, mip filters and anisotropy.
void D3D_ResetStageCache();

/// Releases the surfaces of every texture and the staging surfaces, and takes the textures off the stages.
/// Each texture gets new surfaces when it is next bound. Call it before the device goes.
void D3D_ReleaseTexSurfs();
