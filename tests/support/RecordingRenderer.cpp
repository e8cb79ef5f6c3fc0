/*
 * Runs the front end and the pipeline and copies what reaches the back end into lists that a test
 * can read. Opening allocates the render buffer and sets up the effectors; locking a frame empties
 * the per-frame lists, and the calls made while it is drawn fill them again. Free functions and
 * the light reach the renderer through gRenderer, so only one recorder can be in use at a time.
 */
#include "tests/support/RecordingRenderer.h"

#include "effectors/BackEndLink.h"
#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/World.h"
#include "engine_link/Services.h"
#include "foundation/FastSqrt.h"
#include "foundation/Text.h"
#include "frontend/TextureTable.h"
#include "lumra/Level.h"
#include "lumra/TexProcedure.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/FrameBracket.h"
#include "pipeline/Lifecycle.h"
#include "pipeline/ScreenQuads.h"
#include "pipeline/ViewSetup.h"
#include "pipeline/Views.h"

// The cast is unchecked, so this may be called only while gRenderer is a CRecordingRenderer.
static CRecordingRenderer& sRecorder() {
    return *static_cast<CRecordingRenderer*>(gRenderer);
}

CRecordingRenderer::CRecordingRenderer() {
    gRenderer = this;
    gLight = &mLight;
    BuildSqrtTable();
    mfRegisterVariables();

    mWidth = 640;
    mHeight = 480;
    mStencilBits = 8;
    mFeatures = RFT_MULTITEXTURE;
    mNoTexture = mfLoadTexture("T00/notex", TF_PERMANENT, 0);
    mWhiteTexture = mfLoadTexture("T00/white", TF_PERMANENT, 0);
    mFlareTexture = mfLoadTexture("Lens/dot_r", TF_PERMANENT, 0);
    mFogTexture = mfLoadTexture("T00/fog", TF_PERMANENT, 0);
}

CRecordingRenderer::~CRecordingRenderer() {
    // Runs first, while gRenderer and gLight still point here. The 0 means no restart, so FREE_ALL
    // also drops models and effectors.
    mfClose(0);
    mfUnRegisterVariables();
    // The records live in mTextures and die with this object, so the global tables must not keep
    // their addresses.
    std::fill_n(gTextures, MAX_TEXTURES, nullptr);
    std::fill_n(gLightmapTextures, MAX_LIGHTMAPS, nullptr);
    gNumTextures = gNumLightmaps = gSwapRB = 0;
    gAnimTime = gEventTime = 0;
    gFrameView = {};
    gCurObject = nullptr;
    gLight = nullptr;
    gRenderer = nullptr;
}

int CRecordingRenderer::mfOpen(const char*) {
    mfRB_Alloc();
    gEffectorSystem.mfInit();
    mfLoadFonts();
    return mIsOpen = 1;
}

// A restart keeps models, world and effectors and only resets the textures of procedures; a plain
// close drops them all.
void CRecordingRenderer::mfClose(int restart) {
    mfResetRenderList();
    FreeRenderBuffer();
    mfFreeResources(restart ? 0 : FREE_ALL);
    mIsOpen = 0;
}

void CRecordingRenderer::mfFreeResources(int flags) {
    if (flags & FREE_ALL) {
        CModel::mfClearAll();
        gWorld = nullptr;
        CTexProcedure::mfClearAll();
        gEffectorSystem.mfClearAll();
    } else {
        CTexProcedure::mfResetTextures();
    }
    DropResourceCaches();
}

int CRecordingRenderer::mfLock(int, float, float animTime, float eventTime) {
    // Emptied whether or not mRecording is set, so a frame locked with it off shows nothing of the
    // frame before. mMaterials and the lists in mLight are not touched here.
    mBatches.clear();
    mViews.clear();
    mPictures.clear();
    mUploads.clear();
    mBinds.clear();
    mLineLists.clear();
    BeginFrame(*this, animTime, eventTime);
    ApplyCommonVariables();
    return 1;
}

// Batches and views

void CRecordingRenderer::mfRB_Alloc() {
    AllocRenderBuffer(mBackEnd, mCapacity);
}

