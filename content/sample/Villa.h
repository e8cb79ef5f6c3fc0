#pragma once

// The sample's level; Plan.h has the map.

#include "content/LevelBuilder.h"

namespace content::sample {

inline const SSkin kPaving("Villa/paving", 160), kAshlar("Villa/ashlar", 128), kBrick("Villa/brick", 96),
    kTrim("Villa/trim", 192), kPlaster("Villa/plaster", 192), kLimewash("Villa/limewash", 128),
    kPlanks("Villa/planks", 64);

/// The yard and the sky, with the outside of the house.
void AddHouseFronts(CLevelBuilder& level);
/// The fountain, the parapet and all that grows.
void AddGarden(CLevelBuilder& level);
void AddHall(CLevelBuilder& level);
void AddCellar(CLevelBuilder& level);

/// A bowl of fire on a stand, with its corona and its flickering light.
void AddBrazier(CLevelBuilder& level, const Vec3& foot);

}  // namespace content::sample
