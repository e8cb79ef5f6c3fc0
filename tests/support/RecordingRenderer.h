#pragma once

// A back end without a device. The front end and the pipeline run as they do in a plug-in, and each
// batch is kept as the elements filled it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/Light.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"
#include "pipeline/RenderBufferMemory.h"
#include "tests/support/NullBackEnd.h"

struct SRecordedBatch {
    SEffector* mEffector;
    std::string mName;  ///< the effector's
    int mFog;
    uint32_t mLights;
    int mPortalDepth;
    CCObject* mObject;
    STransform mTransform;
    CRendElement* mSelfDraw;
    bool mHasCommands;

    std::vector<int> mIndices;
    std::vector<Vec3> mPositions;
    std::vector<Vec3> mNormals;
    std::vector<STexCoord> mTexCoords;
    std::vector<STexCoord> mLightmapCoords;  ///< empty unless the effector asks for them
    std::vector<SColor8> mColors;

    int mfNumTris() const { return int(mIndices.size()) / 3; }
    Vec3 mfWorldPosition(int vertex) const {
        return mTransform.mOrigin + FromAxes(mPositions[vertex], mTransform.mAxes);
    }
};

/// A call of mfDrawPartialPicForTex.
struct SRecordedPicture {
    std::string mName;
    SRect mDestination;
};

/// A call of mfUpdateTexImage.
struct SRecordedUpload {
    STexPic* mTexture;
    bool mPaletted;
    std::vector<uint8_t> mPixels;
};

class CRecordingLight final : public CLight {
public:
    void mfUploadBlock(const uint8_t* texels) override;
    void mfBeginLightmaps(int) override;
    void mfEndLightmaps() override {}
    int mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) override;

    std::vector<std::vector<uint8_t>> mPages;  ///< while the renderer records
    /// The surfaces of every rebuild so far.
    std::vector<SWorldSurface*> mRebuilt;
};

/// While one exists it is `gRenderer`, with its console variables registered. The host's services must
/// be installed first. Every texture name gives a 64 x 64 record, unless it is listed as missing.
class CRecordingRenderer final : public CRender3D {
public:
    CRecordingRenderer();
    /// Frees models, procedures and effectors.
    ~CRecordingRenderer();

    /// Allocates the render buffer, reads the scripts and loads the fonts, if there are any.
    int mfOpen(const char* title = "") override;
    /// The record of that name, made on first use; a test may change it before or after.
    STexPic& mfTexture(const std::string& name);
    std::vector<std::string> mfBatchNames() const;

    SBufferCapacity mCapacity = {1024, 2048};  ///< for the next mfOpen
    bool mRecording = true;                    ///< off, a frame allocates nothing
    std::set<std::string> mMissingTextures;

    std::vector<SRecordedBatch> mBatches;
    std::vector<SCamera> mViews;  ///< in the order in which their lists were drawn
    std::vector<SRecordedPicture> mPictures;
    std::vector<SRecordedUpload> mUploads;
    std::vector<int> mBinds;
    std::vector<SParticleSprayInfo*> mLineLists;
    std::vector<SLightMaterial*> mMaterials;  ///< NULL where lighting was switched off
    int mNumTexStatsPages = 0;
    CRecordingLight mLight;

    void mfClose(int restart) override;
    /// Also forgets what the last frame recorded.
    int mfLock(int, float, float animTime, float eventTime) override;
    void mfRB_Alloc() override;
    void mfRB_End() override;
    void mfRenderFrame(SViewParams* view) override;
    void mfSetupView(int normalView) override;
    int mfRenderWarpZone(SPortal* portal, SCamera* enclosing) override;
    int mfDrawLineList(SParticleSprayInfo* lines, int) override;
    FDrawLayer mfGetDrawFunc(int drawIndex) override;
    void mfFreeResources(int flags) override;

    int mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect*, const SColorF*, uint32_t) override;
    int mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color, float scaleS,
                        float scaleT) override;

    int mfLoadPic(const char* name, int) override { return mfLoadTexture(name, 0, 0)->mSlot; }
    STexPic* mfLoadTexture(const char* name, uint32_t flags, int type) override;
    /// The record gets a grey palette and an index image of its size.
    STexPic* mfLoadProcTexture(const char* name, uint32_t flags, int, int) override;
    STexPic* mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void*,
                               int type) override;
    void mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int, int,
                          int paletted) override;
    void mfSetTexture(int bind, int) override;
    void mfSetMaterial(SLightMaterial* material, int) override { mMaterials.push_back(material); }
    void mfPrintTexStats() override { ++mNumTexStatsPages; }

    // Only a device gives these a meaning.
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    int mfActivate(int) override { return 1; }
    void mfUnLock() override {}
    void mfClearBuffer(float, float, float, float, int) override {}
    void mfDrawPoints(const Vec3*, int, const SColorF*, uint32_t) override {}
    void mfDrawLineStrip(const Vec3*, int, const SColorF*, uint32_t) override {}
    int mfDrawPicForName(const char*, int, int, int, int, uint32_t) override { return 0; }
    int mfDrawPicForTex(STexPic*, int, int, int, int, uint32_t) override { return 1; }
    int mfDrawPic(int, int, int, int, uint32_t) override { return 1; }
    int mfGetPicForNum(int, void**, int*, int*, int*) override { return 0; }
    void mfReadPixels(void*) override {}
    void mfUpdateTexRect(int, void*, int, int, int, int) override {}
    int mfCreateVideoSurface(int, int, int, int*, int*) override { return 0; }
    void mfDeleteVideoSurface(int) override {}
    void mfUpdateVideoSurface(int, int, const void*) override {}
    uint8_t* mfGetGammaTable() override { return nullptr; }
    uint8_t* mfGetIdentityTable() override { return nullptr; }
    int mfInvalidateTextures() override { return 0; }
    void mfBuildDefault() override {}
    void mfSetLights(int) override {}

private:
    struct STexture : STexPic {
        std::vector<SColor8> mPaletteStorage;
        std::vector<uint8_t> mIndexStorage;
    };

    CNullBackEnd mBackEnd;
    std::map<std::string, STexture> mTextures;
};
