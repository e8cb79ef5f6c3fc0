#pragma once

// The gamma curve, and the overbright range that a hardware ramp makes possible: everything is drawn
// darker by a power of two and the ramp brightens it again, which leaves room for light above white.

#include <cstdint>
#include <span>

class CRender3D;

inline constexpr int kGammaLevels = 256;

/// Sets the renderer's overbright fields from `r_OverbrightBits`, as far as the display allows.
void ChooseOverbright(CRender3D& renderer, bool hardwareGamma);

/// The host's "vid_gamma", which is first written back if it lies outside 0.5 to 3; 1 when there is none.
float ReadHostGamma();
/// True once after each change of "vid_gamma".
bool TakeGammaChange();

void BuildGammaTable(std::span<uint8_t, kGammaLevels> table, float gamma, int overbrightShift);

/// Gives read-back pixels the look that the display's ramp gives them on screen. Alpha stays.
void ApplyGammaTable(std::span<const uint8_t, kGammaLevels> table, std::span<uint8_t> rgba);
