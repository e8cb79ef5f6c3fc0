#pragma once

/// One effector of each kind of client effect, as a script writes them: "Glow" a polygon blend, "Blast" an
/// animated blend, "Smoke" a burst of particles, and "Oak" a tree of "Bark" and "Leaf".
inline constexpr const char* kClientEffectScript = R"(
.Effector 'Orients' { Orient '0' ( Origin (0 0 0) ) }
.Effector 'Glow' {
    ClientEffect 'PolyBlend' ( Scale = 5 Orients (0) )
    Layer ( Map = glow )
}
.Effector 'Blast' {
    ClientEffect 'AnimPolyBlend' ( Scale = 5 Orients (0) )
    Layer ( Sequence ( Maps = blast#0-3 Time = 1 ) )
}
.Effector 'Smoke' {
    ClientEffect 'ParticleSpray' (
        TotalParticles = 6 Emits = 4 VarEmits = 0 Life = -1
        Particle ( Polygons Size = 2 Life = 3 VarLife = 0 )
    )
    Layer ( Map = smoke )
}
.Effector 'Bark' { Layer ( Map = bark ) }
.Effector 'Leaf' { Layer ( Map = leaf ) }
.Effector 'Oak' { ClientEffect 'Tree' ( EfBark = Bark EfLeaves = Leaf Depth = 0 Scale = 10 ) }
)";
