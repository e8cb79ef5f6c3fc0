#pragma once

// The members of flares and trees that a back end defines, as the recording back end defines them.

#include <vector>

class CRendElement;

struct SRecordedEffects {
    /// What every flare's depth test answers.
    float mFlareVisibility = 1;
    /// The tree meshes, in the order of the calls.
    std::vector<const CRendElement*> mBuilt, mDrawn;
    /// Built and not yet released.
    int mNumLiveGeometries = 0;
};

inline SRecordedEffects gRecordedEffects;
