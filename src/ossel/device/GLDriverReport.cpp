// What the driver says about itself: the statistics printed at open, and the quirks its name implies.

#include <cstring>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "frontend/TextureTable.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"

namespace {

// Ties a piece of a renderer's name to a quirk. The piece may stand anywhere in the name, in upper
// or lower case.
struct SKnownRenderer {
    const char* namePart;
    EDriverQuirk quirk;
};

// The table is searched from the top and the first match decides, so a name that contains two of
// these pieces gets the quirk of the earlier row.
constexpr SKnownRenderer kKnownRenderers[] = {
    {"voodoo", QUIRK_3DFX}, {"3dfx", QUIRK_3DFX},     {"glide", QUIRK_3DFX}, {"permedia", QUIRK_PERMEDIA},
    {"glint", QUIRK_GLINT}, {"glzicd", QUIRK_GLZICD}, {"gdi", QUIRK_GDI},    {"pcx2", QUIRK_PCX2},
};

// Gives exactly one quirk for a renderer's name, and QUIRK_OTHER when no piece matches, which
// includes an empty name.
EDriverQuirk sQuirkOf(const char* renderer) {
    for (const auto& [namePart, quirk] : kKnownRenderers) {
        if (!ContainsNoCase(renderer, namePart)) continue;
        // Rush boards are told apart only within the 3dfx family. "Voodoo Rush" matches "voodoo"
        // first and then becomes QUIRK_3DFX_RUSH, while a name with "rush" but no 3dfx piece gets
        // nothing from that word.
        return quirk == QUIRK_3DFX && ContainsNoCase(renderer, "rush") ? QUIRK_3DFX_RUSH : quirk;
    }
    return QUIRK_OTHER;
}

// Logs each space-separated word on its own line without copying or changing the text. For "A  BC"
// it skips no spaces, prints "A", skips two, prints "BC" and stops at the terminator. An empty
// text or one of spaces only prints nothing.
void sPrintWords(const char* text) {
    while (*(text += std::strspn(text, " "))) {
        // The precision of "%.*s" must be an int, hence the cast. It is at least 1 here, because
        // the loop condition has just found a character that is not a space, so the loop always
        // moves on.
        const int length = int(std::strcspn(text, " "));
        gLog->mfMessage(LOG_INFO, "  %.*s\n", length, text);
        text += length;
    }
}

void sPrintSwitch(const char* what, bool on) {
    gLog->mfMessage(LOG_INFO, "%s: %s\n", what, on ? "enabled" : "disabled");
}

void sPrintFeatures(unsigned features) {
    sPrintSwitch("Multitexture", features & RFT_MULTITEXTURE);
    sPrintSwitch("Compressed textures", features & RFT_COMPRESSED);
    sPrintSwitch("Compiled vertex arrays", gGL.glLockArraysEXT);
    sPrintSwitch("Stereo mode", features & RFT_STEREO);
    sPrintSwitch("Anisotropic texture filtering", features & RFT_ANISOTROPIC);
    // Either kind of bump mapping counts as enabled, and DOT3 is the one named when both bits are
    // set.
    if (features & (RFT_BUMP_DOT3 | RFT_BUMP_ENV)) {
        gLog->mfMessage(LOG_INFO, "Bump mapping: enabled (%s)\n", features & RFT_BUMP_DOT3 ? "DOT3" : "EMBM");
    } else {
        sPrintSwitch("Bump mapping", false);
    }
    sPrintSwitch("Detail microtextures", features & RFT_DETAIL);
    sPrintSwitch("Paletted textures", features & RFT_PALETTED);
}

}  // namespace

// Reads the driver's four strings into members and logs them with the current mode and features.
// It needs a current context for the strings, and it must follow mfCheckExtensions if the feature
// lines are to show that check's decisions.
void CRender3DOpenGL::mfPrintDriverStats() {
    mVendorString = GL_DriverString(GL_VENDOR);
    mRendererString = GL_DriverString(GL_RENDERER);
    mVersionString = GL_DriverString(GL_VERSION);
    mExtensionsString = GL_DriverString(GL_EXTENSIONS);

    gLog->mfMessage(LOG_INFO, "****** OpenGL Driver Stats ******\n");
    gLog->mfMessage(LOG_INFO, "Driver: %s\n", mLibName);
    gLog->mfMessage(LOG_INFO, "GL_VENDOR: %s\n", mVendorString);
    gLog->mfMessage(LOG_INFO, "GL_RENDERER: %s\n", mRendererString);
    gLog->mfMessage(LOG_INFO, "GL_VERSION: %s\n", mVersionString);
    gLog->mfMessage(LOG_INFO, "GL_EXTENSIONS:\n");
    sPrintWords(mExtensionsString);
    gLog->mfMessage(LOG_INFO, "\n");
    gLog->mfMessage(LOG_INFO, "Mode: %d x %d (%s)\n", mWidth, mHeight,
                    mFullScreen ? "FullScreen" : "Windowed");
    gLog->mfMessage(LOG_INFO, "Gamma: %s\n", mFeatures & RFT_HW_GAMMA ? "Hardware" : "Software");
    gLog->mfMessage(LOG_INFO, "Max Texture size: %d\n", gMaxTextureSize);
    gLog->mfMessage(LOG_INFO, "Max Active Textures ARB: %d\n", mMaxTextureUnits);
    gLog->mfMessage(LOG_INFO, "Texture Filter: %s\n", gl_TextureFilter.mString);
    gLog->mfMessage(LOG_INFO, "Texture Mipmap Filter: %s\n", r_SimpleMipmaps.mInt ? "2x2" : "3x3");
    sPrintFeatures(mFeatures);
    gLog->mfMessage(LOG_INFO, "Near Z plane: %d\n", r_ZNear.mInt);
    gLog->mfMessage(LOG_INFO, "Far Z plane: %d\n\n", r_ZFar.mInt);
}

// Reads mRendererString, so mfPrintDriverStats must have filled it for this driver first. The
// quirks are replaced, not added to, so nothing is carried over from an earlier driver.
void CRender3DOpenGL::mfApplyDriverQuirks() {
    mDriverQuirks = sQuirkOf(mRendererString);
    // Display mode changes are ruled out for any quirk contained in the kFixedModeQuirks mask.
    mCDSAllowed = !(mDriverQuirks & kFixedModeQuirks);
    // With gl_finish on, mfUnLock calls glFinish before showing the frame, unless mFrameFlag is
    // set.
    if (mDriverQuirks & QUIRK_GDI) gfSetVariable("gl_finish", "1");
}
