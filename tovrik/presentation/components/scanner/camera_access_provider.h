#pragma once

#include "foundation/providers/providers.h"
#include "scanner/camera_library.h"
#include "tovrik/core/program_data_folder.h"

#include <memory>

namespace tovrik {

// The device's cameras: the Qt Multimedia camera library in the program's data folder (none
// without it, as in tests). Tests put a fake camera here.
inline const foundation::Provider<std::shared_ptr<const scanner::CameraAccess>> cameraAccessProvider(
    "cameraAccessProvider",
    [](foundation::Ref &) -> std::shared_ptr<const scanner::CameraAccess> {
        return std::make_shared<const scanner::QtCameraAccess>(programDataFolder());
    },
    {.keepAlive = true});

} // namespace tovrik
