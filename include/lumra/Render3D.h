#pragma once

#include <cstdio>

#include "lumra/Camera.h"
#include "lumra/EffectorLayer.h"
#include "lumra/Font.h"
#include "lumra/HostObject.h"
#include "lumra/ViewParams.h"

class CModel;
class CRendElement;
struct SCVar;
struct SEfEditInfo;
struct SFlareSet;
struct SLightMaterial;
struct SParticleSprayInfo;
struct SRendItem;

enum ERenderType : int { ERT_Direct3D = 3, ERT_OpenGL = 4 };

/// What the open device can do.
enum ERenderFeature : unsigned {
    RFT_MULTITEXTURE = 0x1,
    RFT_BUMP_DOT3 = 0x2,
    RFT_BUMP_ENV = 0x4,
    RFT_PALETTED = 0x8,
    RFT_HW_GAMMA = 0x10,
    RFT_TEX_ENV_ADD = 0x20,
    RFT_COMPRESSED = 0x40,
    RFT_STEREO = 0x80,
    RFT_ANISOTROPIC = 0x100,
    RFT_REG_COMBINERS = 0x200,
    RFT_CUBE_MAP = 0x400,
    RFT_SECONDARY_COLOR = 0x800,
    RFT_DETAIL = 0x1000,
    RFT_TEXGEN_REFLECTION = 0x2000,
    RFT_TEXGEN_EMBOSS = 0x4000,
};

/// A stencil buffer with fewer bits is of no use to shadows or to counting overdraw.
inline constexpr int kMinStencilBits = 4;

enum EFogMode : int { EFM_None, EFM_Linear, EFM_Exp, EFM_Exp2 };

/// Bits of CRender3D::mfClearBuffer.
enum EClearFlag : int { CLEAR_COLOR = 0x1, CLEAR_DEPTH = 0x2 };

/// Flags of CRender3D::mfFreeResources.
enum EFreeFlag : int {
    FREE_ALL = 0x1,      ///< models, effectors and procedures as well as the device's textures
    FREE_REBUILD = 0x2,  ///< then build the default resources again
};

/// Where a volume lies with respect to the frustum.
enum ECullResult : int { CULL_IN, CULL_CLIP, CULL_OUT };

/// The renderer. A host sees only the 85 slots, whose order is fixed; the numbers are noted on the right.
///
/// A host calls mfOpen once; then for each frame mfLock and, when that returns nonzero, any 3-D views and
/// 2-D calls and mfUnLock; at last mfClose and mfDelete. All calls come on one thread. Whatever is drawn
/// with an effector on the screen, text included, waits in the render list for mfFlushRenderList.
class CRender3D : public CHostObject {
public:
    // Text. Lines stay valid until the same call is made again.

    /// Breaks text at the window's width, starting at the text cursor. Returns lines, then NULL.
    virtual char** mfWrapText(const char* text, int font, int* widest);  // 0
    /// Writes at the text cursor and moves it after the last character. With a right limit above 0, writes
    /// only the first line, up to the first glyph that reaches the limit, and leaves the cursor's y;
    /// otherwise the cursor goes to the line below the block, unless TEXT_UPWARDS is among the ETextFlag
    /// `flags`. A nonzero `flush` flushes the render list before and after the text.
    virtual int mfWriteText(const char* text, int flags, int rightLimit, int flush);  // 1
    /// As mfWrapText, starting at the left edge.
    virtual char** mfSplitText(const char* text, int font, int* widest, int* height);  // 2
    /// Returns the width drawn.
    virtual int mfDrawChar(int character, int x, int y, const SColorF* color, float scaleX,
                           float scaleY);                                // 3
    virtual void mfSetFont(int font);                                    // 4
    virtual int mfGetFont();                                             // 5
    virtual SFont* mfGetFontInfo();                                      // 6
    virtual void mfGetCharSize(int character, int* width, int* height);  // 7
    virtual int mfGetCharWidth(int character);                           // 8
    virtual int mfGetCharHeight(int character);                          // 9

    // Life cycle and frames.

