#pragma once

class CRendElement;

/// The host's factory: a new blend, animated blend or particle spray by its element type; the caller owns it.
/// NULL for any other type, and when memory runs out.
CRendElement* CreateClientEffect(int type);
