#pragma once

#include "content/LevelBuilder.h"

/// The effectors that MixedLevel names, as the text of a script after ".StartScript".
inline constexpr char kMixedLevelEffectors[] = R"(
.Effector 'day' { Params ( SkyBox = Sky/day Lightning ( Map = bolt ) ) }
.Effector 'mist' { Params ( FogOnly FogParms ( Color ( 1 0.5 0 ) Density = 100 Axis = 1 ) ) }
.Effector 'cave' { Params ( SndEnvironment = CAVE ) }
.Effector 'flag' {
    Params ( NoDeformEdges DeformVertexes 'Wave' ( Div = 100 DeformGen ( Type = Sin Amp = 2 Freq = 1 ) ) )
    Layer ( Map = cloth )
}
.Effector 'glow' { ClientEffect 'PolyBlend' ( ) Layer ( Map = glow ) }
.Effector 'lamp' { Flare ( Flare = glow ) }
.Effector 'oak' { ClientEffect 'Tree' ( EfBark = bark EfLeaves = leaves TreeDepth ( 0.1 0.1 ) ) }
)";

/// Surface numbers of MixedLevel; the walls follow.
enum EMixedSurface { kMixedFlag, kMixedArch, kMixedRock, kMixedLamp, kMixedOak, kMixedMist };

/// A small level with something in every member of the file. All of it is in view from
/// (16, 128, 64), looking along +x.
content::SLevelFile MixedLevel();
