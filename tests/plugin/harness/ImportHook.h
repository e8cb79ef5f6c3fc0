#pragma once

/// Makes `module` call `replacement` in place of a function that it imports by name, until it is unloaded.
/// Throws when it has no such import.
void HookImport(void* module, const char* function, void* replacement);
