#pragma once

#include "content/level/Rooms.h"

namespace content {

/// Writes the nodes and leaves of a tree that cuts space along the rooms' walls. A leaf is either part of
/// one room or solid.
void BuildRoomTree(SLevelFile& file, const std::deque<SRoom>& rooms);

/// Lists in each leaf of a room the surfaces whose box (`reach`, by surface number) meets it, and in every
/// leaf the brushes that do.
void FillLeaves(SLevelFile& file, const std::vector<SBox>& reach);

}  // namespace content
