#pragma once

// The sample's textures and script. Each function writes one file below the current directory.

namespace content::sample {

/// "Villa/...": what the house is built of. In a window light can only darken, so these are painted as
/// they look in full sun.
void WriteBuildingTextures();
/// "Decor/...": windows, cloth and the mannequin.
void WriteDecorTextures();
/// "Plants/..."
void WritePlantTextures();
/// "Effects/...": fire, water and glows.
void WriteEffectTextures();
/// "Sky/...": the landscape and the clouds.
void WriteSkyTextures();

void WriteEffectorScript();

}  // namespace content::sample
