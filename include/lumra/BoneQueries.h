#pragma once

// The host's records that a skeletal model's trace and damage calls look into. Each is only the head of
// a larger record; reserved bytes are the host's own.

#include "lumra/MathTypes.h"

/// Zones of a model beyond these take no damage.
inline constexpr int MAX_DAMAGE_ZONES = 10;

enum EDamageLevel : uint8_t {
    DAMAGE_LIGHT,   ///< below 30
    DAMAGE_MEDIUM,  ///< below 50
    DAMAGE_HEAVY,
};

struct SDamageState {
    struct SZone {
        float mDamage;
        uint8_t mReserved[16];
    };

    uint8_t mReserved0[520];
    SZone mZones[MAX_DAMAGE_ZONES];
    uint8_t mReserved720[100];
    uint8_t mLevels[MAX_DAMAGE_ZONES];  ///< EDamageLevel
    uint8_t mResult;                    ///< what CModel::mfAddDamage answers
};
LUMRA_PIN_OFFSET(SDamageState, mZones, 520);
LUMRA_PIN_SIZE(SDamageState::SZone, 20);
LUMRA_PIN_OFFSET(SDamageState, mLevels, 820);
LUMRA_PIN_OFFSET(SDamageState, mResult, 830);

/// A box swept along a segment in world space.
struct STraceRequest {
    uint8_t mReserved0[24];
    const Vec3* mMins;  ///< these two go to the host's model trace unread
    const Vec3* mMaxs;
    uint8_t mReserved32[124];
    const Vec3* mStart;
    const Vec3* mEnd;
};
LUMRA_PIN_OFFSET(STraceRequest, mMins, 24);
LUMRA_PIN_OFFSET(STraceRequest, mStart, 156);
LUMRA_PIN_OFFSET(STraceRequest, mEnd, 160);

/// Where the traced model stands.
struct SPlacement {
    uint8_t mReserved0[28];
    Vec3 mOrigin;
    uint8_t mReserved40[52];
    Vec3 mAngles;  ///< as CCObject::mAngles
};
LUMRA_PIN_OFFSET(SPlacement, mOrigin, 28);
LUMRA_PIN_OFFSET(SPlacement, mAngles, 92);
