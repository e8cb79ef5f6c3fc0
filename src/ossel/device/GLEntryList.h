/*
 * Holds one table of names as a macro that takes two other macros and applies one to each
 * extension and the other to each function. Nothing is generated until a user passes those macros
 * in, so the header itself declares no object and no type. Two narrower forms at the end hand out
 * only the extensions or only the functions by passing a macro that expands to nothing for the
 * other half. GLEntries.h uses them for the gHas flags and for the members of SGLEntries. A
 * function belongs to the nearest extension above it, so moving a line changes what that extension
 * requires.
 */
#pragma once

/// Every extension that the renderer looks for, each followed by its entry points, in binding order.
/// "GL" stands for the core: OpenGL 1.1, WGL and the pixel-format calls of GDI.
///
/// The pointers, the flags, the binder and the logging wrappers are all made from this list. The
/// platform defines most extension names as macros, so EXTENSION may only stringize or paste its argument.
// clang-format off
#define LUMRA_GL_LIST(EXTENSION, ENTRY) \
    EXTENSION(GL) \
        ENTRY(glAccum) ENTRY(glAlphaFunc) ENTRY(glAreTexturesResident) ENTRY(glArrayElement) ENTRY(glBegin) \
        ENTRY(glBindTexture) ENTRY(glBitmap) ENTRY(glBlendFunc) ENTRY(glCallList) ENTRY(glCallLists) ENTRY(glClear) \
        ENTRY(glClearAccum) ENTRY(glClearColor) ENTRY(glClearDepth) ENTRY(glClearIndex) ENTRY(glClearStencil) \
        ENTRY(glClipPlane) ENTRY(glColor3b) ENTRY(glColor3bv) ENTRY(glColor3d) ENTRY(glColor3dv) ENTRY(glColor3f) \
        ENTRY(glColor3fv) ENTRY(glColor3i) ENTRY(glColor3iv) ENTRY(glColor3s) ENTRY(glColor3sv) ENTRY(glColor3ub) \
        ENTRY(glColor3ubv) ENTRY(glColor3ui) ENTRY(glColor3uiv) ENTRY(glColor3us) ENTRY(glColor3usv) \
        ENTRY(glColor4b) ENTRY(glColor4bv) ENTRY(glColor4d) ENTRY(glColor4dv) ENTRY(glColor4f) ENTRY(glColor4fv) \
        ENTRY(glColor4i) ENTRY(glColor4iv) ENTRY(glColor4s) ENTRY(glColor4sv) ENTRY(glColor4ub) ENTRY(glColor4ubv) \
        ENTRY(glColor4ui) ENTRY(glColor4uiv) ENTRY(glColor4us) ENTRY(glColor4usv) ENTRY(glColorMask) \
        ENTRY(glColorMaterial) ENTRY(glColorPointer) ENTRY(glCopyPixels) ENTRY(glCopyTexImage1D) \
        ENTRY(glCopyTexImage2D) ENTRY(glCopyTexSubImage1D) ENTRY(glCopyTexSubImage2D) ENTRY(glCullFace) \
        ENTRY(glDeleteLists) ENTRY(glDeleteTextures) ENTRY(glDepthFunc) ENTRY(glDepthMask) ENTRY(glDepthRange) \
        ENTRY(glDisable) ENTRY(glDisableClientState) ENTRY(glDrawArrays) ENTRY(glDrawBuffer) ENTRY(glDrawElements) \
        ENTRY(glDrawPixels) ENTRY(glEdgeFlag) ENTRY(glEdgeFlagPointer) ENTRY(glEdgeFlagv) ENTRY(glEnable) \
        ENTRY(glEnableClientState) ENTRY(glEnd) ENTRY(glEndList) ENTRY(glEvalCoord1d) ENTRY(glEvalCoord1dv) \
        ENTRY(glEvalCoord1f) ENTRY(glEvalCoord1fv) ENTRY(glEvalCoord2d) ENTRY(glEvalCoord2dv) ENTRY(glEvalCoord2f) \
        ENTRY(glEvalCoord2fv) ENTRY(glEvalMesh1) ENTRY(glEvalMesh2) ENTRY(glEvalPoint1) ENTRY(glEvalPoint2) \
        ENTRY(glFeedbackBuffer) ENTRY(glFinish) ENTRY(glFlush) ENTRY(glFogf) ENTRY(glFogfv) ENTRY(glFogi) \
        ENTRY(glFogiv) ENTRY(glFrontFace) ENTRY(glFrustum) ENTRY(glGenLists) ENTRY(glGenTextures) \
        ENTRY(glGetBooleanv) ENTRY(glGetClipPlane) ENTRY(glGetDoublev) ENTRY(glGetError) ENTRY(glGetFloatv) \
        ENTRY(glGetIntegerv) ENTRY(glGetLightfv) ENTRY(glGetLightiv) ENTRY(glGetMapdv) ENTRY(glGetMapfv) \
        ENTRY(glGetMapiv) ENTRY(glGetMaterialfv) ENTRY(glGetMaterialiv) ENTRY(glGetPixelMapfv) \
        ENTRY(glGetPixelMapuiv) ENTRY(glGetPixelMapusv) ENTRY(glGetPointerv) ENTRY(glGetPolygonStipple) \
        ENTRY(glGetString) ENTRY(glGetTexEnvfv) ENTRY(glGetTexEnviv) ENTRY(glGetTexGendv) ENTRY(glGetTexGenfv) \
        ENTRY(glGetTexGeniv) ENTRY(glGetTexImage) ENTRY(glGetTexLevelParameterfv) ENTRY(glGetTexLevelParameteriv) \
        ENTRY(glGetTexParameterfv) ENTRY(glGetTexParameteriv) ENTRY(glHint) ENTRY(glIndexMask) ENTRY(glIndexPointer) \
        ENTRY(glIndexd) ENTRY(glIndexdv) ENTRY(glIndexf) ENTRY(glIndexfv) ENTRY(glIndexi) ENTRY(glIndexiv) \
        ENTRY(glIndexs) ENTRY(glIndexsv) ENTRY(glIndexub) ENTRY(glIndexubv) ENTRY(glInitNames) \
        ENTRY(glInterleavedArrays) ENTRY(glIsEnabled) ENTRY(glIsList) ENTRY(glIsTexture) ENTRY(glLightModelf) \
        ENTRY(glLightModelfv) ENTRY(glLightModeli) ENTRY(glLightModeliv) ENTRY(glLightf) ENTRY(glLightfv) \
        ENTRY(glLighti) ENTRY(glLightiv) ENTRY(glLineStipple) ENTRY(glLineWidth) ENTRY(glListBase) \
        ENTRY(glLoadIdentity) ENTRY(glLoadMatrixd) ENTRY(glLoadMatrixf) ENTRY(glLoadName) ENTRY(glLogicOp) \
        ENTRY(glMap1d) ENTRY(glMap1f) ENTRY(glMap2d) ENTRY(glMap2f) ENTRY(glMapGrid1d) ENTRY(glMapGrid1f) \
        ENTRY(glMapGrid2d) ENTRY(glMapGrid2f) ENTRY(glMaterialf) ENTRY(glMaterialfv) ENTRY(glMateriali) \
        ENTRY(glMaterialiv) ENTRY(glMatrixMode) ENTRY(glMultMatrixd) ENTRY(glMultMatrixf) ENTRY(glNewList) \
        ENTRY(glNormal3b) ENTRY(glNormal3bv) ENTRY(glNormal3d) ENTRY(glNormal3dv) ENTRY(glNormal3f) \
        ENTRY(glNormal3fv) ENTRY(glNormal3i) ENTRY(glNormal3iv) ENTRY(glNormal3s) ENTRY(glNormal3sv) \
        ENTRY(glNormalPointer) ENTRY(glOrtho) ENTRY(glPassThrough) ENTRY(glPixelMapfv) ENTRY(glPixelMapuiv) \
        ENTRY(glPixelMapusv) ENTRY(glPixelStoref) ENTRY(glPixelStorei) ENTRY(glPixelTransferf) \
        ENTRY(glPixelTransferi) ENTRY(glPixelZoom) ENTRY(glPointSize) ENTRY(glPolygonMode) ENTRY(glPolygonOffset) \
        ENTRY(glPolygonStipple) ENTRY(glPopAttrib) ENTRY(glPopClientAttrib) ENTRY(glPopMatrix) ENTRY(glPopName) \
        ENTRY(glPrioritizeTextures) ENTRY(glPushAttrib) ENTRY(glPushClientAttrib) ENTRY(glPushMatrix) \
        ENTRY(glPushName) ENTRY(glRasterPos2d) ENTRY(glRasterPos2dv) ENTRY(glRasterPos2f) ENTRY(glRasterPos2fv) \
        ENTRY(glRasterPos2i) ENTRY(glRasterPos2iv) ENTRY(glRasterPos2s) ENTRY(glRasterPos2sv) ENTRY(glRasterPos3d) \
        ENTRY(glRasterPos3dv) ENTRY(glRasterPos3f) ENTRY(glRasterPos3fv) ENTRY(glRasterPos3i) ENTRY(glRasterPos3iv) \
        ENTRY(glRasterPos3s) ENTRY(glRasterPos3sv) ENTRY(glRasterPos4d) ENTRY(glRasterPos4dv) ENTRY(glRasterPos4f) \
        ENTRY(glRasterPos4fv) ENTRY(glRasterPos4i) ENTRY(glRasterPos4iv) ENTRY(glRasterPos4s) ENTRY(glRasterPos4sv) \
        ENTRY(glReadBuffer) ENTRY(glReadPixels) ENTRY(glRectd) ENTRY(glRectdv) ENTRY(glRectf) ENTRY(glRectfv) \
        ENTRY(glRecti) ENTRY(glRectiv) ENTRY(glRects) ENTRY(glRectsv) ENTRY(glRenderMode) ENTRY(glRotated) \
        ENTRY(glRotatef) ENTRY(glScaled) ENTRY(glScalef) ENTRY(glScissor) ENTRY(glSelectBuffer) ENTRY(glShadeModel) \
        ENTRY(glStencilFunc) ENTRY(glStencilMask) ENTRY(glStencilOp) ENTRY(glTexCoord1d) ENTRY(glTexCoord1dv) \
        ENTRY(glTexCoord1f) ENTRY(glTexCoord1fv) ENTRY(glTexCoord1i) ENTRY(glTexCoord1iv) ENTRY(glTexCoord1s) \
        ENTRY(glTexCoord1sv) ENTRY(glTexCoord2d) ENTRY(glTexCoord2dv) ENTRY(glTexCoord2f) ENTRY(glTexCoord2fv) \
        ENTRY(glTexCoord2i) ENTRY(glTexCoord2iv) ENTRY(glTexCoord2s) ENTRY(glTexCoord2sv) ENTRY(glTexCoord3d) \
        ENTRY(glTexCoord3dv) ENTRY(glTexCoord3f) ENTRY(glTexCoord3fv) ENTRY(glTexCoord3i) ENTRY(glTexCoord3iv) \
        ENTRY(glTexCoord3s) ENTRY(glTexCoord3sv) ENTRY(glTexCoord4d) ENTRY(glTexCoord4dv) ENTRY(glTexCoord4f) \
        ENTRY(glTexCoord4fv) ENTRY(glTexCoord4i) ENTRY(glTexCoord4iv) ENTRY(glTexCoord4s) ENTRY(glTexCoord4sv) \
        ENTRY(glTexCoordPointer) ENTRY(glTexEnvf) ENTRY(glTexEnvfv) ENTRY(glTexEnvi) ENTRY(glTexEnviv) \
        ENTRY(glTexGend) ENTRY(glTexGendv) ENTRY(glTexGenf) ENTRY(glTexGenfv) ENTRY(glTexGeni) ENTRY(glTexGeniv) \
        ENTRY(glTexImage1D) ENTRY(glTexImage2D) ENTRY(glTexParameterf) ENTRY(glTexParameterfv) \
        ENTRY(glTexParameteri) ENTRY(glTexParameteriv) ENTRY(glTexSubImage1D) ENTRY(glTexSubImage2D) \
        ENTRY(glTranslated) ENTRY(glTranslatef) ENTRY(glVertex2d) ENTRY(glVertex2dv) ENTRY(glVertex2f) \
        ENTRY(glVertex2fv) ENTRY(glVertex2i) ENTRY(glVertex2iv) ENTRY(glVertex2s) ENTRY(glVertex2sv) \
        ENTRY(glVertex3d) ENTRY(glVertex3dv) ENTRY(glVertex3f) ENTRY(glVertex3fv) ENTRY(glVertex3i) \
        ENTRY(glVertex3iv) ENTRY(glVertex3s) ENTRY(glVertex3sv) ENTRY(glVertex4d) ENTRY(glVertex4dv) \
        ENTRY(glVertex4f) ENTRY(glVertex4fv) ENTRY(glVertex4i) ENTRY(glVertex4iv) ENTRY(glVertex4s) \
        ENTRY(glVertex4sv) ENTRY(glVertexPointer) ENTRY(glViewport) ENTRY(wglCopyContext) ENTRY(wglCreateContext) \
        ENTRY(wglCreateLayerContext) ENTRY(wglDeleteContext) ENTRY(wglGetCurrentContext) ENTRY(wglGetCurrentDC) \
        ENTRY(wglGetProcAddress) ENTRY(wglMakeCurrent) ENTRY(wglShareLists) ENTRY(wglChoosePixelFormat) \
        ENTRY(wglDescribePixelFormat) ENTRY(wglSetPixelFormat) ENTRY(wglSwapBuffers) ENTRY(ChoosePixelFormat) \
        ENTRY(DescribePixelFormat) ENTRY(GetPixelFormat) ENTRY(SetPixelFormat) ENTRY(SwapBuffers) \
    EXTENSION(GL_EXT_bgra) \
    EXTENSION(GL_EXT_paletted_texture) \
        ENTRY(glColorTableEXT) ENTRY(glColorSubTableEXT) ENTRY(glGetColorTableEXT) \
        ENTRY(glGetColorTableParameterivEXT) ENTRY(glGetColorTableParameterfvEXT) \
    EXTENSION(GL_ARB_texture_compression) \
        ENTRY(glCompressedTexImage3DARB) ENTRY(glCompressedTexImage2DARB) ENTRY(glCompressedTexImage1DARB) \
        ENTRY(glCompressedTexSubImage3DARB) ENTRY(glCompressedTexSubImage2DARB) ENTRY(glCompressedTexSubImage1DARB) \
        ENTRY(glGetCompressedTexImageARB) \
    EXTENSION(GL_EXT_compiled_vertex_array) \
        ENTRY(glLockArraysEXT) ENTRY(glUnlockArraysEXT) \
    EXTENSION(WGL_EXT_swap_control) \
        ENTRY(wglSwapIntervalEXT) \
    EXTENSION(GL_EXT_texture_env_add) \
    EXTENSION(WGL_3DFX_gamma_control) \
        ENTRY(wglGetDeviceGammaRamp3DFX) ENTRY(wglSetDeviceGammaRamp3DFX) \
    EXTENSION(GL_WIN_swap_hint) \
    EXTENSION(GL_ARB_multitexture) \
        ENTRY(glMultiTexCoord1fARB) ENTRY(glMultiTexCoord2fARB) ENTRY(glMultiTexCoord3fARB) \
        ENTRY(glMultiTexCoord4fARB) ENTRY(glMultiTexCoord1fvARB) ENTRY(glMultiTexCoord2fvARB) \
        ENTRY(glMultiTexCoord3fvARB) ENTRY(glMultiTexCoord4fvARB) ENTRY(glActiveTextureARB) \
        ENTRY(glClientActiveTextureARB) \
    EXTENSION(GL_EXT_texture_filter_anisotropic) \
    EXTENSION(GL_EXT_clip_volume_hint) \
    EXTENSION(GL_EXT_point_parameters) \
        ENTRY(glPointParameterfEXT) ENTRY(glPointParameterfvEXT) \
    EXTENSION(GL_SGI_cull_vertex) \
        ENTRY(glCullParameterdvSGI) ENTRY(glCullParameterfvSGI) \
    EXTENSION(GL_EXT_texture_env) \
    EXTENSION(GL_NV_texture_env_combine4) \
    EXTENSION(GL_EXT_separate_specular_color) \
    EXTENSION(GL_NV_vertex_array_range) \
        ENTRY(glVertexArrayRangeNV) ENTRY(glFlushVertexArrayRangeNV) ENTRY(wglAllocateMemoryNV) \
        ENTRY(wglFreeMemoryNV) \
    EXTENSION(GL_NV_fence) \
        ENTRY(glDeleteFencesNV) ENTRY(glGenFencesNV) ENTRY(glIsFenceNV) ENTRY(glTestFenceNV) ENTRY(glGetFenceivNV) \
        ENTRY(glFinishFenceNV) ENTRY(glSetFenceNV) \
    EXTENSION(GL_EXT_texture_cube_map) \
    EXTENSION(GL_EXT_secondary_color) \
        ENTRY(glSecondaryColor3bEXT) ENTRY(glSecondaryColor3bvEXT) ENTRY(glSecondaryColor3dEXT) \
        ENTRY(glSecondaryColor3dvEXT) ENTRY(glSecondaryColor3fEXT) ENTRY(glSecondaryColor3fvEXT) \
        ENTRY(glSecondaryColor3iEXT) ENTRY(glSecondaryColor3ivEXT) ENTRY(glSecondaryColor3sEXT) \
        ENTRY(glSecondaryColor3svEXT) ENTRY(glSecondaryColor3ubEXT) ENTRY(glSecondaryColor3ubvEXT) \
        ENTRY(glSecondaryColor3uiEXT) ENTRY(glSecondaryColor3uivEXT) ENTRY(glSecondaryColor3usEXT) \
        ENTRY(glSecondaryColor3usvEXT) ENTRY(glSecondaryColorPointerEXT) \
    EXTENSION(GL_NV_texgen_reflection) \
    EXTENSION(GL_NV_texgen_emboss) \
    EXTENSION(GL_NV_register_combiners) \
        ENTRY(glCombinerParameterfvNV) ENTRY(glCombinerParameterfNV) ENTRY(glCombinerParameterivNV) \
        ENTRY(glCombinerParameteriNV) ENTRY(glCombinerInputNV) ENTRY(glCombinerOutputNV) \
        ENTRY(glFinalCombinerInputNV) ENTRY(glGetCombinerInputParameterfvNV) ENTRY(glGetCombinerInputParameterivNV) \
        ENTRY(glGetCombinerOutputParameterfvNV) ENTRY(glGetCombinerOutputParameterivNV) \
        ENTRY(glGetFinalCombinerInputParameterfvNV) ENTRY(glGetFinalCombinerInputParameterivNV)
