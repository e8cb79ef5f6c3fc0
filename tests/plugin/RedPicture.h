#pragma once

// A picture that shows whether a renderer still draws after an ordeal.

#include "content/TexturePackWriter.h"
#include "tests/plugin/harness/PluginTest.h"

inline constexpr const char* kRedPicture = "Hud/red";

inline void WriteRedPicture() {
    host::SaveFile(
        "Textures/Hud.ltx",
        content::CTexturePackWriter().Add("red", content::SolidImage(16, 16, PackPixel(255, 0, 0))).Build());
}

/// Opens, loads the picture and closes for a restart, as a host does while it changes the mode.
inline void OpenAndCloseForARestart(CRig& rig) {
    rig.mfOpen();
    rig.mfRenderer().mfLoadPic(kRedPicture, 0);
    rig.mfRenderer().mfClose(1);
}

/// Draws a frame, the view and the picture at (10, 10), 32 pixels wide, on the open renderer.
inline testing::AssertionResult DrawsTheRedPicture(CRig& rig) {
    const CPicture picture = rig.mfDraw([&] {
        rig.mfRenderView();
        rig.mfRenderer().mfDrawPicForName(kRedPicture, 10, 10, 32, 32, 0);
    });
    return picture.mfShows({{26, 26, {255, 0, 0}}, {60, 60, kBlackRgb}});
}
