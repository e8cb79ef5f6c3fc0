#pragma once

// Where things are. East is +x and north +y; a person is 64 tall.
//
//         +--------------+
//         |     hall     +-------+
//         |              | cellar|
//     +---+-----+  +-----+-+-----+
//     | o  o  arcade  o  o |tower|
//     |                    +-----+
//     |     fountain  tree |
//     +------ parapet -----+

#include "content/Box.h"

namespace content::sample {

inline constexpr SBox kYard{{-336, -256, 0}, {336, 288, 144}};
/// The arcade runs from here to the yard's north wall.
inline constexpr float kArcadeFront = 192;
inline constexpr SBox kHall{{-208, 304, 0}, {208, 608, 168}};
inline constexpr SBox kCellar{{224, 376, -48}, {672, 536, 136}};

inline constexpr Vec3 kFountain{0, -16, 0};
inline constexpr Vec3 kFountainSpout = kFountain + Vec3(0, 0, 62);
inline constexpr Vec3 kTree{216, -8, 0};

/// A unit vector.
inline constexpr Vec3 kToSun{0.58f, -0.62f, 0.5284f};

/// Light styles, whose patterns are in the script.
enum EFlicker { kHearthFlicker = 1, kTorchFlicker = 2 };

}  // namespace content::sample