    virtual void* mfDelete(unsigned flags) = 0;  // 10
    virtual int mfOpen(const char* title) = 0;   // 11
    virtual int mfActivate(int active) = 0;      // 12
    /// With `restart`, models and effectors stay loaded for the next mfOpen.
    virtual void mfClose(int restart) = 0;  // 13
    virtual int mfGetType();                // 14
    /// Ossel draws to the left back buffer for an eye below 0 and to the right one above 0, which needs a
    /// stereo pixel format; Dravik ignores the eye. A host without stereo passes 0.
    virtual int mfLock(int unused, float stereoEye, float animTime, float eventTime) = 0;  // 15
    virtual void mfUnLock() = 0;                                                           // 16
    virtual void mfSetFogMode(const SFogParams* fog);                                      // 17
    virtual void mfRB_Alloc() = 0;                                                         // 18
    virtual void mfRenderFrame(SViewParams* view) = 0;                                     // 19
    /// With bit 0 of `quiet`, a missing file is not an error.
    virtual CModel* mfLoadModel(const char* name, int quiet);                         // 20
    virtual int mfIsOpen();                                                           // 21
    virtual void mfClearBuffer(float r, float g, float b, float a, int buffers) = 0;  // 22
    virtual void mfPrintRenderStatus();                                               // 23
    virtual void mfPrintEchoReply(int value);                                         // 24

    // Drawing on the screen. A negative source size means "to the edge", and is written back.

