#pragma once

/// Draws the open batch again for each light in its mask: a spot for a dynamic light, the effector's
/// detail texture for the detail light. Both are the flare texture, projected down the object's z axis;
/// triangles that lie wholly to one side of it are left out.
void DrawLightPasses();
