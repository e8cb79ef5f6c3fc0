/*
 * Grows a tree by recursion and writes it as bark rings into one mesh and leaf quads into the
 * other. A segment adds its own two rings, then places two children by matrices that already hold
 * their size and direction in the tree's space. A child ends in a leaf, or grows in turn and hands
 * back its bottom ring to be joined to its parent's top. The root flare needs the trunk's ring and
 * so comes last.
 */
#include "frontend/elements/tree/TreeGrowth.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "frontend/elements/tree/TreeParts.h"
#include "frontend/elements/tree/TreeRandom.h"

namespace {

constexpr int kSides = CREBranches::kSides;
constexpr int kRingSize = CREBranches::kRingSize;

/// What a segment inherits from its parent.
struct SBud {
    STreeMatrix mMatrix;
    float mBarkT = 0;  ///< the bark texture runs on along the branch
    float mTwist = 0;
    float mSize = 1;  ///< against the trunk
    int mDepth = 0;
};

struct SFork {
    float mSize;  ///< against the parent
    float mBendDegrees;
};

/// A ring's vertices are consecutive, so a ring is known by its first.
using Ring = int;

/// From a child's space to its parent's.
STreeMatrix sForkMatrix(const SFork& fork, float twistDegrees) {
    const SSinCos twist = SinCosDeg(twistDegrees);
    // A quaternion takes half the angle, hence 360 and not 180: a bend of 45 degrees gives 0.393
    // radians.
    const double halfBend = fork.mBendDegrees * std::numbers::pi / 360;
    // The interpolated sine and cosine fall a little short of a unit axis.
    const double scale = std::sin(halfBend) / std::hypot(twist.mSin, twist.mCos);
    STreeMatrix matrix =
        QuatToMatrix({static_cast<float>(std::cos(halfBend)), static_cast<float>(scale * twist.mSin),
                      static_cast<float>(scale * twist.mCos), 0});
    for (Vec3& axis : matrix.mAxes) axis *= fork.mSize;
    matrix.mOrigin = {0, 0, 1};
    return matrix;
}

class CTreeGrower {
public:
    CTreeGrower(const STreeShape& shape, CREBranches& branches, CRELeaves& leaves)
        : mShape(shape), mBranches(branches), mLeaves(leaves) {
        for (int i = 0; i < kRingSize; ++i) {
            const double angle = 2 * std::numbers::pi * i / kSides;
            mCircle[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0};
        }
    }

    /// Grows a segment and all above it. Returns its bottom ring.
    Ring mfGrowBranch(const SBud& bud, STreeRandom& random) {
        ++mNumSegments;
        // Both values are drawn before either child grows.
        STreeRandom* const chances[2] = {random.mfChild(0), random.mfChild(1)};
        const float balance = mShape.mBalance;
        // The child with the larger share bends less. At a balance of 0.9 and a spread of 1,
        // without chance, child 1 has size 0.949 and bends by -9 degrees, child 0 has 0.316 and
        // bends by 81.
        const SFork forks[2] = {{mfChildSize(1 - balance, chances[0]), mShape.mSpread * balance * 90},
                                {mfChildSize(balance, chances[1]), mShape.mSpread * (1 - balance) * -90}};

        const float radius = mShape.mBranchSize;
        // Matches the bottom ring of the larger child, seen in this segment's space.
        const float topRadius = radius * std::max(forks[0].mSize, forks[1].mSize);
        // The rings stand one radius in from either end, so 0.76 apart at a radius of 0.12.
        const float topT = bud.mBarkT + 1 - 2 * radius;
        const Ring bottom = mfAddRing(bud.mMatrix, radius, radius, bud.mBarkT);
        const Ring top = mfAddRing(bud.mMatrix, topRadius, 1 - radius, topT);

        const float twist = bud.mTwist + mShape.mTwist;
        std::optional<Ring> children[2];
        for (int i = 0; i < 2; ++i) {
            const STreeMatrix matrix = MatrixMultiply(sForkMatrix(forks[i], twist), bud.mMatrix);
            // With the default shape, sizes fall by 0.707 a level: at depth 8 the size is 0.0625,
            // below the threshold of 0.07, and the branch ends in a leaf.
            const SBud child{matrix, topT, twist, forks[i].mSize * bud.mSize, bud.mDepth + 1};
            if (mfEndsInLeaf(child))
                mLeaves.mfAddLeaf(matrix, mShape.mScale);
            else if (chances[i])
                children[i] = mfGrowBranch(child, *chances[i]);
        }

        // The joints have to wait until the children have grown and their rings are known. Each
        // call writes a whole strip, so recursion cannot split one.
        mfJoinRings(top, bottom);
        if (children[1]) mfJoinRings(*children[1], top);
        if (children[0]) mfJoinRings(*children[0], top);
        return bottom;
    }