    virtual void mfDrawPoints(const Vec3* points, int count, const SColorF* color, uint32_t state) = 0;  // 25
    virtual void mfDrawLineStrip(const Vec3* points, int count, const SColorF* color,
                                 uint32_t state) = 0;                                                // 26
    virtual int mfDrawPicForName(const char* name, int x, int y, int w, int h, uint32_t state) = 0;  // 27
    virtual void mfDrawPicForNum(int texture, int x, int y, int w, int h, uint32_t state);           // 28
    virtual int mfDrawPicForTex(STexPic* texture, int x, int y, int w, int h, uint32_t state) = 0;   // 29
    virtual int mfDrawPic(int x, int y, int w, int h, uint32_t state) = 0;                           // 30
    virtual int mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect* src, const SColorF* color,
                                       uint32_t flags) = 0;  // 31
    virtual void mfDrawPartialPicForNum(int texture, SRect* dst, SRect* src, const SColorF* color,
                                        uint32_t flags);                                               // 32
    virtual void mfDrawEfForName(const char* name, int x, int y, int w, int h, const SColorF* color);  // 33
    virtual void mfDrawEfForNum(int id, int x, int y, int w, int h, const SColorF* color);             // 34
    virtual int mfDrawEf(SEffector* effector, int x, int y, int w, int h, const SColorF* color);       // 35
    virtual void mfDrawPartialEfForName(const char* name, SRect* dst, SRect* src,
                                        const SColorF* color);                                 // 36
    virtual void mfDrawPartialEfForNum(int id, SRect* dst, SRect* src, const SColorF* color);  // 37
    /// The scales turn texels into coordinates; 0 takes them from the effector's texture.
    virtual int mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color,
                                float scaleS, float scaleT) = 0;  // 38
    virtual void mfFinalizeEf(SEffector* effector);               // 39
    virtual void mfResetRenderList();                             // 40
    /// Draws what waits and empties the list: in the order of the calls for a `sort` of 0, else sorted by the
    /// effectors' sort groups and then by effector, which need not keep the order of one effector's items.
    virtual void mfFlushRenderList(int sort);  // 41
    /// Draws the open batch.
    virtual void mfRB_End() = 0;  // 42

    // Textures.

    /// Returns the texture's number, or 0.
    virtual int mfLoadPic(const char* name, int type) = 0;  // 43
    /// The caller frees `*pixels` through the memory service. Each output may be NULL.
    virtual int mfGetPicForNum(int texture, void** pixels, int* width, int* height, int* bind) = 0;  // 44
    /// Reads the whole screen: rows from the top, bytes red, green, blue and Ossel's alpha or Dravik's 0.
    /// Ossel reads the back buffer, before mfUnLock; Dravik the screen, after it.
    virtual void mfReadPixels(void* pixels) = 0;                                                   // 45
    virtual STexPic* mfLoadTexture(const char* name, uint32_t flags, int type) = 0;                // 46
    virtual STexPic* mfLoadProcTexture(const char* name, uint32_t flags, int bind, int type) = 0;  // 47
    virtual void mfUpdateTexRect(int bind, void* pixels, int width, int height, int arg5,
                                 int arg6) = 0;  // 48
    virtual void mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int arg5, int type,
                                  int paletted) = 0;    // 49
    virtual void mfSetTexture(int bind, int type) = 0;  // 50
    virtual STexPic* mfBuildLightImage(const char* name, int width, int height, uint32_t flags, void* pixels,
                                       int type) = 0;  // 51
    /// Steps the stage's sequence to the animation time, then binds the stage.
    virtual void mfStepTexSequence(SEfStage* stage, int bindKind, int unit);  // 52
    virtual int mfCreateVideoSurface(int width, int height, int bits, int* texWidth,
                                     int* texHeight) = 0;                              // 53
    virtual void mfDeleteVideoSurface(int texture) = 0;                                // 54
    virtual void mfUpdateVideoSurface(int texture, int bits, const void* pixels) = 0;  // 55
    virtual uint8_t* mfGetGammaTable() = 0;                                            // 56
    virtual uint8_t* mfGetIdentityTable() = 0;                                         // 57
    /// Binds every texture that is not permanent once more; Dravik uploads it anew. Returns the table's
    /// count.
    virtual int mfInvalidateTextures() = 0;  // 58

    // Effectors and polygons.

    virtual SEffector* mfEfForName(const char* name, int lightmap, int type, uint32_t flags);  // 59
    virtual SEffector* mfCopyEf(SEffector* effector);                                          // 60
    virtual void mfDeleteEf(SEffector* effector);                                              // 61
    virtual CTexProcedure* mfProcForName(const char* name, int type);                          // 62
    virtual void mfClearPolys();                                                               // 63
    /// Adds a convex polygon of 3 to 16 corners to the next view or flush; at most 2048 are kept.
    virtual void mfAddPoly(int effectorId, int count, const SPolyVertex* vertices);  // 64
    virtual FDrawLayer mfGetDrawFunc(int drawIndex) = 0;                             // 65

    // Resources and the device.

    virtual void mfBuildDefault() = 0;            // 66
    virtual void mfFreeResources(int flags) = 0;  // 67
    virtual char* mfGetDriverName();              // 68
    /// The host's driver-name buffer must have room for the text.
    virtual void mfSetDriverName(const char* name);                         // 69
    virtual void mfSetupView(int normalView) = 0;                           // 70
    virtual int mfRenderWarpZone(SPortal* portal, SCamera* enclosing) = 0;  // 71
    virtual int mfDrawLineList(SParticleSprayInfo* lines, int unused) = 0;  // 72
    virtual void mfSetMaterial(SLightMaterial* material, int enable) = 0;   // 73
    virtual void mfSetLights(int enable) = 0;                               // 74
    virtual void mfPrintTexStats() = 0;                                     // 75
    virtual int mfGetShadowMode();                                          // 76

    // For the host's effects and editor. Arrays are {data, count, capacity}.

    /// A blend, animated blend or particle spray that the caller owns; NULL for other types.
    virtual CRendElement* mfCreateClientEffect(int type);  // 77
    /// The 256 entries that name the script files.
    virtual char** mfGetEfFileNames();  // 78
    /// The names of a script file's effectors, then NULL; NULL for an unknown file.
    virtual char** mfListEfInScript(const char* file);  // 79
    /// See EEffectorGlobal; NULL for other ids.
    virtual void* mfGetEfGlobal(int id);  // 80
    /// An array of SFlareSet*.
    virtual void* mfGetFlareSets();       // 81
    virtual SFlareSet** mfGetCurFlare();  // 82
    /// Editor mode: for each effector id, an array of the indices of the procedures that it declared.
    virtual void* mfGetProcLists();  // 83
    /// Editor mode: one record for each effector id.
    virtual SEfEditInfo* mfGetEfEditInfo();  // 84

    // ---- Everything below is the plug-in's own. ----

    unsigned mfGetFeatures() const { return mFeatures; }
    /// Writes to the render log while that is open.
    void mfLog(const char* format, ...);

    static void mfRegisterVariables();
    static void mfUnRegisterVariables();
    /// Marks every common variable modified.
    static void mfChangeVariables();

    /// True when at least one font loaded, or was left out only for want of memory.
    bool mfLoadFonts();
    /// For when the effectors are freed: until the fonts are loaded again, text is measured but not drawn.
    void mfForgetFontEffectors();
    /// Fills the screen around a reduced view.
    void mfDrawBorder();
    /// Starts a host view: empties the render list and clears the counters. `gFrameView` must be set.
    void mfResetFrameStats();

    // Batches. The two starts are the back end's.

    void mfRB_BeginEffector(SEffector* effector);
    void mfRB_BeginEffectorFog(SEffector* effector, int fog);
    /// Draws the open batch and opens another with the same effector and fog.
    void mfRB_Restart();
    /// Makes room for an element. False, after a report, when it exceeds even an empty batch: skip it.
    [[nodiscard]] bool mfRB_CheckOverflow(int numVerts, int numTris);

    // Culling against `gCamera`. With r_NoCull nothing is outside.

    static void mfSetFrustum();
    /// Nonzero when the world-space box is outside.
    static int mfCullBox(const Vec3& mins, const Vec3& maxs);
    static ECullResult mfCullSphere(const Vec3& center, float radius);
    /// For a box in the current object's space.
    static ECullResult mfCullModelBox(const Vec3& mins, const Vec3& maxs);

    /// Appends all that `gCamera` sees to the render list: world, entities, sprites and polygons.
    void mfOccludeScene();

    // The current object transform, `gTransform`.

    /// World space; also builds the camera's view matrix.
    static void mfSetIdentityMatrix();
    static void mfSetModelMatrix(const Vec3& origin, const Vec3 axes[3]);
    static void mfCopyDLights();
    static void mfTransformDLights();
    /// Matrices are column-major.
    static void mfTransformPoint(const Vec3& point, const float modelView[16], const float projection[16],
                                 float eye[4], float clip[4]);
    /// `window` is relative to the camera's viewport, in whole pixels.
    static void mfProjectToScreen(const float clip[4], Vec3& normalized, Vec3& window);

    /// Samples the light grid and the dynamic lights for `gCurObject`, into `gObjectLight`.
    void mfLightPoint(const Vec3& point);

    /// Renders the views behind the portal faces that lead a sorted range; returns how many items it used up.
    int mfRenderPortals(const SRendItem* items, int count);
    /// The frames that carry a camera through a portal face; `entity` is -1 for the world. Returns 1.
    static int mfGetPortalOrientation(CRendElement* face, int entity, SOrientation* surface,
                                      SOrientation* camera, Vec3* visOrigin, int* mirror);

    // The device, as the back end opened it.
    int mIsOpen = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mColorBits = 0;
    int mFullScreen = 0;
    int mStencilBits = 0;
    int mAlphaBits = 0;
    unsigned mFeatures = 0;  ///< ERenderFeature
    FILE* mRenderLog = nullptr;
    int mOverbrightShift = 0;
    float mOverbrightScale = 1.0f;  ///< 1 / 2^shift
    int mOverbrightMax = 255;       ///< 255 / 2^shift
    STexPic* mNoTexture = nullptr;
    STexPic* mWhiteTexture = nullptr;
    STexPic* mFlareTexture = nullptr;
    STexPic* mFogTexture = nullptr;

    SFont mFonts[MAX_FONTS] = {};
    int mCurFont = 0;

    // Visibility is marked anew when the eye changes cluster, or after a new level has cleared mVisValid.
    bool mVisValid = false;
    int mVisCluster = -1;
    Vec3 mVisMins = {};  ///< box of the leaves that the last world walk reached
    Vec3 mVisMaxs = {};

    int mFogMode = EFM_None;
    Vec3 mFogColor = {};
    float mFogDensity = 0;

    // Cleared for each host view.
    int mFrameFlag = 0;  ///< the back end has cleared the view
    int mPortalDepth = 0;
    SPortal* mCurPortal = nullptr;  ///< the portal being looked through; NULL in the main view
    int mNumPortals = 0;
    /// Still to be finished; the back end counts it down, and picks depth slices by it.
    int mNumPortalViews = 0;
    int mNumRendEffectors = 0;
    int mNumRendVerts = 0;
    int mNumRendIndices = 0;      ///< times the layers of their batch
    int mNumRendPassIndices = 0;  ///< once per batch
    int mNumRendElements = 0;
    float mNumOverdrawPixels = 0;
    int mNumPendingFences = 0;
    int mNumFences = 0;

protected:
    CRender3D() = default;
    ~CRender3D() = default;

private:
    void mfOccludeBspWorld();
    void mfMarkVisibleLeafs();
    void mfAddDetailLight();
    void mfOccludeObjects();
    void mfAddSprites();
    void mfPrintGeneralStatus();
    /// The mean of the last few frames, in seconds; 0 until it is known.
    double mfMeasureFrameTime();

    int mNumHostPolys = 0;  ///< the polygons of the pool that every view of this host view shows
    bool mDetailLightAdded = false;

    SCVar* mStatusVariable = nullptr;
    int mFpsCountdown = 1;
    double mFpsLastReading = -1;
    double mFrameTime = 0;
};
