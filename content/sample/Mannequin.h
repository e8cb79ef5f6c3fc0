#pragma once

// A jointed wooden figure, 64 tall, that stands on its origin and faces +x.

namespace content::sample {

inline constexpr const char* kMannequinName = "mannequin.lmd";

/// Its actions, "walk" and "wave", are loops from key 0 to this key.
inline constexpr int kMannequinLastKey = 12;
/// Units a second at which its feet do not slide.
inline constexpr float kWalkingSpeed = 33;

/// Writes the model and its animation into Models.
void WriteMannequin();

}  // namespace content::sample
