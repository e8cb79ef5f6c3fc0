#pragma once

class CActionBuilder;

/// Adds the aliases and zones of a script's "Aliases" block, which it cuts up, to the builder's model.
/// A faulty alias ends the block; a faulty group is left out.
void CompileAliases(char* text, CActionBuilder& builder);
