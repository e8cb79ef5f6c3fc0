#pragma once

// Props for pictures that can be worked out by hand. The eye is the rig's: at the origin, looking along +x.

#include "content/LevelBuilder.h"
#include "tests/plugin/harness/PictureTable.h"

inline constexpr SRgb kRed{255, 0, 0};
inline constexpr SRgb kGreen{0, 255, 0};
inline constexpr SRgb kBlue{0, 0, 255};
inline constexpr SRgb kYellow{255, 255, 0};
inline constexpr SRgb kTan{200, 100, 40};

struct SScript {
    std::string name;
    std::string body;
};

/// A clear mirror or portal.
inline const SScript kPane = {"pane", "Params ( Portal ) Layer ( Map = Sw/dark Blend ( ZERO ONE ) )"};

/// Writes the effectors, an orient that faces the eye, and these textures:
/// - Sw/red, Sw/green, Sw/blue, Sw/tan, Sw/dark (64, 64, 64);
/// - Sw/frame0 and Sw/frame1: red and green;
/// - Sw/fields: red and green above blue and yellow;
/// - Sw/alphas: white, in four columns of alpha 0, 64, 192 and 255.
void WriteProps(const std::vector<SScript>& effectors = {});

/// The upright rectangle, `depth` ahead of the eye and facing it, that covers these pixels.
content::SQuad QuadOver(const SRect& pixels, float depth);
/// Adds that rectangle to the next view.
void AddPoly(CRig& rig, const std::string& effector, const SRect& pixels, float depth,
             SColor8 color = {255, 255, 255, 255});

/// The far wall of this room, 200 ahead, covers the window's width and its rows 40 to 200.
inline const content::SBox kRoom{{-200, -200, -100}, {200, 200, 100}};

void WriteStage(const content::CLevelBuilder& level);
/// Loads what WriteStage wrote.
void LoadStage(CRig& rig);
/// Loads it, and adds its last surface, which must be all of sub-model 1, to the view as an entity.
CCObject& LoadStageWithEntity(CRig& rig, const host::SPose& pose = {});
