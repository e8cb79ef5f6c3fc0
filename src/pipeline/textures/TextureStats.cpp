/*
 * Prints the texture and copy effector totals of the statistics page.
 */
#include "pipeline/textures/TextureStats.h"

#include "effectors/EffectorStore.h"
#include "frontend/StatusPage.h"
#include "frontend/TextureTable.h"

void PrintTextureCount() {
    PrintStatusLine("Used %d Total Textures\n", gNumTextures);
}

void PrintCopyEffectorCount() {
    // The table has no storage until the effector system starts.
    SEffector* const* table = gEffectors.begin();
    // Copies begin at index MAX_EFFECTORS + 1, and the first null entry ends the count.
    int count = 0;
    while (table && count < MAX_COPY_EFFECTORS && table[MAX_EFFECTORS + 1 + count]) ++count;
    PrintStatusLine("Used %d Total Copy Effectors\n\n", count);
}
