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

inline const auto updateItemsFilterProvider = detail::settingsUseCaseProvider<UpdateItemsFilter>("updateItemsFilterProvider");
inline const auto saveItemCreationStateProvider =
    detail::settingsUseCaseProvider<SaveItemCreationState>("saveItemCreationStateProvider");
inline const auto updateScannedItemsStateProvider =
    detail::settingsUseCaseProvider<UpdateScannedItemsState>("updateScannedItemsStateProvider");
inline const auto updateVerificationStateProvider =
    detail::settingsUseCaseProvider<UpdateVerificationState>("updateVerificationStateProvider");
inline const auto clearScannedItemsStateProvider =
    detail::settingsUseCaseProvider<ClearScannedItemsState>("clearScannedItemsStateProvider");
inline const auto clearVerificationStateProvider =
    detail::settingsUseCaseProvider<ClearVerificationState>("clearVerificationStateProvider");
inline const auto setSeenOnboardingProvider = detail::settingsUseCaseProvider<SetSeenOnboarding>("setSeenOnboardingProvider");
inline const auto updateThemeModeProvider = detail::settingsUseCaseProvider<UpdateThemeMode>("updateThemeModeProvider");
inline const auto updateShowSharedInstanceTypeViewProvider =
    detail::settingsUseCaseProvider<UpdateShowSharedInstanceTypeView>("updateShowSharedInstanceTypeViewProvider");
inline const auto updateShowUniqueInstanceTypeViewProvider =
    detail::settingsUseCaseProvider<UpdateShowUniqueInstanceTypeView>("updateShowUniqueInstanceTypeViewProvider");
inline const auto changeLocaleProvider = detail::settingsUseCaseProvider<ChangeLocale>("changeLocaleProvider");

// Stores the theme mode when first watched (or read); its value is the store's completion.
inline const foundation::FutureFamilyProvider<foundation::Unit, AppThemeMode> updateThemeModeCallProvider(
    "updateThemeModeCallProvider",
    [](foundation::Ref &ref, const AppThemeMode &mode) {
        return ref.watch(updateThemeModeProvider)->call(mode).then([] { return foundation::unit; });
    },
    {.dependencies = {updateThemeModeProvider}});

} // namespace tovrik
