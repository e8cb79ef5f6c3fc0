#pragma once

class CZipArchive;

/// The mounted ZIP pack, in which containers that are missing on disk are looked up; or NULL.
/// A member's name must be the path that the host makes for the file, in the same letter case; it may have
/// slashes where that has backslashes.
extern CZipArchive* gDataPack;

/// Mounts "Lumra.lpk" of `directory`, if there is one, in place of the current pack.
void MountDataPack(const char* directory);

/// Unmounts the current pack, then mounts `path` if it is a ZIP file. NULL only unmounts. Reports nothing
/// but a lack of memory, which leaves no pack mounted.
bool OpenPackFile(const char* path);
