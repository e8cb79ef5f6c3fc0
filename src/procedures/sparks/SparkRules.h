#pragma once

#include "lumra/SparksProcedure.h"

/// Lets each live spark draw, move and emit. The procedure must have an image.
void RedrawSparks(CSparksProcedure& sparks);

/// Moves and draws a particle. False when it has died.
bool StepParticle(CSparksProcedure& sparks, SSpark& particle);

/// One component of a bolt's vector: its length, with the sign in bit 0.
uint8_t EncodeBoltComponent(int value);

/// A jagged line from (x, y) along an encoded vector, whose brightness goes from one value to the other.
void DrawBolt(CSparksProcedure& sparks, uint8_t x, uint8_t y, uint8_t vectorX, uint8_t vectorY, int fromHeat,
              int toHeat);
