#pragma once

// The calls that the front end makes up into the models, beside the members of CModel.

class CModel;

int NumModels();
/// NULL outside the registry.
CModel* ModelForIndex(int index);
/// Clears the counters of the model status page.
void ResetModelStats();
