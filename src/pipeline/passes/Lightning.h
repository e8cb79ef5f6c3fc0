#pragma once

// The renderer decides when and where lightning strikes; the host decides how long the flash is shown.

/// Where the back ends' bolts differ.
struct SBoltShape {
    float mBottom;    ///< how far it reaches below the eye, in multiples of its layer's depth
    bool mEyeDrifts;  ///< it stands off by a sixteenth of the eye's own position
};

/// Schedules the next flash, or fires the one that is due and sets VF_FLASH_FIRED in the view. Does nothing
/// while the view has that flag or VF_FLASH_SHOWN.
void UpdateLightning();

/// Draws the bolt of the last flash, once for each layer of the lightning effector, if there is one.
void DrawLightningBolt(const SBoltShape& shape);
