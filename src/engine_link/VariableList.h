#pragma once

// A module lists its console variables once, as `X(name, default text, flags)`, and expands that list with
// LUMRA_DEFINE_VARIABLE for the records and with LUMRA_VARIABLE_ADDRESS for the table of a CVariableList.

#include <span>

#include "lumra/HostRecords.h"

#define LUMRA_DEFINE_VARIABLE(name, text, flags) inline constinit SCVar name = {#name, text, flags};
#define LUMRA_VARIABLE_ADDRESS(name, text, flags) &name,

/// Variables that are registered with the host together. Each call is harmless when repeated.
class CVariableList {
public:
    constexpr explicit CVariableList(std::span<SCVar* const> variables) : mVariables(variables) {}

    void mfRegister();
    void mfUnRegister();
    /// Has the next lock apply every setting again.
    void mfMarkModified();

private:
    std::span<SCVar* const> mVariables;
    bool mRegistered = false;
};
