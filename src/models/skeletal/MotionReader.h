#pragma once

// The steps that turn a file's records into a model, in their order. Each checks every index that it
// keeps, so that drawing need not.

class CRModelMotion;
struct SMotionFile;

/// Vertices, bones, effectors and the hierarchy, scaled and in model axes. False for a damaged file.
bool ReadSkeleton(const SMotionFile& file, CRModelMotion& model);

/// Gives the bones their skin links and shared vertices. Faulty records are reported and left out.
void ReadJoints(const SMotionFile& file, CRModelMotion& model);

/// Gives each bone with vertices the element that r_MotModelRenderType asks for. Faulty faces are reported
/// and left out. False when a bone is too large to be skinned; a refusal of memory throws SMemoryRefused.
bool BuildMotionElements(const SMotionFile& file, CRModelMotion& model);
