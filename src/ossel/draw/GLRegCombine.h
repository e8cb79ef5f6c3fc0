#pragma once

// The programs of GL_NV_register_combiners for DOT3 bump mapping. They expect the normal map on unit 0 and
// a normalised vector, from the cube map, on unit 1.

/// Half the light is ambient; the rest is N . L, and fades out as the light sinks below the surface's own
/// horizon. With `softened`, N . L counts less.
void GL_CombineDiffuse(bool softened);

/// (N . H) to the eighth power.
void GL_CombineSpecular();
