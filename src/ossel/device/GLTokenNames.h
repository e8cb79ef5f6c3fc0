/*
 * Pairs GL token values with their spelling, so that the call log can print words instead of
 * numbers. GLLog.cpp ties a table to each argument position of a call, and sLogInteger searches
 * that table for the value. A value that the table lacks is printed as "Unknown". The order within
 * a table doesn't matter as long as its values differ.
 */
#pragma once

// The names under which the call log prints GL's tokens. Values overlap, so each argument has its table.

#include "ossel/device/GLEntries.h"

// The T macro fills both members from one token, so value and text can't drift apart.
struct SGLToken {
    GLenum value;
    const char* name;
};

// clang-format off
#define T(token) {token, #token}

inline constexpr SGLToken kComparisons[] = {
    T(GL_NEVER), T(GL_LESS), T(GL_EQUAL), T(GL_LEQUAL), T(GL_GREATER), T(GL_NOTEQUAL), T(GL_GEQUAL), T(GL_ALWAYS)};

inline constexpr SGLToken kPrimitives[] = {
    T(GL_POINTS), T(GL_LINES), T(GL_LINE_LOOP), T(GL_LINE_STRIP), T(GL_TRIANGLES), T(GL_TRIANGLE_STRIP),
    T(GL_TRIANGLE_FAN), T(GL_QUADS), T(GL_QUAD_STRIP), T(GL_POLYGON)};

// Here 0 reads GL_ZERO, while in kPrimitives it reads GL_POINTS. Unlike the table of the same name
// in GLState.cpp, this one is searched by value, not indexed.
inline constexpr SGLToken kBlendFactors[] = {
    T(GL_ZERO), T(GL_ONE), T(GL_SRC_COLOR), T(GL_ONE_MINUS_SRC_COLOR), T(GL_SRC_ALPHA), T(GL_ONE_MINUS_SRC_ALPHA),
    T(GL_DST_ALPHA), T(GL_ONE_MINUS_DST_ALPHA), T(GL_DST_COLOR), T(GL_ONE_MINUS_DST_COLOR),
    T(GL_SRC_ALPHA_SATURATE)};

// Serves the index type of glDrawElements as well as the component types of the array pointers.
inline constexpr SGLToken kDataTypes[] = {
    T(GL_BYTE), T(GL_UNSIGNED_BYTE), T(GL_SHORT), T(GL_UNSIGNED_SHORT), T(GL_INT), T(GL_UNSIGNED_INT),
    T(GL_FLOAT), T(GL_DOUBLE)};

inline constexpr SGLToken kAccumOperations[] = {T(GL_ACCUM), T(GL_LOAD), T(GL_RETURN), T(GL_MULT), T(GL_ADD)};

inline constexpr SGLToken kFaces[] = {T(GL_FRONT), T(GL_BACK), T(GL_FRONT_AND_BACK)};

inline constexpr SGLToken kClientArrays[] = {
    T(GL_VERTEX_ARRAY), T(GL_NORMAL_ARRAY), T(GL_COLOR_ARRAY), T(GL_TEXTURE_COORD_ARRAY),
    T(GL_VERTEX_ARRAY_RANGE_NV)};

inline constexpr SGLToken kMatrixModes[] = {T(GL_MODELVIEW), T(GL_PROJECTION), T(GL_TEXTURE)};

inline constexpr SGLToken kListModes[] = {T(GL_COMPILE), T(GL_COMPILE_AND_EXECUTE)};

// All three arguments of glStencilOp share this table.
inline constexpr SGLToken kStencilOperations[] = {T(GL_ZERO), T(GL_KEEP), T(GL_REPLACE), T(GL_INCR), T(GL_DECR)};

inline constexpr SGLToken kTextureUnits[] = {
    T(GL_TEXTURE0_ARB), T(GL_TEXTURE1_ARB), T(GL_TEXTURE2_ARB), T(GL_TEXTURE3_ARB)};

inline constexpr SGLToken kFenceConditions[] = {T(GL_ALL_COMPLETED_NV)};

inline constexpr SGLToken kCapabilities[] = {
    T(GL_POINT_SMOOTH), T(GL_LINE_SMOOTH), T(GL_LINE_STIPPLE), T(GL_POLYGON_STIPPLE), T(GL_CULL_FACE),
    T(GL_LIGHTING), T(GL_COLOR_MATERIAL), T(GL_FOG), T(GL_DEPTH_TEST), T(GL_STENCIL_TEST), T(GL_ALPHA_TEST),
    T(GL_DITHER), T(GL_BLEND), T(GL_INDEX_LOGIC_OP), T(GL_COLOR_LOGIC_OP), T(GL_SCISSOR_TEST), T(GL_TEXTURE_1D),
    T(GL_TEXTURE_2D), T(GL_CLIP_PLANE0), T(GL_CLIP_PLANE1), T(GL_CLIP_PLANE2), T(GL_CLIP_PLANE3),
    T(GL_CLIP_PLANE4), T(GL_CLIP_PLANE5), T(GL_LIGHT0), T(GL_LIGHT1), T(GL_LIGHT2), T(GL_LIGHT3), T(GL_LIGHT4),
    T(GL_LIGHT5), T(GL_LIGHT6), T(GL_LIGHT7), T(GL_POLYGON_OFFSET_FILL), T(GL_VERTEX_ARRAY), T(GL_NORMAL_ARRAY),
    T(GL_COLOR_ARRAY), T(GL_TEXTURE_COORD_ARRAY)};

#undef T
// clang-format on
