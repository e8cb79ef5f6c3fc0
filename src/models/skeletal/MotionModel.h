#pragma once

#include "lumra/Model.h"

/// A skeletal model (".lmd").
class CRModelMotion : public CModel {
public:
    CRModelMotion() : CModel(EMT_Motion) {}

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    CRModelMotion* mNextLod = nullptr;  ///< the next coarser model; the registry links it
};
