#pragma once

#include <cstdint>
#include <span>

/// Chooses at most `palette.size()` colours for `pixels` (Heckbert, "Color Image Quantization for Frame
/// Buffer Display") and returns how many; 0 without memory. The most used colour comes first. Every colour
/// cell that holds a pixel gets its colour's index in `cellToIndex` (see ColorCells.h).
int MedianCut(std::span<const uint32_t> pixels, std::span<uint32_t> palette, uint8_t* cellToIndex);
