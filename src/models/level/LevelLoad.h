#pragma once

#include <new>

#include "engine_link/Memory.h"
#include "foundation/ByteReader.h"
#include "foundation/resources/ResFile.h"
#include "lumra/Level.h"
#include "models/IndexChecks.h"

/// A member of the level file that is a table.
struct SLump {
    CByteReader mRecords;
    int mCount;
};

/// What the lump readers of one level share.
///
/// A damaged record is reported and, where the level can do without it, replaced by one that does nothing.
/// Damage to the tree or to what the host collides with ends the load.
struct SLevelLoad {
    /// The member's bytes; none when it is missing.
    CByteReader mfMember(const char* name);
    /// The whole records of a member. A remainder is reported in the name of `reader`, if that is given.
    SLump mfTable(const char* name, size_t recordSize, const char* reader = nullptr);

    /// Reports a record that is passed over.
    void mfSkip(const char* what, int record) const;
    /// Reports a record that the level cannot do without, and fails the load.
    void mfReject(const char* what, int record);

    /// Sizes an array for zeroed records. These three fail the load when memory runs out.
    template <class T>
    bool mfAllocate(TLevelArray<T>& array, int count, int spare = 0) {
        array.mData = MemAllocArray<T>(size_t(count) + spare, "TArray");
        if (array.mData) array.mnUse = array.mnMax = count + spare;
        return count + spare == 0 || mfGot(array.mData);
    }
    template <class T>
    bool mfNewArray(T*& array, int count) {
        return count == 0 || mfGot(array = new (std::nothrow) T[count]());
    }
    bool mfGot(const void* block);

    /// A copy of the member, from MemAlloc; NULL when it is missing.
    uint8_t* mfCopyMember(const char* name);

    CResFile& mFile;
    const char* mLevelName;
    int mVersion = 0;
    bool mFailed = false;
    bool mRefused = false;  ///< failed because the host had no memory, not for damage
    int mNumEffectorsCreated = 0;
};

inline constexpr int kShortNameVersion = 50;
inline constexpr int kLongNameVersion = 51;

/// The longest row of visibility bits.
inline constexpr int kMaxVisRowBytes = 32000;
inline constexpr int kMaxClusters = kMaxVisRowBytes * 8;

/// The texture info of brush sides that have none, and of surfaces whose own is damaged.
SWorldTexInfo* ClipTexInfo();

/// Frees a surface's element and object, and leaves it with neither.
void ReleaseSurfaceElement(SWorldSurface& surface);

/// The surface's lightmap number, or the white default where lightmaps are missing or switched off.
int ShownLightmap(const CModelBsp& level, const SWorldSurface& surface);
/// The effector of the surface's texture info, for the lightmap that it shows.
SEffector* LookUpSurfaceEffector(const CModelBsp& level, const SWorldSurface& surface);
