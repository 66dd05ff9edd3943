#pragma once

#include "foundation/providers/provider.h"

#include <memory>

namespace scanner {
class CameraAccess;
} // namespace scanner

namespace tovrik {

// The device's cameras: the Qt Multimedia camera library in the program's data folder (none
// without it, as in tests). Tests put a fake camera here.
extern const foundation::Provider<std::shared_ptr<const scanner::CameraAccess>> cameraAccessProvider;

} // namespace tovrik
