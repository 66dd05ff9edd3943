/*
 * Declares the providers through which the rest of the program obtains the settings use cases,
 * each as a shared pointer to a const object. The use cases are only forward-declared, so
 * including this header doesn't pull in theirs.
 */
#pragma once

#include "tovrik/infrastructure/local_storage/app_theme_mode.h"

#include "foundation/providers/family.h"
#include "foundation/unit.h"

#include <memory>

namespace tovrik {

// A shared_ptr can name an incomplete type, so these declarations are enough here. Code that calls
// a use case must also include that class's own header.
class ChangeLocale;
class ClearScannedItemsState;
class ClearVerificationState;
class SaveItemCreationState;
class SetSeenOnboarding;
class UpdateItemsFilter;
class UpdateScannedItemsState;
class UpdateShowSharedInstanceTypeView;
class UpdateShowUniqueInstanceTypeView;
class UpdateThemeMode;
class UpdateVerificationState;

// Without extern these lines would be definitions, and a const object at namespace scope would be
// separate in each source file.
extern const foundation::Provider<std::shared_ptr<const UpdateItemsFilter>> updateItemsFilterProvider;
extern const foundation::Provider<std::shared_ptr<const SaveItemCreationState>> saveItemCreationStateProvider;
extern const foundation::Provider<std::shared_ptr<const UpdateScannedItemsState>> updateScannedItemsStateProvider;
extern const foundation::Provider<std::shared_ptr<const UpdateVerificationState>> updateVerificationStateProvider;
extern const foundation::Provider<std::shared_ptr<const ClearScannedItemsState>> clearScannedItemsStateProvider;
extern const foundation::Provider<std::shared_ptr<const ClearVerificationState>> clearVerificationStateProvider;
extern const foundation::Provider<std::shared_ptr<const SetSeenOnboarding>> setSeenOnboardingProvider;
extern const foundation::Provider<std::shared_ptr<const UpdateThemeMode>> updateThemeModeProvider;
extern const foundation::Provider<std::shared_ptr<const UpdateShowSharedInstanceTypeView>> updateShowSharedInstanceTypeViewProvider;
extern const foundation::Provider<std::shared_ptr<const UpdateShowUniqueInstanceTypeView>> updateShowUniqueInstanceTypeViewProvider;
extern const foundation::Provider<std::shared_ptr<const ChangeLocale>> changeLocaleProvider;

} // namespace tovrik
