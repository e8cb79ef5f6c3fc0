#pragma once

#include "lumra/AnimState.h"
#include "lumra/HostObject.h"

struct SDamageState;
struct SPlacement;
struct STraceRequest;
struct STraceResult;

enum EModelType : int {
    EMT_None = 0,
    EMT_Mesh = 3,    ///< .lmm
    EMT_Motion = 4,  ///< .lmd
    EMT_Bsp = 5,     ///< .llv
    EMT_Brush = 6,   ///< "*" and a number
};

/// Base of every model. The host calls the slots by position; only skeletal models answer those from
/// mfStartAction on with more than the defaults here.
class CModel : public CHostObject {
public:
    CModel() = default;

    virtual void* mfDelete(unsigned flags);
    /// The class's loader: reads the open container `gCurResFile`, and sets mLoaded on success.
    virtual void mfLoadModel() {}
    /// Culls the model for `gCurObject` and appends what is left to the render list.
    virtual void mfOcclude() {}
    virtual void mfReserved3(int) {}

    /// Starts an action on a channel; returns the channel's index + 1, or 0. `channel` 0 and 1 name channel
    /// 0, 2 to 4 channels 1 to 3; below 0 it is the one that plays the action (ACF_REUSE), the first free one
    /// (a blend bit) or channel 0. Keys past the action's last stand for its number of keys; a start key
    /// above the end key plays backwards, and an equal one holds that key. A loop start key of 0 or more
    /// loops over the loop keys after the first run; without one, ACF_LOOP loops over the play range. A model
    /// without an animation set, or whose set has no actions, answers 0 and reports nothing; in a set with
    /// actions, an unknown action or one without keys is reported.
    virtual int mfStartAction(SAnimState*, const char* /*action*/, uint32_t /*flags*/, int /*startKey*/,
                              int /*endKey*/, int /*loopStartKey*/, int /*loopEndKey*/, SAnimEvent*,
                              FAnimEndCallback, float /*time*/, int /*channel*/) {
        return 0;
    }
    /// Steps every channel to `time`, calling the host's functions; returns how many channels still play.
    virtual int mfUpdateAnim(SAnimState*, CCObject*, float /*time*/) { return 0; }
    /// As mfUpdateAnim, and writes the action's age into the object's mActionTime before each event function.
    virtual int mfUpdateTime(SAnimState*, CCObject*, float /*time*/) { return 0; }
    virtual int mfStopChannels(SAnimState*, int /*channelMask*/) { return 0; }
    /// `value` is the parameter's raw word: an int, the bits of a float, or a text pointer.
    virtual int mfSetChannelParam(SAnimState*, int /*channelMask*/, const char* /*name*/,
                                  intptr_t /*value*/) {
        return 0;
    }
    virtual int mfGetBoneAxes(SAnimState*, const char* /*alias*/, Vec3* /*originAndAxes*/) { return 0; }
    virtual int mfApplyChannels(SAnimState*, int /*apply*/) { return 0; }
    virtual int mfApplyChannelsExclusive(SAnimState*, int /*apply*/, float /*time*/) { return 0; }
    virtual int mfGetAnimState(SAnimState*, float /*time*/) { return 0; }
    virtual int mfTraceBones(SAnimState*, STraceResult*, const STraceRequest*, const SPlacement*) {
        return 1;
    }
    virtual int mfReserved14(int, int, int, int) { return 1; }

    virtual float mfGetZoneFactor(int /*bone*/) { return 1.0f; }
    virtual int mfAddDamageAll(SDamageState*, float /*amount*/, float /*min*/, float /*max*/) { return -1; }
    virtual int mfAddDamage(SDamageState*, float /*amount*/, int /*bone*/, float /*min*/, float /*max*/) {
        return -1;
    }
    virtual int mfGetBoneZone(int /*bone*/) { return 0; }
    virtual int mfGetZoneType(int /*bone*/) { return 0; }
    /// Where the bone is for the object's origin and angles, in the pose last applied to the model.
    virtual void mfGetBoneWorldPos(CCObject*, const char* /*alias*/, Vec3* /*out*/) {}
    virtual int mfGetNumBones() { return 0; }
    virtual int mfGetNumZones() { return 0; }
    virtual int mfGetAliasBone(const char* /*alias*/) { return 0; }
    virtual void mfGetBoneBox(int /*bone*/, Vec3* /*mins*/, Vec3* /*maxs*/) {}
    virtual int mfGetBoneValue(int /*bone*/) { return 0; }

    // The registry; these are the plug-in's own.

    /// The model of that name, in any case; else a new, unloaded one of the class that the name selects.
    static CModel* mfFindName(const char* name);
    /// mfFindName, then mfLoadModel.
    static CModel* mfForName(const char* name, int verbose);
    /// Loads the model and its levels of detail, once. NULL when a mesh's or skeleton's file is missing.
    CModel* mfLoadModel(int verbose);
    static void mfClearAll();
    /// For when the effectors go and the models stay: empties every loaded level, mesh and skeleton. Each
    /// keeps its address and index, draws nothing, and is read again when it is next asked for.
    static void mfUnloadAll();
    /// Reads those meshes and skeletons again. Levels wait, since reading one makes it the world.
    static void mfReloadAll();
    static void mfPrintStatus();

    char mName[256] = {};
    int mIndex = 0;
    int mNeedsLoad = 1;
    int mLoaded = 0;
    int mType = EMT_None;
    Vec3 mMins = {};
    Vec3 mMaxs = {};
    float mRadius = 0;

protected:
    explicit CModel(EModelType type) : mType(type) {}
};
LUMRA_PIN_SIZE(CModel, 304);
LUMRA_PIN_OFFSET(CModel, mIndex, 260);
LUMRA_PIN_OFFSET(CModel, mMins, 276);

/// A door or platform of the current level: "*n" is its sub-model n. It draws nothing until the host fills
/// the surface range (which the level's builder writes in the host's words of SWorldModel n) and the box and
/// radius. Its surfaces lie where the level has them, and the object's origin and axes move them.
class CModelBrush : public CModel {
public:
    CModelBrush() : CModel(EMT_Brush) {}

    void* mfDelete(unsigned flags) override;
    void mfOcclude() override;

    int mFirstSurface = 0;
    int mNumSurfaces = 0;
};
LUMRA_PIN_OFFSET(CModelBrush, mFirstSurface, 304);
