#pragma once

// Turning a change of the render-state word into the device calls that it needs.

#include "lumra/RenderState.h"

/// As the blend bits of a word: leave blending as it is.
inline constexpr uint32_t GS_BLEND_KEEP = GS_BLEND_MASK;
/// Overlays and pictures with an alpha channel.
inline constexpr uint32_t GS_2D_BLENDED = GS_NO_DEPTH_TEST | GS_BLEND_ALPHA;
/// What the back ends put a new device into.
inline constexpr uint32_t GS_INITIAL = GS_NO_DEPTH_TEST | GS_DEPTH_WRITE;

enum class EBlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    DstColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
};

enum class EAlphaTest { Off, AboveZero, BelowHalf, AtLeastHalf };

struct SBlendPair {
    EBlendFactor source;
    EBlendFactor destination;
};

/// False, after an error report in the name of `function`, when a nibble names no factor.
bool DecodeBlend(uint32_t state, const char* function, SBlendPair& pair);

/// Takes a device from the word `current` to `wanted`, calling only for the groups of bits that differ.
/// Returns the word that then describes the device: bits that mean nothing leave their group unchanged.
///
/// TDevice has mfClamp, mfDepthEqual, mfDepthWrite, mfWireframe and mfDepthTest (each with a bool),
/// mfNoBlend(), mfBlend(SBlendPair), mfAlphaTest(EAlphaTest), and kName for error reports. With
/// kAcceptsInvalidBlend, a blend pair that was reported draws opaque and is remembered like any other.
template <class TDevice>
uint32_t ApplyStateWord(TDevice&& device, uint32_t current, uint32_t wanted) {
    const uint32_t changed = current ^ wanted;
    if (!changed) return current;
    const auto keep = [&](uint32_t group) { wanted = (wanted & ~group) | (current & group); };

    if (changed & GS_CLAMP) device.mfClamp(wanted & GS_CLAMP);
    if (changed & GS_DEPTH_EQUAL) device.mfDepthEqual(wanted & GS_DEPTH_EQUAL);
    if (changed & GS_BLEND_MASK) {
        const uint32_t blend = wanted & GS_BLEND_MASK;
        if (!blend) {
            device.mfNoBlend();
        } else if (SBlendPair pair = {EBlendFactor::One, EBlendFactor::Zero};
                   blend != GS_BLEND_KEEP &&
                   (DecodeBlend(blend, device.kName, pair) || device.kAcceptsInvalidBlend)) {
            device.mfBlend(pair);
        } else {
            keep(GS_BLEND_MASK);
        }
    }
    if (changed & GS_DEPTH_WRITE) device.mfDepthWrite(wanted & GS_DEPTH_WRITE);
    if (changed & GS_WIREFRAME) device.mfWireframe(wanted & GS_WIREFRAME);
    if (changed & GS_NO_DEPTH_TEST) device.mfDepthTest(!(wanted & GS_NO_DEPTH_TEST));
    if (changed & GS_ALPHA_MASK) {
        switch (wanted & GS_ALPHA_MASK) {
            case 0: device.mfAlphaTest(EAlphaTest::Off); break;
            case GS_ALPHA_GT0: device.mfAlphaTest(EAlphaTest::AboveZero); break;
            case GS_ALPHA_LT128: device.mfAlphaTest(EAlphaTest::BelowHalf); break;
            case GS_ALPHA_GE128: device.mfAlphaTest(EAlphaTest::AtLeastHalf); break;
            default: keep(GS_ALPHA_MASK);
        }
    }
    return wanted;
}
