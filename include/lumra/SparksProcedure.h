#pragma once

// Fire and its kin: sparks draw into the texture's own index image, which is then blurred and cooled.

#include "lumra/TArray.h"
#include "lumra/TexProcedure.h"

enum ESparkKind : uint8_t {
    ESK_Burn,
    ESK_Sparkle,
    ESK_Pulse,
    ESK_Signal,
    ESK_Blaze,
    ESK_OzHasSpoken,
    ESK_Cone,
    ESK_BlazeRight,
    ESK_BlazeLeft,
    ESK_Cylinder,
    ESK_Cylinder3D,
    ESK_Lissajous,
    ESK_Jugglers,
    ESK_Emit,
    ESK_Fountain,
    ESK_Flocks,
    ESK_Eels,
    ESK_Organic,
    ESK_WanderOrganic,
    ESK_RandomCloud,
    ESK_CustomCloud,
    ESK_LocalCloud,
    ESK_Stars,
    ESK_LineLightning,
    ESK_RampLightning,
    ESK_SphereLightning,
    ESK_Wheel,
    ESK_Gametes,
    ESK_Sprinkler,

    // A Lissajous figure along one axis; the editor makes these.
    ESK_LissajousX,
    ESK_LissajousY,

    // The short-lived particles that sparks emit.
    ESK_Ember = 32,  ///< cools by 5 a frame
    ESK_Fading,      ///< cools by d
    ESK_Falling,     ///< lives c frames, and is pulled down
    ESK_Wisp,        ///< rises and dims
    ESK_Puff,        ///< rises and brightens
    ESK_Cloud,       ///< drifts and brightens
    ESK_Eel,         ///< drifts for c frames
    ESK_Circling,    ///< turns as it moves
    ESK_Spray,       ///< swings sideways as it moves
    ESK_Cooling,     ///< cools by c down to d; no spark emits it
    ESK_Droplet,     ///< cools by d, and is pulled down
    ESK_Tadpole,     ///< wriggles along
};

/// What `a` to `d` mean depends on the kind; mostly a and b are signed speeds along x and y.
struct SSpark {
    uint8_t kind, heat, x, y, a, b, c, d;

    bool operator==(const SSpark&) const = default;
};
static_assert(sizeof(SSpark) == 8);

/// The spark that the editor operations add. The host writes it.
struct SSparkBrush {
    int mKind;
    uint8_t mHeat;
    uint8_t p1, p2, p3, p4, p5, p6, p7;
    int mCopies;  ///< of a cylinder, spread around its axis
};

struct SEditorPointer;

class CSparksProcedure : public CPaletteProcedure {
public:
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoad(char* script) override;
    void mfClear(int flags) override;
    void mfFrame(int full) override;
    /// Both follow the pointer; this one marks it with three texels, the other with one.
    void mfEditAt(int buttons, float x, float y) override;
    void mfEditPoint(int buttons, float x, float y) override;
    void mfPostLoad() override;
    void mfSetPixel(int x, int y, float value) override;

    /// Appends a spark; false, after a report, for an unknown kind.
    bool mfCompileSpark(const char* kind, char* parameters);

    int mfFreePlaces() const { return (mLimit < mSparks.Num() ? mLimit : mSparks.Num()) - mNumActive; }
    /// There must be a free place.
    void mfAppend(const SSpark& spark) { mSparks[mNumActive++] = spark; }
    /// The last spark takes its place.
    void mfRemove(int index) { mSparks[index] = mSparks[--mNumActive]; }
    /// Any coordinates; they wrap. There must be an image.
    uint8_t& mfTexel(int x, int y) { return mImage[((y & mHeightMask) << mWidthShift) + (x & mWidthMask)]; }

    int mWidthMask = 0;
    int mHeightMask = 0;
    uint8_t mHeat = 0;  ///< 239 neither cools nor heats
    int mRising = 0;
    SSparkBrush mBrush = {};
    int mLimit = 0;
    int mNumActive = 0;
    TArray<SSpark> mSparks;       ///< as long as the limit, so that emitting never allocates
    int mBuiltHeat = -1;          ///< of the cooling table
    uint8_t mCooling[1024] = {};  ///< from the sum of four texels to a texel
    uint8_t mHasStars = 1;
    uint8_t mAnchorX = 0;  ///< where the editor's button went down
    uint8_t mAnchorY = 0;

private:
    void mfRefreshStars();

    void mfFollowPointer(const SEditorPointer& pointer);
    void mfAddBrushSpark(int x, int y);
    void mfAddBrushLine(int x0, int y0, int x1, int y1);
    void mfAddCylinders(SSpark spark, int x);
    void mfAddLightningEnd(SSpark spark);
    void mfCloseLightning();
};
LUMRA_PIN_OFFSET(CSparksProcedure, mBrush, 140);
LUMRA_PIN_OFFSET(CSparksProcedure, mSparks, 164);
