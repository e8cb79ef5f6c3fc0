#pragma once

// The lines that both back ends have on their texture statistics page.

void PrintTextureCount();
/// Counts the copies up to the first free one.
void PrintCopyEffectorCount();
