#pragma once

// The host's own console variables, which are reached by name. The host must have every "vid_" variable.

#include "engine_link/Services.h"
#include "foundation/Text.h"

inline int HostInt(const char* name) {
    return gfFindVariable(name)->mInt;
}

inline void SetHostInt(const char* name, int value) {
    char text[sizeof "-2147483648"];
    FormatText(text, "%i", value);
    gfSetVariable(name, text);
}

/// Sets one of our variables back to 0, so that the change is not taken for the user's.
inline void RefuseVariable(const char* name, SCVar& variable) {
    gfSetVariable(name, "0");
    variable.mfTakeModified();
}
