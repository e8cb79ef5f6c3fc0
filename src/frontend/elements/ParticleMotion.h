#pragma once

// The life of one particle: its start, its motion and its collisions. The order of the random draws is part
// of how a spray looks under a given seed.

#include "lumra/ParticleSpray.h"

struct CCObject;

/// `value` ± up to `variation`, rounded towards `value`. Draws one random number.
int VaryCount(int value, int variation);
/// Each component ± up to its variation. Draws three.
Vec3 VaryVector(const Vec3& value, const Vec3& variation);

/// Puts a new particle at a point and aims it at unit speed.
void PlaceParticle(SParticle& particle, const SParticleInfo& info, const Vec3& point);
/// Stretches a new beam particle from the object's beam source, or else its previous origin, to its origin.
void PlaceBeam(SParticle& particle, const CCObject& object);
/// Gives a placed particle its speed, colours, life and size.
void LaunchParticle(SParticle& particle, const SParticleInfo& info);

/// Advances a particle whose life is not over by one frame.
void MoveParticle(SParticle& particle, const SParticleInfo& info, const CCObject& object);

/// Each returns true, and stops the particle at the obstacle, when its last move hit it.
bool CollideWithPlane(SParticle& particle, const Vec3& normal, const Vec3& pointOnPlane);
bool CollideWithWorld(SParticle& particle, const Vec3& worldOffset, const CCObject& passObject);