// Copies the batch out of gRB and the transform out of its global, so the record stays readable
// when the buffer is filled again. mEffector, mObject and mSelfDraw remain plain pointers, while
// mName is a copy that outlives the effector.
static SRecordedBatch sRecordBatch(int portalDepth) {
    const int count = gRB.mNumVerts;
    SRecordedBatch batch = {};
    batch.mEffector = gRB.mEffector;
    batch.mName = gRB.mEffector->mName;
    batch.mFog = gRB.mFogNum;
    batch.mLights = gRB.mDLightMask;
    batch.mPortalDepth = portalDepth;
    batch.mObject = gCurObject;
    batch.mTransform = gTransform;
    batch.mSelfDraw = gRB.mSelfDraw;
    batch.mHasCommands = gRB.mCmds;

    batch.mIndices.assign(gRB.mIndices, gRB.mIndices + gRB.mNumIndices);
    batch.mTexCoords.assign(gRB.mFillTexCoords, gRB.mFillTexCoords + count);
    batch.mColors.assign(gRB.mSrcColors, gRB.mSrcColors + count);
    if (gRB.mVertFormat & VFMT_LIGHTMAP)
        batch.mLightmapCoords.assign(gRB.mFillLMTexCoords, gRB.mFillLMTexCoords + count);
    for (int i = 0; i < count; ++i) {
        batch.mPositions.push_back(gRB.mVerts[i].v);
        batch.mNormals.push_back(gRB.mNormals[i].v);
    }
    return batch;
}

void CRecordingRenderer::mfRB_End() {
    // An element that draws itself may bring no indices and still counts as a batch. Copying
    // before EndBatch keeps the record independent of what that does to the buffer.
    if (mRecording && gRB.mEffector && (gRB.mNumIndices > 0 || gRB.mSelfDraw))
        mBatches.push_back(sRecordBatch(mPortalDepth));
    EndBatch();
}

void CRecordingRenderer::mfRenderFrame(SViewParams* view) {
    RenderFrame(view);
}

void CRecordingRenderer::mfSetupView(int normalView) {
    // The camera is copied before SetupView runs. Calls with normalView 0 leave no record.
    if (mRecording && normalView) mViews.push_back(gCamera);
    SetupView(normalView);
}

int CRecordingRenderer::mfRenderWarpZone(SPortal* portal, SCamera* enclosing) {
    return RenderPortalView(portal, *enclosing);
}

int CRecordingRenderer::mfDrawLineList(SParticleSprayInfo* lines, int) {
    // Only the pointer is kept, so the spray info must still exist when a test reads it.
    if (mRecording) mLineLists.push_back(lines);
    return 1;
}

/// Binds as a device's routine does, so that procedures step and lightmaps are rebuilt. There is one for
/// each draw index, so that a test can tell which an effector got.
template <int DrawIndex>
static void sDrawLayer(SEfLayer* layer) {
    // The sky routine binds nothing, so it adds no entry to mBinds.
    if (DrawIndex == EDF_Sky) return;
    for (SEfStage& stage : layer->mStages) BackEndBindLayerTexture(&stage, 0, 0);
}

FDrawLayer CRecordingRenderer::mfGetDrawFunc(int drawIndex) {
    constexpr FDrawLayer kRoutines[] = {sDrawLayer<0>, sDrawLayer<1>, sDrawLayer<2>,
                                        sDrawLayer<3>, sDrawLayer<4>, sDrawLayer<5>};
    // The position in the table equals the template argument: 5 gives sDrawLayer<5>, while -1 and
    // 6 give nullptr.
    return drawIndex >= 0 && drawIndex < std::ssize(kRoutines) ? kRoutines[drawIndex] : nullptr;
}

std::vector<std::string> CRecordingRenderer::mfBatchNames() const {
    std::vector<std::string> names;
    for (const SRecordedBatch& batch : mBatches) names.push_back(batch.mName);
    return names;
}

// The screen

int CRecordingRenderer::mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect*, const SColorF*,
                                               uint32_t) {
    mPictures.push_back({texture->mName, *dst});
    return 1;
}

int CRecordingRenderer::mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color,
                                        float scaleS, float scaleT) {
    return AddPartialEffector(*this, "CRecordingRenderer::mfDrawPartialEf", effector, *dst, *src, *color,
                              scaleS, scaleT);
}

// Textures

STexPic& CRecordingRenderer::mfTexture(const std::string& name) {
    // A std::map keeps its entries in place and nothing is erased from this one, so the address
    // given out stays good as more names are added.
    STexture& texture = mTextures[name];
    if (!texture.mInUse) {
        texture.mInUse = 1;
        texture.mWidth = texture.mHeight = texture.mSrcWidth = texture.mSrcHeight = 64;
        texture.mLightmapNum = -1;
        // The size already counts the new entry, so binds start at 1 and no two names get the same
        // one.
        texture.mBind = int(mTextures.size());
        CopyText(texture.mName, name);
        // When the table is full the record is still returned, but gTextures does not list it.
        if (gNumTextures < MAX_TEXTURES) gTextures[texture.mSlot = gNumTextures++] = &texture;
    }
    return texture;
}

