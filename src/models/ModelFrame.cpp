/*
 * Zeroes the model counters and prints them to the status page; printing only reads them, so it
 * has to come after the models are counted and before the next reset.
 */
#include "models/ModelFrame.h"

#include "frontend/ModelLink.h"
#include "frontend/StatusPage.h"
#include "lumra/Model.h"

void ResetModelStats() {
    gNumModelVerts = gNumModelIndices = gNumRendBones = gNumRendModels = gNumBspOccludedModels = 0;
    gNumMotionElems = 0;
}

void CModel::mfPrintStatus() {
    PrintStatusLine("Num Indices: %i\n", gNumModelIndices);
    PrintStatusLine("Num Verts: %i\n", gNumModelVerts);
    PrintStatusLine("Num Rend. Bones: %i\n", gNumRendBones);
    PrintStatusLine("Num Rend. Models: %i\n", gNumRendModels);
    PrintStatusLine("Num BSP Occluded Models: %i\n", gNumBspOccludedModels);
    PrintStatusLine("\nModel status info:\n");
}
