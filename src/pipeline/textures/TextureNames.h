#pragma once

// The texture table by name. Each texture an effector asks for is looked for by name, and each new one
// first looks for a free record of its name; the table grows with the level (its lightmap pages are
// textures too), so a search through every record would make a large level's load grow with its square.

#include <string_view>

#include "foundation/NameIndex.h"
#include "foundation/Text.h"
#include "frontend/TextureTable.h"

/// Every slot of gTextures that holds a record, under the name that its record has now, in use or free: a
/// free record keeps its name, so that a later request for the name gets its slot back. Whoever writes a
/// record's name, or drops a record from the table, calls NoteTextureName for its slot. Lookups compare
/// the names of the candidates, so an entry left behind only costs time, while a record named behind the
/// index's back would not be found.
inline constinit TNameIndex<MAX_TEXTURES, 1024> gTextureNames;

/// Enters the slot under the name of its record, or removes it when the slot holds no record. Slots outside
/// the table are ignored.
void NoteTextureName(int slot);

/// A name as a record holds it: cut to the room of STexPic::mName.
std::string_view TextureKey(std::string_view name);

/// The first slot below `end`, in slot order, whose record is named `name` (cut, in any case) and passes
/// `test`; -1 for none. Only records whose names hash alike are looked at.
template <class FTest>
int FirstTextureSlotNamed(std::string_view name, int end, FTest test) {
    const std::string_view key = TextureKey(name);
    for (int slot = gTextureNames.mfFirst(gTextureNames.mfHash(key)); slot != gTextureNames.kNone;
         slot = gTextureNames.mfNext(slot)) {
        if (slot >= end) break;
        STexPic* texture = gTextures[slot];
        if (texture && EqualNoCase(texture->mName, key) && test(*texture)) return slot;
    }
    return -1;
}
