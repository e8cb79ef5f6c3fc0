#pragma once

/// Writes one line of a status page at the left edge, above the line before it.
/// So a page is written from the bottom up, its heading last.
void PrintStatusLine(const char* format, ...);
