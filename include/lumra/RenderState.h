#pragma once

#include <cstdint>

// The render-state word: one per draw, carried by effector layers and by the host's 2-D calls.

inline constexpr uint32_t GS_SRC_MASK = 0xF;
inline constexpr uint32_t GS_SRC_ZERO = 0x1;
inline constexpr uint32_t GS_SRC_ONE = 0x2;
inline constexpr uint32_t GS_SRC_DST_COLOR = 0x3;
inline constexpr uint32_t GS_SRC_ONE_MINUS_DST_COLOR = 0x4;
inline constexpr uint32_t GS_SRC_SRC_ALPHA = 0x5;
inline constexpr uint32_t GS_SRC_ONE_MINUS_SRC_ALPHA = 0x6;
inline constexpr uint32_t GS_SRC_DST_ALPHA = 0x7;
inline constexpr uint32_t GS_SRC_ONE_MINUS_DST_ALPHA = 0x8;
inline constexpr uint32_t GS_SRC_ALPHA_SATURATE = 0x9;

inline constexpr uint32_t GS_DST_MASK = 0xF0;
inline constexpr uint32_t GS_DST_ZERO = 0x10;
inline constexpr uint32_t GS_DST_ONE = 0x20;
inline constexpr uint32_t GS_DST_SRC_COLOR = 0x30;
inline constexpr uint32_t GS_DST_ONE_MINUS_SRC_COLOR = 0x40;
inline constexpr uint32_t GS_DST_SRC_ALPHA = 0x50;
inline constexpr uint32_t GS_DST_ONE_MINUS_SRC_ALPHA = 0x60;
inline constexpr uint32_t GS_DST_DST_ALPHA = 0x70;
inline constexpr uint32_t GS_DST_ONE_MINUS_DST_ALPHA = 0x80;

/// A draw is blended when any of these bits is set.
inline constexpr uint32_t GS_BLEND_MASK = GS_SRC_MASK | GS_DST_MASK;
inline constexpr uint32_t GS_BLEND_MODULATE = GS_SRC_DST_COLOR | GS_DST_ZERO;
inline constexpr uint32_t GS_BLEND_ADD = GS_SRC_ONE | GS_DST_ONE;
inline constexpr uint32_t GS_BLEND_ALPHA = GS_SRC_SRC_ALPHA | GS_DST_ONE_MINUS_SRC_ALPHA;

inline constexpr uint32_t GS_DEPTH_WRITE = 0x100;
inline constexpr uint32_t GS_WIREFRAME = 0x1000;
inline constexpr uint32_t GS_CLAMP = 0x2000;
inline constexpr uint32_t GS_NO_DEPTH_TEST = 0x10000;
inline constexpr uint32_t GS_DEPTH_EQUAL = 0x100000;
/// A layer of an animated blend, whose quads each show their own frame.
inline constexpr uint32_t GS_ANIM_TEXTURES = 0x800000;

inline constexpr uint32_t GS_ALPHA_MASK = 0x70000000;
inline constexpr uint32_t GS_ALPHA_GT0 = 0x10000000;
inline constexpr uint32_t GS_ALPHA_LT128 = 0x20000000;
inline constexpr uint32_t GS_ALPHA_GE128 = 0x40000000;
