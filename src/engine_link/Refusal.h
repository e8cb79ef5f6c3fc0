#pragma once

// What a load does when the host refuses memory part-way through.
//
// Most code tests each allocation and backs out. Where that is not practical (standard containers in a
// loader, growable arrays that must grow), the memory is asked for through the calls below, which throw
// SMemoryRefused instead of giving NULL. The operation that the host asked for catches it at its own
// boundary with CatchRefusal, reports it once and fails; whatever was half built is freed by its owner's
// destructor or by the boundary. The exception never reaches the host, and the guards that it passes on
// the way name nothing. A steady frame allocates nothing, so none of this runs in one.

#include <cstddef>
#include <utility>

/// The host refused `mSize` bytes tagged `mTag`. A size of 0 is one that the thrower cannot know: `mTag`
/// then names the object that could not be had.
struct SMemoryRefused {
    size_t mSize;
    const char* mTag;
    bool mReported = false;  ///< said already, by the code that met it
};

[[noreturn]] void ThrowMemoryRefused(size_t size, const char* tag);
/// For code that has reported a refusal in words of its own and cannot go on: fails the operation around
/// it, which then says nothing more.
[[noreturn]] void ThrowReportedRefusal();

/// The requests that the host has refused so far, and the last of them. An operation that sees the count
/// change was refused memory somewhere inside, also where the code that asked coped on its own.
struct SRefusalCount {
    size_t mCount;
    size_t mReported;  ///< the count when a refusal was last reported
    SMemoryRefused mLast;
};
const SRefusalCount& CountOfRefusals();
/// Counts a request that the host refused.
void NoteMemoryRefused(size_t size, const char* tag);
/// Marks every refusal counted so far as reported, by code that reports one in words of its own.
void NoteRefusalsReported();
/// For an operation that began when the count was `before`: reports the last refusal since then, for
/// `operation`, unless a report has been made since it. Tells whether the host refused anything since.
bool ReportRefusalsSince(size_t before, const char* operation);

/// A block from the host; a refusal throws SMemoryRefused. A size of 0 gives NULL.
void* MemAllocOrThrow(size_t size, const char* tag);

/// The one report of a refusal, at level 3: "Out of memory while <operation>: <size> bytes for <tag>
/// refused", or "...: <tag> refused" without a size. It stands for every refusal counted so far.
void ReportMemoryRefused(const SMemoryRefused& refused, const char* operation);

/// Runs `body` and gives its result. A refusal inside it is reported for `operation` ("loading level
/// 'x.llv'") and gives `failed`; every other exception goes on.
template <class Result, class Body>
Result CatchRefusal(const char* operation, Result failed, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const SMemoryRefused& refused) {
        if (!refused.mReported) ReportMemoryRefused(refused, operation);
        return failed;
    }
}

/// As above, for a body that gives nothing; tells whether it ran to its end.
template <class Body>
bool CatchRefusal(const char* operation, Body&& body) {
    return CatchRefusal(operation, false, [&] {
        std::forward<Body>(body)();
        return true;
    });
}
