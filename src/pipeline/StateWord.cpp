/*
 * Translates the two blend nibbles of a render-state word into a pair of factors by table lookup.
 * The tables are not interchangeable: a nibble of 3 means `DstColor` for the source but `SrcColor`
 * for the destination.
 */
#include "pipeline/StateWord.h"

#include <iterator>

#include "engine_link/Services.h"

using enum EBlendFactor;

// By nibble, from 1.
constexpr EBlendFactor kSourceFactors[] = {Zero,
                                           One,
                                           DstColor,
                                           OneMinusDstColor,
                                           SrcAlpha,
                                           OneMinusSrcAlpha,
                                           DstAlpha,
                                           OneMinusDstAlpha,
                                           SrcAlphaSaturate};
constexpr EBlendFactor kDestinationFactors[] = {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha};

bool DecodeBlend(uint32_t state, const char* function, SBlendPair& pair) {
    // A nibble of 0 wraps round to the largest unsigned value, so the one upper bound below
    // rejects it along with nibbles that are too high. A nibble of 5 gives index 4, `SrcAlpha`.
    const uint32_t source = (state & GS_SRC_MASK) - 1;
    const uint32_t destination = (state & GS_DST_MASK) / GS_DST_ZERO - 1;
    const bool sourceValid = source < std::size(kSourceFactors);
    const bool destinationValid = destination < std::size(kDestinationFactors);
    if (!sourceValid) gLog->mfError("%s: invalid src blend state bits '%d'", function, state & GS_SRC_MASK);
    if (!destinationValid)
        gLog->mfError("%s: invalid dst blend state bits '%d'", function, state & GS_DST_MASK);
    // `pair` stays untouched on failure; `ApplyStateWord` relies on that to keep its opaque
    // default.
    if (!sourceValid || !destinationValid) return false;

    pair = {kSourceFactors[source], kDestinationFactors[destination]};
    return true;
}
