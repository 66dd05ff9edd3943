#pragma once

#include "foundation/providers/providers.h"
#include "foundation/unit.h"
#include "tovrik/application/use_cases/settings/change_locale.h"
#include "tovrik/application/use_cases/settings/clear_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/clear_verification_state.h"
#include "tovrik/application/use_cases/settings/save_item_creation_state.h"
#include "tovrik/application/use_cases/settings/set_seen_onboarding.h"
#include "tovrik/application/use_cases/settings/update_items_filter.h"
#include "tovrik/application/use_cases/settings/update_scanned_items_state.h"
#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"
#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/application/use_cases/settings/update_verification_state.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"

namespace tovrik {

namespace detail {

// A provider of one settings use case made over the settings repository; released when unwatched.
template <typename UseCase>
foundation::Provider<std::shared_ptr<const UseCase>> settingsUseCaseProvider(const char *name)
{
    return foundation::Provider<std::shared_ptr<const UseCase>>(
        QString::fromLatin1(name),
        [](foundation::Ref &ref) {
            return std::make_shared<const UseCase>(ref.watch(localSettingsRepositoryProvider));
        },
        {.dependencies = {localSettingsRepositoryProvider}});
}

} // namespace detail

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

// Stores the theme mode when first watched (or read); its value is the store's completion.
extern const foundation::FutureFamilyProvider<foundation::Unit, AppThemeMode> updateThemeModeCallProvider;

} // namespace tovrik
