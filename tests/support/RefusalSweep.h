#pragma once

#include <functional>
#include <string>

#include "host/Engine.h"

/// One operation of a refusal sweep. Every function but `mRun` may be left empty.
struct SRefusalCase {
    std::string mName;
    /// Brings the system to where the operation starts, before every attempt.
    std::function<void()> mSetUp;
    /// The operation, once; true when it did all it was asked.
    std::function<bool()> mRun;
    /// With memory again: undoes the operation and the set-up, so that what the attempt allocated is freed.
    std::function<void()> mTearDown;
    /// With memory again, after the tear-down: shows that the system still works.
    std::function<void()> mAfter;
    /// When the operation makes more requests than this, the sweep tries the first few refusals and then
    /// every n-th, so that it makes at most about this many attempts of each kind; 0 tries every one.
    size_t mMostAttempts = 0;
};

/// Counts the requests that one granted run makes (n), then, for k from 1 to n + 1, runs the operation
/// once refusing only its k-th request, and once refusing its k-th and every later one. Each attempt
/// must let no exception out, report a failure it returns (a warning or an error in the log), name no
/// guard, and leave no more blocks live after the tear-down than a granted run leaves, tag by tag.
/// Overruns and double frees end the process in the host's memory service. Returns n.
size_t SweepRefusals(host::CEngine& engine, const SRefusalCase& operation);
