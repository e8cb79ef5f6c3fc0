#pragma once

// The platform's DirectDraw 7 and Direct3D 7 headers, in the order that they need.

#define DIRECTDRAW_VERSION 0x0700
#define DIRECT3D_VERSION 0x0700
// clang-format off
#include <windows.h>
#include <ddraw.h>
#include <d3d.h>
// clang-format on

/// A cleared DirectDraw record that states its own size, as every call demands.
template <class T>
T SizedRecord() {
    T record = {};
    record.dwSize = sizeof record;
    return record;
}
