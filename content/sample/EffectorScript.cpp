/*
 * Holds the sample's effector script as one raw string, fills in the list of fire sparks and saves
 * the result. The rest of the sample meets this text through names: level and model code asks for
 * `Sample/...` effectors, and their layers ask for pictures from the texture packs. Names also
 * link parts of the script, as when the layer of `Sample/Fire` runs the procedure `Fire` on
 * `Effects/flames`. The compiler checks none of this, so a renamed effector, picture or procedure
 * must be changed on both sides. USize and VSize likewise repeat the size of the paletted picture:
 * 64 for the flames, 128 for the mosaic.
 */
#include <string>

#include "content/sample/Assets.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

// A surface whose name has no effector here shows the texture of that name under its lightmap.
constexpr const char* kScript = R"(.StartScript
Version = 1.0

.Effector 'Orients' { Orient '0' { } }

.Effector 'LightStyles'
{
    LightStyle '1' { ValueString 'mlnmkmnlmjlmnmklmonlk' }
    LightStyle '2' { ValueString 'lmmlnmlmkmmnl' }
}

.Effector 'SunFlares'
{
    SunFlares 'Morning'
    {
        Flare { Name 'Effects/star' Location = 1 Scale = 0.4 Color (1 0.92 0.72) }
        Flare { Name 'Effects/ghost' Location = 0.55 Scale = 0.035 Color (0.2 0.14 0.05) }
        Flare { Name 'Effects/ghost' Location = 0.3 Scale = 0.07 Color (0.05 0.11 0.07) }
        Flare { Name 'Effects/ghost' Location = -0.2 Scale = 0.03 Color (0.14 0.1 0.05) }
        Flare { Name 'Effects/ghost' Location = -0.55 Scale = 0.11 Color (0.05 0.06 0.11) }
    }
}

.Effector 'Procedures'
{
    TexProcedure 'Sparks::Fire' { USize = 64 VSize = 64 FrameRate = 40 Heat = 190 Rising LimitSparks = 512 %SPARKS% }
    TexProcedure 'Water::Ripples'
    {
        USize = 128 VSize = 128 FrameRate = 30 WaveAmplitude = 60
        Drop 'PhaseSpot' { X = 44 Y = 52 Speed = 14 }
        Drop 'PhaseSpot' { X = 86 Y = 48 Speed = 17 }
        Drop 'PhaseSpot' { X = 62 Y = 88 Speed = 11 }
        Drop 'RainDrops' { X = 0 Y = 0 Size = 64 Depth = 255 }
    }
}

.Effector 'Sample/Sky'
{
    Params { SkyBox 'Sky/hills' SkySmoothLayersMask = 3 SkySmoothZone0 = 12000 SkySmoothZone1 = 22000 }
    CurFlare = Morning
    Layer
    {
        Map '$Whiteimage' CloudsDepth = 1024
        SkyPointColor (0.25 0.48 0.84) SkySmoothCornerColor0 (0.4 0.62 0.9)
        SkySmoothCornerColor1 (0.4 0.62 0.9) SkyCornerColor (0.4 0.62 0.9)
    }
    Layer
    {
        Map 'Sky/clouds' Blend 'SRC_ALPHA ONE_MINUS_SRC_ALPHA'
        CloudsDepth = 2600 CloudsSize = 1.5 CloudsSpeed = 0.1
        SkyPointColor (1 1 1 1) SkySmoothCornerColor0 (1 1 1 1)
        SkySmoothCornerColor1 (1 0.96 0.9 0.9) SkyCornerColor (1 0.96 0.9 0)
    }
}

.Effector 'Sample/Tree'
{
    ClientEffect 'Tree'
    {
        EfBark 'Sample/Bark' EfLeaves 'Sample/Leaves'
        Scale = 56 BranchSize = 0.11 LeafSize = 3.4 Depth = 0.36 Balance = 0.42 Spread = 0.8 Twist = 100
        Fullness = 0.2 Character = 3
    }
}

.Effector 'Sample/Bark' { Layer { Map 'Plants/bark' } }

.Effector 'Sample/Leaves'
{
    Params { Cull = None }
    Layer { Map 'Plants/tuft' AlphaFunc = GE128 }
}

.Effector 'Sample/Creeper'
{
    Params { Cull = None }
    Layer { Map 'Plants/creeper' AlphaFunc = GE128 }
    Layer { Map '$Lightmap' Blend 'DST_COLOR ZERO' DepthFunc = Equal }
}

.Effector 'Sample/Wood' { Layer { Map 'Decor/beech' rgbGen = LightingDiffuse } }
.Effector 'Sample/Ebony' { Layer { Map 'Decor/ebony' rgbGen = LightingDiffuse } }

.Effector 'Sample/Lacquer'
{
    Layer { Map 'Decor/lacquer' rgbGen = LightingDiffuse }
    Layer { Map '$Whiteimage' Blend 'SRC_ALPHA ONE' rgbGen 'Fixed' (0.4 0.4 0.4) AlphaGen = LightingSpecular }
}

