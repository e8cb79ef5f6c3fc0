#pragma once

// A resource container on disk. All numbers are little-endian and 32 bits wide.
//
//   header   ident, version, reserved, member count, offset of the first record
//   record   name[64], stored size, data offset, offset of the next record, reserved, reserved, compression
//   data     the member's bytes; when compressed, its unpacked size and then the packed bytes
//
// Records may lie anywhere in the file. A negative offset ends their chain.

#include <cstdint>

#include "foundation/ByteReader.h"

constexpr uint32_t kContainerIdent = FourCC("LPCK");
constexpr int kContainerVersion = 1;
constexpr int kContainerHeaderSize = 20;
constexpr int kContainerRecordSize = 88;
constexpr int kContainerNameSize = 64;
constexpr int kUnpackedSizePrefix = 4;

constexpr int kCompressionNone = 0;
constexpr int kCompressionLzss = 2;
