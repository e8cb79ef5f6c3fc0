#pragma once

// All that the effector compiler needs of the procedural textures, which lie above it and define these.

class CTexProcedure;

/// What a layer must know of its procedure to load a fitting texture.
struct SProcedureTraits {
    const char* name;
    int width;
    int height;
    bool paletted;  ///< wants a paletted texture
    bool sparks;    ///< of the Sparks class, whose textures have no mip-maps
};

/// Finds or creates a procedure (CTexProcedure::mfCreate) and lets it read its parameter block, which it
/// may cut up and which may be NULL. Returns its index in the procedure list; -1 for an unknown class.
int DeclareProcedure(const char* className, const char* name, char* parameters);

/// The existing procedure of that name, or NULL: CTexProcedure::mfForName with type 0.
CTexProcedure* FindProcedure(const char* name);

SProcedureTraits GetProcedureTraits(const CTexProcedure* procedure);
