#pragma once

#include <cstdint>

/// Times a step for the render log. Reads the processor's counter only while the log is open.
class CLogTimer {
public:
    CLogTimer();
    /// Whole milliseconds since construction; 0 without a log.
    int mfElapsedMs() const;

private:
    uint64_t mStart;
};
