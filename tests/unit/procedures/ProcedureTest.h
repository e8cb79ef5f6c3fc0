#pragma once

#include "lumra/TexProcedure.h"
#include "procedures/ProcTables.h"
#include "tests/support/RendererTest.h"

class CProcedureTest : public CRendererTest {
public:
    /// Creates the procedure "Proc", or loads it again.
    template <class Procedure = CTexProcedure>
    Procedure& mfLoad(const char* type, std::string script) {
        CTexProcedure* procedure = CTexProcedure::mfCreate(type, "Proc");
        procedure->mfLoad(script.data());
        return *static_cast<Procedure*>(procedure);
    }

    /// A square paletted texture with a grey palette; each texel holds its column times `step`.
    STexPic* mfRamp(const char* name, int size, int step = 1) {
        mRenderer.mfTexture(name).mWidth = mRenderer.mfTexture(name).mHeight = size;
        STexPic* texture = mRenderer.mfLoadProcTexture(name, 0, 0, 0);
        for (int i = 0; i < size * size; ++i) texture->Data[i] = uint8_t(i % size * step);
        return texture;
    }

    /// Binds as a layer does. Returns whether an image was uploaded.
    bool mfBind(CTexProcedure& procedure, STexPic* texture, double time) {
        SEfStage stage = {};
        stage.mTexture = texture;
        const size_t uploads = mRenderer.mUploads.size();
        procedure.mfSetTexture(time, &stage, 0);
        return mRenderer.mUploads.size() > uploads;
    }

    static std::vector<uint8_t> mfImage(const CTexProcedure& procedure) {
        return {procedure.mImage, procedure.mImage + procedure.mWidth * procedure.mHeight};
    }

    /// Fixes the next 32 random words. Those not given are 127, with which a particle does not move.
    static void mfScriptRandom(const std::vector<uint32_t>& words) {
        ProcTablesInit();
        gProcRandPos = 0;
        std::fill_n(gProcRandTable + 32, 32, 127);
        std::copy(words.begin(), words.end(), gProcRandTable + 32);
    }
    static size_t mfRandomWordsDrawn() { return gProcRandPos / 4; }
};
