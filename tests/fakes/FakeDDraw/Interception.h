#pragma once

// Calls are caught by patching the system's own method tables. Wrapper objects would not do: the system
// knows its objects by the address of their table, and they are passed to each other all the time.

#include <bit>
#include <cstring>
#include <type_traits>

#include "tests/fakes/FakeDDraw/FakeDDraw.h"

inline SFakeDDraw gDriver;

/// While one lives, calls are the system's or the fake's own and go straight through.
struct SInsideDriver {
    static inline thread_local int depth = 0;
    SInsideDriver() { ++depth; }
    ~SInsideDriver() { --depth; }
};

/// Replaces an entry of a method table until the fake is unloaded, and returns what it was.
void* PatchSlot(void** slot, void* replacement);

/// Records a call and runs its handler.
std::optional<HRESULT> OfferCall(SDDrawCall call);

template <class T>
uintptr_t ArgumentWord(const std::remove_reference_t<T>& value) {
    if constexpr (std::is_reference_v<T>)
        return reinterpret_cast<uintptr_t>(&value);
    else if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(value);
    else
        return uintptr_t(value);
}

template <auto Method>
struct TMethod;

/// The stand-in for one method of an interface.
template <class Result, class Interface, class... Arguments, Result (WINAPI Interface::*Method)(Arguments...)>
struct TMethod<Method> {
    using FCall = Result WINAPI(Interface*, Arguments...);
    /// What the fake does in place of just calling `real`.
    using FBehaviour = Result (*)(Interface*, Arguments...);

    static inline FCall* real;
    static inline FBehaviour behaviour;
    static inline std::string_view name;
    static inline bool onlyDraws;

    static Result WINAPI Call(Interface* object, Arguments... arguments) {
        if (SInsideDriver::depth > 0) return real(object, arguments...);
        const bool skipped = onlyDraws && !gDriver.mDraw;
        if (skipped && !gDriver.mRecord) return DD_OK;

        if (const auto answer = OfferCall({name, object, {ArgumentWord<Arguments>(arguments)...}}))
            return *answer;
        const SInsideDriver inside;
        return skipped ? DD_OK : behaviour ? behaviour(object, arguments...) : real(object, arguments...);
    }

    static void Patch(Interface* object, std::string_view callName, FBehaviour with = nullptr) {
        // The first word of a pointer to a virtual member is 1 more than its offset in the table.
        const auto method = Method;
        size_t offset;
        std::memcpy(&offset, &method, sizeof offset);
        void** slot = *reinterpret_cast<void***>(object) + offset / sizeof(void*);
        if (*slot == reinterpret_cast<void*>(Call)) return;

        name = callName;
        behaviour = with;
        real = reinterpret_cast<FCall*>(PatchSlot(slot, reinterpret_cast<void*>(Call)));
    }
};
