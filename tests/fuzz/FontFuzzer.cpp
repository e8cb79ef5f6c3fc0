// The input serves as a glyph file, and then as text to be written with it.

#include "content/FontWriter.h"
#include "frontend/text/Fonts.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

std::vector<FuzzInput> FuzzSeeds() {
    return {content::EncodeGlyphFile(content::DrawFont({}).glyphs),
            TextSeed("Two \\b255/0/0|red\\t80|words\n\\c7/7|and more")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope scope;
    static CRecordingRenderer renderer;
    // The renderer is static and opens in the first run only. The effector file must be on disk
    // before that.
    if (!renderer.mfIsOpen()) {
        host::SaveFile("Effectors/Fonts.les",
                       ".StartScript " + content::FontEffector("Font_medium", "letters"));
        renderer.mRecording = false;
        renderer.mfOpen();
    }
    scope.mLog.mfClear();

    SFont& font = renderer.mFonts[0];
    // The font outlives the run, so it is emptied first; otherwise a rejected file would be tested
    // with glyphs from an earlier input.
    font.mNumGlyphs = font.mLineHeight = font.mSpacing = font.mSpaceWidth = 0;
    font.mGlyphs[0] = {};
    ReadGlyphFile({data, size}, font);

    scope.mEngine.mShared.mTextX = scope.mEngine.mShared.mTextY = 8;
    // The copy adds the terminating zero that the raw input lacks.
    const std::string text(data, data + size);
    // Bits of the size pick the layout flags, so inputs of different lengths reach different
    // layouts.
    renderer.mfWriteText(text.c_str(), int(size) & (TEXT_UPWARDS | TEXT_CENTER_BLOCK | TEXT_CENTER_LINES), 0,
                         1);
    return 0;
}
