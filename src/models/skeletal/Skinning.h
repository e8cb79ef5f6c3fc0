#pragma once

#include "models/ModelFrame.h"
#include "models/skeletal/BoneObjects.h"

class CRModelMotion;
struct SMBone;

/// The bone's vertices, still in its own space, with those at its joints bent to the object's pose.
/// They are in gModelVerts. Normals stay as they are, and a joint to a bone that the pose lacks is stiff.
const SModelVert* SkinBoneVerts(const CRModelMotion& model, const SMBone& bone, const SMBoneObject& object);
