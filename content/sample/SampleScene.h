#pragma once

#include <memory>

#include "host/Scene.h"

namespace content {

/// What `./run demo` shows. It writes all its own data.
std::unique_ptr<host::CScene> MakeSampleScene();

}  // namespace content
