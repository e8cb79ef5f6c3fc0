#pragma once

#include <cstdint>
#include <span>

#include "foundation/resources/ByteSource.h"

/// No deflate stream unpacks to more than this many times its size.
constexpr int kDeflateMaxExpansion = 1032;

/// Unpacks the raw deflate stream of `packedSize` bytes at `offset`. True only when it fills all of `out`.
/// Throws SMemoryRefused when the host has no memory for the work.
bool Inflate(const CByteSource& file, int64_t offset, int64_t packedSize, std::span<uint8_t> out);