STexPic* CRecordingRenderer::mfLoadTexture(const char* name, uint32_t flags, int type) {
    STexPic& texture = mfTexture(name);
    // Flags add up over repeated loads of a name. A missing name still gets a record, with
    // TF_PERMANENT added, whereas mfLoadProcTexture answers nullptr for it.
    texture.mFlags |= mMissingTextures.contains(name) ? flags | TF_PERMANENT : flags;
    texture.mType = type;
    return &texture;
}

STexPic* CRecordingRenderer::mfLoadProcTexture(const char* name, uint32_t flags, int, int) {
    if (mMissingTextures.contains(name)) return nullptr;
    // The cast holds because mfLoadTexture returns entries of mTextures, which are STexture.
    auto& texture = *static_cast<STexture*>(mfLoadTexture(name, flags | TF_PROCEDURAL, 0));
    // Filled once for each record, so a second load keeps the pixels written since. A 64 x 64
    // record gets 4096 indices, all 0.
    if (!texture.Data) {
        for (int i = 0; i < 256; ++i)
            texture.mPaletteStorage.push_back({uint8_t(i), uint8_t(i), uint8_t(i), 255});
        texture.mIndexStorage.resize(texture.mWidth * texture.mHeight);
        // Taken after both vectors have their full size, since growing one would move its storage
        // and leave the pointer dangling.
        texture.mPalette = texture.mPaletteStorage.data();
        texture.Data = texture.mIndexStorage.data();
        texture.mFormat = ETF_Paletted;
    }
    return &texture;
}

STexPic* CRecordingRenderer::mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void*,
                                               int type) {
    STexPic* texture = mfLoadTexture(name, flags, type);
    texture->mWidth = texture->mSrcWidth = width;
    texture->mHeight = texture->mSrcHeight = height;
    return texture;
}

void CRecordingRenderer::mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int, int,
                                          int paletted) {
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    // One byte a pixel for a paletted image and four otherwise: 64 x 64 gives 4096 or 16384 bytes.
    if (mRecording)
        mUploads.push_back({texture, paletted != 0, {bytes, bytes + width * height * (paletted ? 1 : 4)}});
}

void CRecordingRenderer::mfSetTexture(int bind, int) {
    if (mRecording) mBinds.push_back(bind);
}

// The image itself is ignored; the name alone picks the record.
STexPic* BackEndUploadImage(CImageFile*, const char* name, const char*, uint32_t flags, int type) {
    return gRenderer->mfLoadTexture(name, flags, type);
}

// Returns 0 only when the stage has no texture. A procedure is left to do the binding itself;
// otherwise a nonzero answer from mfRebuildQueued takes the place of the plain bind.
int BackEndBindLayerTexture(SEfStage* stage, int bindKind, int) {
    const STexPic* texture = stage->mTexture;
    if (!texture) return 0;
    if (stage->mProcedure)
        stage->mProcedure->mfSetTexture(gAnimTime, stage, bindKind);
    else if (!gLight->mfRebuildQueued(texture->mLightmapNum, texture->mBind))
        gRenderer->mfSetTexture(texture->mBind, bindKind);
    return 1;
}

// Lightmaps

void CRecordingLight::mfBeginLightmaps(int) {
    mPages.clear();
    gNumLightmaps = 0;
}

void CRecordingLight::mfUploadBlock(const uint8_t* texels) {
    if (sRecorder().mRecording) mPages.emplace_back(texels, texels + LIGHTMAP_BYTES);
    // Names start again from $lightmap0 after mfBeginLightmaps, so a reload reuses the old records
    // and takes no new slots for them.
    STexPic* texture = sRecorder().mfBuildLightImage(FormatString("$lightmap%d", gNumLightmaps),
                                                     LIGHTMAP_SIZE, LIGHTMAP_SIZE, TF_LIGHTMAP, nullptr, 0);
    texture->mLightmapNum = gNumLightmaps;
    gLightmapTextures[gNumLightmaps++] = texture;
}

int CRecordingLight::mfUpdateLightStyles(int, int, SWorldSurface* queue) {
    // With recording off the queue is not walked, and the answer is the same.
    for (SWorldSurface* surface = queue; surface && sRecorder().mRecording; surface = surface->mNext)
        mRebuilt.push_back(surface);
    return 1;
}
