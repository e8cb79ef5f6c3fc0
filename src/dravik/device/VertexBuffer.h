#pragma once

#include "dravik/device/Direct3D.h"

class CRender3DD3D;

/// A small buffer of lit vertices. Nothing draws from it; a driver that cannot make one is passed over.
struct SVertexBuffer {
    IDirect3DVertexBuffer7* VertexBuffer7 = nullptr;

    /// A failure is reported and releases the device.
    bool Init(CRender3DD3D& renderer);
    void Exit();
};
