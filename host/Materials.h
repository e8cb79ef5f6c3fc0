#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/NoCase.h"
#include "lumra/HostRecords.h"

namespace host {

/// Surface materials and the sounds that they name. Names ignore case.
class CMaterials {
public:
    /// Leaves only material 0, "default", and no sounds.
    void mfReset();
    /// Finds the material or makes a blank one; NULL for an empty name.
    SMaterial* mfGet(std::string_view name);
    /// Handles count from 1, so that 0 stays "no sound".
    int mfRegisterSound(std::string_view name);
    /// Empty for a handle that was never given out.
    std::string mfSoundName(int handle) const;

    // The variables that the plug-in reads through its record. The array moves as it grows.
    SMaterial** mArray = nullptr;
    int mCount = 0;

private:
    std::deque<SMaterial> mRecords;
    std::vector<SMaterial*> mPointers;
    std::map<std::string, SMaterial*, SNoCaseLess> mByName;
    std::map<std::string, int, SNoCaseLess> mSounds;
};

}  // namespace host
