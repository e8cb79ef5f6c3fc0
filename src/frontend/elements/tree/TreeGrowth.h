#pragma once

class CREBranches;
class CRELeaves;
struct STreeRandom;

/// The shape of a tree. Every segment is one unit long in its own space and forks into two scaled children.
struct STreeShape {
    int mTreeDepth = 31;           ///< most levels of branches
    float mBranchSize = 0.12f;     ///< radius of a segment, and the length that each of its joints takes
    float mLeafSize = 1.0f;        ///< half the width of a leaf
    float mFullness = 0.0f;        ///< weight of chance in the children's sizes
    float mSpread = 1.0f;          ///< scales the angle between the children
    float mBalance = 0.5f;         ///< 0 to 1: the second child's share of the growth
    float mTwist = 30.0f;          ///< degrees by which the fork turns at each level
    float mSizeThreshold = 0.07f;  ///< a branch smaller than this, against the trunk, ends in a leaf
    float mScale = 1.0f;
};

/// Once a tree has this many segments, its remaining branches end in leaves. Only a large fullness, which
/// lets children keep their parent's size, gets near it.
inline constexpr int kMaxTreeSegments = 1 << 16;

/// Appends the tree, standing on the origin along +z, to two empty meshes.
void GrowTree(const STreeShape& shape, CREBranches& branches, CRELeaves& leaves, STreeRandom& random);
