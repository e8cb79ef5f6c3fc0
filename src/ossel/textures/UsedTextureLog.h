#pragma once

/// While r_LogUsedTextures is set, writes each new name to "UsedTextures.txt" in the current directory.
/// The first 2048 names are remembered, by their first 127 characters; later ones are not written.
void NoteUsedTexture(const char* name);
