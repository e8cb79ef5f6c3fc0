#pragma once

// The bookkeeping of a level's lightmap uploads.

struct STexPic;

/// Starts a level: no pages yet, and the frame count back at 1.
void BeginLightmapPages();

/// "$lightmap" and the number of the next page, valid until the next call; NULL when all pages are taken.
const char* NextLightmapName();

/// Records the next page's texture, which may be NULL. Taking the last page is reported in the name of the
/// class `uploader`.
void AddLightmapPage(STexPic* texture, const char* uploader);