// clang-format on

#define LUMRA_GL_SKIP(name)
// Visits the extension names and drops the functions. Given LUMRA_GL_FLAG, EXTENSION(GL_EXT_bgra)
// becomes the variable gHas_GL_EXT_bgra, while ENTRY(glLockArraysEXT) leaves nothing behind. The
// heading GL is visited too and gives gHas_GL. The names survive because an operand of # or ## is
// not expanded first; where a header defines GL_EXT_bgra as 1, a macro that used its argument
// plainly would see 1 instead of the name. Handing the argument on to a second macro has the same
// effect, so paste or stringize it in the macro passed in here.
#define LUMRA_GL_EXTENSIONS(EXTENSION) LUMRA_GL_LIST(EXTENSION, LUMRA_GL_SKIP)
// Visits the functions and drops the extension headings. Given LUMRA_GL_POINTER, ENTRY(glBegin)
// becomes a member glBegin with the type of a pointer to the declared function. Every name
// therefore needs a global declaration in view, which is why GLEntries.h declares a few by hand
// before using the list. Members follow the order of the list, and a name entered twice would
// declare one member twice and fail to compile. Adding or removing a function also changes the
// size of SGLEntries, so the count of 426 in its static_assert has to change with it.
#define LUMRA_GL_ENTRIES(ENTRY) LUMRA_GL_LIST(LUMRA_GL_SKIP, ENTRY)
