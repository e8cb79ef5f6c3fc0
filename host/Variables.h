#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "host/NoCase.h"
#include "lumra/HostRecords.h"

namespace host {

/// Console variables. Names ignore case.
class CVariables {
public:
    /// Forgets every record and value, then declares the host's own variables: a 640 x 480 window of
    /// 32 bits with depth and stencil.
    void mfReset();

    /// Fills the record from the value set earlier under its name, else from its default, and marks it
    /// modified so that the first frame applies it.
    void mfRegister(SCVar* variable);
    void mfUnRegister(SCVar* variable);
    SCVar* mfFind(std::string_view name) const;
    /// Takes effect at once, or when the variable is registered. A change sets CVF_MODIFIED.
    void mfSet(std::string_view name, std::string_view value);
    /// The text of a registered variable; empty when there is none.
    std::string mfGet(std::string_view name) const;

    /// The plug-in's records, in the order of their registration.
    const std::vector<SCVar*>& mfRegistered() const { return mRegistered; }

private:
    std::map<std::string, SCVar*, SNoCaseLess> mByName;
    std::map<std::string, std::string, SNoCaseLess> mValues;
    std::vector<SCVar*> mRegistered;
    std::list<SCVar> mOwn;
};

}  // namespace host
