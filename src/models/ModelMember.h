#pragma once

// Reading a model's container, with what went wrong told to the log.

#include "foundation/ByteBuffer.h"

class CResFile;

/// The member's bytes; empty when it is missing. One that is there but cannot be read is reported with the
/// container's reason, and also gives empty. When the host refuses memory for it, the container has reported
/// that, and the load fails (SMemoryRefused, reported) at the boundary of the model's load.
ByteSpan LoadMember(CResFile& file, const char* name);

/// Opens the container. A failure is reported with the container's reason, unless the file is missing. When
/// the host refuses memory for it, the container has reported that, and the load fails as for a member.
bool OpenModelFile(CResFile& file, const char* path);
