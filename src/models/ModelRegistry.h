#pragma once

// The models known by name. CModel's static members find, load and clear them.

#include "lumra/Model.h"
#include "lumra/TArray.h"

class CResFile;

/// Slot 0 is the "NULL model"; every other model sits at its `mIndex`. The host reads this array.
inline TArray<CModel*> gModels;

/// The container that the running class loader reads from; NULL at any other time.
inline CResFile* gCurResFile;

/// The host's callback: loads a model quietly and returns its index, or 0 when none results.
int ModelIndexForName(const char* name);
