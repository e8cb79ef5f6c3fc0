#pragma once

// The console variables of the Direct3D renderer, in the order of registration.

#include "engine_link/VariableList.h"

#define LUMRA_D3D_VARIABLES(X)              \
    X(d3d_Log, "0", 0)                      \
    X(d3d_LightmapOnly, "0", 0)             \
    X(d3d_Round_Down, "0", CVF_HOST_10)     \
    X(d3d_Clear, "0", 0)                    \
    X(d3d_SquareTextures, "1", CVF_HOST_10) \
    X(d3d_MaxTextureSize, "0", CVF_HOST_20) \
    X(d3d_RB_Verts, "1024", CVF_HOST_20)    \
    X(d3d_RB_Tris, "2048", CVF_HOST_20)     \
    X(d3d_UseVSync, "0", 0)                 \
    X(d3d_NoHWfog, "0", 0)                  \
    X(d3d_MipProcedures, "0", 0)            \
    X(d3d_MipBump, "0", 0)                  \
    X(d3d_DecalOffset, "15", 0)             \
    X(d3d_DeviceIID, "HAL", CVF_HOST_20)    \
    X(d3d_3DFXAllowWindow, "1", 0)          \
    X(d3d_Certified, "1", 0)                \
    X(d3d_LowDetailWorld, "0", 0)           \
    X(d3d_LowDetailSkins, "0", 0)           \
    X(d3d_UseTriplebuffering, "0", 0)       \
    X(d3d_UseTrilinear, "0", 0)             \
    X(d3d_NoDeviceID, "0", 0)               \
    X(d3d_UseMipmapping, "1", 0)            \
    X(d3d_BumpMode, "2", 0)                 \
    X(d3d_BumpType, "0", CVF_HOST_20)       \
    X(d3d_PrebuildGeometry, "1", 0)

LUMRA_D3D_VARIABLES(LUMRA_DEFINE_VARIABLE)