    /// Widens the trunk into the ground.
    void mfAddRootFlare(Ring trunk) {
        constexpr float kDepth = 0.5f;
        constexpr float kWidening = 1.5f;
        constexpr float kNormalRise = 0.5f;
        const Ring flare = mBranches.mPositions.Num();
        for (int i = 0; i < kRingSize; ++i) {
            const Vec3 position = mCircle[i] * (kWidening * mShape.mBranchSize) - Vec3(0, 0, kDepth);
            // The trunk's ring has height mBranchSize and bark coordinate 0, so the flare lies
            // this far below it: -0.62 at a radius of 0.12.
            const STexCoord texCoord{static_cast<float>(i) / kSides, -mShape.mBranchSize - kDepth};
            mBranches.mfAddVertex(mCircle[i] + Vec3(0, 0, kNormalRise), texCoord, position, mShape.mScale);
        }
        mfJoinRings(trunk, flare);
    }

private:
    /// Without chance the children's cross-sections add up to their parent's.
    float mfChildSize(float share, const STreeRandom* chance) const {
        // Runs from -0.1 to 0.2, so chance favours growth: a value of 0.5 gives 0.05.
        const float luck = chance ? chance->mValue * 0.3f - 0.1f : 0;
        return std::clamp(std::sqrt(share) + luck * mShape.mFullness, 0.0f, 1.0f);
    }

    // Asked before the child is counted, so the total cannot pass kMaxTreeSegments. The trunk is
    // not asked and grows in any case.
    bool mfEndsInLeaf(const SBud& bud) const {
        return bud.mDepth >= mShape.mTreeDepth || bud.mSize < mShape.mSizeThreshold ||
               mNumSegments >= kMaxTreeSegments;
    }

    Ring mfAddRing(const STreeMatrix& matrix, float radius, float height, float barkT) {
        const Ring ring = mBranches.mPositions.Num();
        for (int i = 0; i < kRingSize; ++i) {
            const Vec3 position = MatrixTransformPoint(mCircle[i] * radius + Vec3(0, 0, height), matrix);
            const STexCoord texCoord{static_cast<float>(i) / kSides, barkT};
            mBranches.mfAddVertex(FromAxes(mCircle[i], matrix.mAxes), texCoord, position, mShape.mScale);
        }
        return ring;
    }

    void mfJoinRings(Ring upper, Ring lower) {
        // Writes kStripSize indices, 14 for six sides. The mesh stores no strip boundaries, so
        // another length would shift the strips that follow.
        for (int i = 0; i < kRingSize; ++i) {
            mBranches.mfAddIndex(upper + i);
            mBranches.mfAddIndex(lower + i);
        }
    }

    const STreeShape& mShape;
    CREBranches& mBranches;
    CRELeaves& mLeaves;
    Vec3 mCircle[kRingSize];
    int mNumSegments = 0;
};

}  // namespace

void GrowTree(const STreeShape& shape, CREBranches& branches, CRELeaves& leaves, STreeRandom& random) {
    CTreeGrower grower(shape, branches, leaves);
    const Ring trunk = grower.mfGrowBranch(SBud{}, random);
    grower.mfAddRootFlare(trunk);
}