.Effector 'Sample/Water'
{
    Layer { Map 'Effects/mosaic' Procedure 'Ripples' }
    Layer { Map 'Effects/glints' Blend 'ONE ONE' tcMod { Scale { UScale = 2 VScale = 2 } Scroll { UScroll = 0.04 } } }
    Layer { Map 'Effects/glints' Blend 'ONE ONE' tcMod { Scale { UScale = -3 VScale = 3 } Scroll { VScroll = 0.05 } } }
}

.Effector 'Sample/Fountain'
{
    ClientEffect 'ParticleSpray'
    {
        VarStartPos (1 1 1.5) TotalParticles = 1000 Emits = 18 VarEmits = 2
        Particle
        {
            Polygons StartSize = 1.8 EndSize = 1.6 Life = 46 VarLife = 2
            VarYaw = 180 Pitch = 68 VarPitch = 2 Speed = 2.8 VarSpeed = 0.15 VarStartSize = 0.5 Force (0 0 -0.16)
            StartColor (0.35 0.5 0.65) EndColor (0.3 0.45 0.6)
            VarStartColor (0 0 0 0) VarEndColor (0 0 0 0)
        }
    }
    Layer { Map 'Effects/drop' Blend 'ONE ONE' rgbGen = FromClient }
}

.Effector 'Sample/Fire'
{
    Params { Cull = None Sort = Additive }
    Layer
    {
        Map 'Effects/flames' Procedure 'Fire' Blend 'ONE ONE' NoMipmaps
        // Embers that leave at the bottom come back in at the top, which is cut off.
        tcMod { Scale { UScale = 1 VScale = 0.75 } ConstScroll { VScroll = 0.22 } }
    }
}

.Effector 'Sample/Glow'
{
    ClientEffect 'PolyBlend' { Orients (0) Scale = 48 }
    Params { Sort = Nearest }
    Layer { Map 'Effects/glow' Blend 'ONE ONE' NoDepthTest rgbGen = FromClient }
}

.Effector 'Sample/Corona' { Flare { Flare 'Sample/Glow' RgbStyle = Poly EmitType = Point } }

.Effector 'Sample/Wisp'
{
    Params { Sort = Nearest }
    Layer { Map 'Effects/star' Blend 'ONE ONE' rgbGen = FromClient }
}

.Effector 'Sample/Mirror'
{
    Params { Portal }
    Layer { Map '$Whiteimage' Blend 'DST_COLOR ZERO' DepthMask rgbGen 'Fixed' (0.86 0.92 0.94) }
}

.Effector 'Sample/Mist' { Params { FogOnly FogParms { Color (0.45 0.62 0.72) Density = 110 Axis = 1 } } }

.Effector 'Sample/Caption'
{
    Layer { Map '$Whiteimage' Blend 'SRC_ALPHA ONE_MINUS_SRC_ALPHA' rgbGen = FromClient AlphaGen = FromClient }
}

.EndScript
)";

/// A bed of embers along the bottom, and sparks that shoot up from its middle.
std::string sFireSparks() {
    // The rows below are all centred on x = 32, the middle of the 64 pixel wide flame picture, and
    // y counts downwards, so 56 to 61 lies near its bottom edge. Together they make 53 sparks,
    // well inside the procedure's LimitSparks of 512. Moving or widening a row must keep it inside
    // the picture.
    std::string sparks;
    // Writes one spark in the script's own syntax. The leading line break gives each spark a line
    // of its own within the procedure's braces, and `settings` is copied as it is, so it may be
    // empty or hold several assignments. The first call gives `Spark 'Burn' { X = 14 Y = 61  }`.
    const auto add = [&](const char* kind, int x, int y, const char* settings) {
        sparks += std::string("\n        Spark '") + kind + "' { X = " + std::to_string(x) +
                  " Y = " + std::to_string(y) + " " + settings + " }";
    };
    // One spark in each column from 14 to 50, 37 in all, so that the bed has no gaps.
    for (int x = 14; x <= 50; x++) add("Burn", x, 61, "");
    // Eleven hotter spots, five rows higher and three columns apart, which break up the even bed.
    for (int x = 17; x <= 47; x += 3) add("Blaze", x, 56, "Heat = 230");
    // Five emitters, at x = 22, 27, 32, 37 and 42. They keep to the middle of the bed, so the
    // flame is narrower above than at its foot.
    for (int x = 22; x <= 42; x += 5) add("Emit", x, 58, "Heat = 255 B = -80 D = 5");
    return sparks;
}

}  // namespace

// Works on a copy of the constant text, so a second call starts again from the placeholder and
// writes the same file.
void WriteEffectorScript() {
    constexpr std::string_view kPlace = "%SPARKS%";
    std::string script = kScript;
    // The placeholder must stand in the script, spelled exactly as here: if `find` fails it
    // returns npos, and `replace` then throws std::out_of_range. Just the first match is replaced,
    // so a second placeholder would end up in the saved file.
    script.replace(script.find(kPlace), kPlace.size(), sFireSparks());
    host::SaveFile("Effectors/Sample.les", script);
}

}  // namespace content::sample
