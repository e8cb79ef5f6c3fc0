#pragma once

// Everything that a back end must define, in one list. Shared code declares these and calls them; a back end
// (or a test double standing in for one) that leaves one out meets it only as a link error.
//
// Through interfaces
//   CRender3D (lumra/Render3D.h)             every pure slot; the host calls them.
//   CLight (frontend/Light.h)                the lightmap uploader's virtuals; the level reader and
//                                            CLight::mfUpdateLightmaps call them.
//   CDrawBackEnd (pipeline/DrawBackEnd.h)    the drawing seam; the list walk, the views and the batch end
//                                            call it.
//   PackageRenderConstructor                 the DLL's export; it calls ExportRenderer
//                                            (pipeline/PluginExport.h) with the renderer and its CLight.
//
// By name (BackEndLink.h)
//   BackEndUploadImage                       the script compiler, for each image of an AllImages sequence.
//   BackEndBindLayerTexture                  CRender3D::mfStepTexSequence, after it steps the sequence.
//
// Members of front-end classes
//   CREBranches::mfDraw, CRELeaves::mfDraw   the batch end, once per layer, for the tree part that claimed
//                                            the batch (frontend/elements/tree/TreeParts.h).
//   CREBranches::mfBuildGeometry,            CRETree::mfBuildGeometry, when a tree has grown and again for a
//   CRELeaves::mfBuildGeometry               new device.
//   CRETreePart::mfReleaseGeometry           the tree part's destructor, and
//                                            CRETreePart::mfReleaseAllGeometry, which the back end calls
//                                            before its device goes.
//   CREFlare::mfUpdateVisibility             CREPolyBlend::mfGetPosColor, for each corona that it draws
//                                            (frontend/elements/Flare.h).
//
// Ossel alone
//   CLight::mfBuildTexImage                  Ossel's own lightmap uploader and video surface; nothing shared
//                                            calls it, and Dravik does without it.
