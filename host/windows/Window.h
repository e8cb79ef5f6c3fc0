#pragma once

// The host's share of the window, which the plug-in creates: its procedure and its messages.

#include "host/Engine.h"

namespace host {

/// Fills in the module instance and the window procedure.
void OfferWindowProcedure(SSharedState& shared);

/// Handles waiting messages. False once the user has asked to close the window.
bool PumpMessages();

/// Whether a virtual key is held, as of the last PumpMessages.
bool IsKeyDown(int key);
/// True once for each press of a virtual key.
bool TakeKeyPress(int key);

/// Whether the window belongs to the active application, as of the last PumpMessages.
bool IsWindowActive();

}  // namespace host
