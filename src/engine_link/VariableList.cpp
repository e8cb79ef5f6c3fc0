/*
 * Hands a list of console variables to the host and withdraws it again, with one flag that turns
 * repeated or unpaired calls into no-ops.
 */
#include "engine_link/VariableList.h"

#include "engine_link/Services.h"

void CVariableList::mfRegister() {
    if (mRegistered) return;
    for (SCVar* variable : mVariables) gfRegisterVariable(variable);
    mRegistered = true;
}

void CVariableList::mfUnRegister() {
    if (!mRegistered) return;
    for (SCVar* variable : mVariables) gfUnRegisterVariable(variable);
    mRegistered = false;
}

void CVariableList::mfMarkModified() {
    if (!mRegistered) return;
    for (SCVar* variable : mVariables) variable->mFlags |= CVF_MODIFIED;
}
