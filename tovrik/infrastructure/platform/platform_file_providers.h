/*
 * Declares the providers through which the rest of the program reaches the save-file and share
 * facilities. Each is a placeholder whose factory throws until an override supplies a real one.
 */
#pragma once

#include "foundation/providers/providers.h"
#include "tovrik/core/unimplemented_error.h"
#include "tovrik/infrastructure/platform/save_file_facility.h"
#include "tovrik/infrastructure/platform/share_facility.h"

namespace tovrik {

// The platform's save-file and share facilities, reached through the engine's channels; start-up
// overrides both.
inline const foundation::Provider<SaveFileFacilityPtr> saveFileFacilityProvider(
    "saveFileFacilityProvider",
    [](foundation::Ref &) -> SaveFileFacilityPtr {
        // Reading the provider without an override fails here with a clear message, instead of
        // handing out a null pointer that would fail later at its first use.
        throw UnimplementedError(QStringLiteral("The platform save-file facility must be overridden in main()"));
    },
    {.keepAlive = true});
inline const foundation::Provider<ShareFacilityPtr> shareFacilityProvider(
    "shareFacilityProvider",
    [](foundation::Ref &) -> ShareFacilityPtr {
        throw UnimplementedError(QStringLiteral("The platform share facility must be overridden in main()"));
    },
    {.keepAlive = true});

} // namespace tovrik
