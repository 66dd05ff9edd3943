// The providers of the presentation layer that its headers declare, defined in one place: their recipes and
// the implementation headers they need are compiled once.

#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/item_write_queue.h"
#include "tovrik/presentation/facades/item_facade_provider.h"
#include "tovrik/presentation/facades/label_edit_facade_provider.h"
#include "tovrik/presentation/facades/member_edit_facade.h"
#include "tovrik/presentation/facades/member_edit_facade_provider.h"
#include "tovrik/presentation/dialogs/sheets/openers/item_sheet_openers.h"
#include "tovrik/presentation/printing/printing_exporting_style.h"
#include "tovrik/presentation/printing/printing_providers.h"
#include "tovrik/presentation/providers/count_range_sheet_state.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/providers/date_range_sheet_state.h"
#include "tovrik/presentation/providers/deployment_links_provider.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/providers/item_creation_validation.h"
#include "tovrik/presentation/providers/items_filter_draft_provider.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik/presentation/providers/member_action_sheet_state.h"
#include "tovrik/presentation/providers/option_sheet_states.h"
#include "tovrik/presentation/providers/scanning_mode_providers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/providers/selection_count_sheet_state.h"
#include "tovrik/presentation/providers/selection_date_sheet_state.h"
#include "tovrik/presentation/providers/selection_sheet_search_query.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik/presentation/providers/taken_restored_code.h"
#include "tovrik/presentation/providers/text_draft_notifier.h"
#include "tovrik/presentation/providers/theme_providers.h"

#include "scanner/camera_library.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/item_ids/item_ids_use_case_providers.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/printing/generate_and_save_print_pdf.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/core/deployment_links.h"
#include "tovrik/core/program_data_folder.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/drafts/label_draft.h"
#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/filters/date_filter_preset.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik/domain/states/feature_tour_state.h"
#include "tovrik/domain/value/enum_names.h"
#include "tovrik/domain/value/ordered_set.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/app_locale_utils.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/extensions/items_filter_active_count.h"
#include "tovrik/presentation/facades/item_facade.h"
#include "tovrik/presentation/facades/label_edit_facade.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/pdf/pdf_table_generator_impl.h"
#include "tovrik/presentation/printing/pdf_pages.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"
#include "tovrik_ui/texts/text_table.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"
#include "foundation/providers/family.h"
#include "foundation/stream.h"
#include "foundation/timers.h"

namespace tovrik {

// The data folder is looked up when the recipe runs, not while the program's globals are set up.
// The recipe names its return type because make_shared would yield a pointer to the Qt class,
// while readers expect the interface.
const foundation::Provider<std::shared_ptr<const scanner::CameraAccess>> cameraAccessProvider(
    "cameraAccessProvider",
    [](foundation::Ref &) -> std::shared_ptr<const scanner::CameraAccess> {
        return std::make_shared<const scanner::QtCameraAccess>(programDataFolder());
    },
    {.keepAlive = true});

// The pages come from a factory that takes nothing from other providers, so no change elsewhere
// makes this recipe run again.
const foundation::Provider<ItemValuePagesPtr> itemValuePagesProvider(
    "itemValuePagesProvider", [](foundation::Ref &) { return makeItemValuePages(); }, {.keepAlive = true});

// The value is the function's address and not its answer. Keeping the provider alive therefore
// does not fix one modal type; the type is worked out anew whenever a reader calls the function.
const foundation::Provider<tovrik_ui::ModalSheetTypeBuilder> adaptiveModalTypeProvider(
    "adaptiveModalTypeProvider",
    [](foundation::Ref &) -> tovrik_ui::ModalSheetTypeBuilder { return &ScreenSizeUtils::adaptiveModalType; },
    {.keepAlive = true});

// Each call of the decorator creates a new wrapper around the content it is given. The provider
// holds the function alone and owns no widget, so ownership of the wrapper passes to the caller.
const foundation::Provider<tovrik_ui::SheetContentDecorator> disableFocusPageWrapperProvider(
    "disableFocusPageWrapperProvider",
    [](foundation::Ref &) -> tovrik_ui::SheetContentDecorator {
        return [](QWidget *content) -> QWidget * { return new DisableFocusPageWrapper(content); };
    },
    {.keepAlive = true});

// Readers share one queue through the pointer, and keepAlive holds on to it, so a write that comes
// after a time without watchers still meets the queue that earlier writes used.
const foundation::Provider<std::shared_ptr<ItemWriteQueue>> itemWriteQueueProvider(
    "itemWriteQueueProvider", [](foundation::Ref &) { return std::make_shared<ItemWriteQueue>(); }, {.keepAlive = true});

// Watching the parts means that a change in one of them builds a new facade. Each watched provider
// is also named in the dependencies, so that a scope overriding one of them gets a facade built on
// its override. A part added to the recipe has to be added to that list too.
const foundation::Provider<std::shared_ptr<const ItemFacade>> itemFacadeProvider(
    "itemFacadeProvider",
    [](foundation::Ref &ref) {
        // The delete use case comes last here, after the two feedback facades, whereas the label
        // facade takes it before them.
        return std::make_shared<const ItemFacade>(ref.watch(createItemProvider), ref.watch(updateItemProvider),
                                                  ref.watch(setItemTagsProvider), ref.watch(audioFacadeProvider),
                                                  ref.watch(hapticsFacadeProvider), ref.watch(deleteItemProvider));
    },
    {.dependencies = {createItemProvider, updateItemProvider, setItemTagsProvider, audioFacadeProvider, hapticsFacadeProvider,
                      deleteItemProvider}});

const foundation::Provider<std::shared_ptr<const LabelEditFacade>> labelEditFacadeProvider(
    "labelEditFacadeProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const LabelEditFacade>(ref.watch(createLabelProvider), ref.watch(updateLabelProvider),
                                                       ref.watch(deleteLabelProvider), ref.watch(audioFacadeProvider),
                                                       ref.watch(hapticsFacadeProvider));
    },
    {.dependencies = {createLabelProvider, updateLabelProvider, deleteLabelProvider, audioFacadeProvider, hapticsFacadeProvider}});

// The facade is given removal and role changes, plus the sound and haptic feedback, but no use
// case for adding a member.
const foundation::Provider<std::shared_ptr<const MemberEditFacade>> memberEditFacadeProvider(
    "memberEditFacadeProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const MemberEditFacade>(ref.watch(removeMemberProvider), ref.watch(updateMemberRoleProvider),
                                                        ref.watch(audioFacadeProvider), ref.watch(hapticsFacadeProvider));
    },
    {.dependencies = {removeMemberProvider, updateMemberRoleProvider, audioFacadeProvider, hapticsFacadeProvider}});

const foundation::Provider<ItemSheetOpenersPtr> itemSheetOpenersProvider(
    "itemSheetOpenersProvider", [](foundation::Ref &) -> ItemSheetOpenersPtr { return makeItemSheetOpeners(); },
    {.keepAlive = true});

const foundation::NotifierProvider<PrintingExportingStyleNotifier> printingExportingStyleProvider(
    "printingExportingStyleProvider");

const foundation::Provider<GenerateAndSavePrintPdfPtr> generateAndSavePrintPdfProvider(
    "generateAndSavePrintPdfProvider",
    [](foundation::Ref &ref) -> GenerateAndSavePrintPdfPtr {
        // The generators are static, so they are made on the first run and shared by later ones,
        // even from another container. A rebuild replaces just the file saver and the logging
        // service. Sharing suits them because they take no arguments and are held as const.
        static const PdfLabelGeneratorPtr labels = std::make_shared<const PdfLabelGeneratorImpl>();
        static const PdfTableGeneratorPtr table = std::make_shared<const PdfTableGeneratorImpl>();
        return std::make_shared<const GenerateAndSavePrintPdf>(labels, table, ref.watch(pdfFileSaverProvider),
                                                               ref.watch(loggingServiceProvider));
    },
    {.dependencies = {pdfFileSaverProvider, loggingServiceProvider}});

// The string key picks the instance: sheets with different keys have separate ranges, and the same
// key leads back to the same state. The factory ignores the key, so instances start out alike. The
// other keyed sheet states below are created in the same way.
const foundation::NotifierFamilyProvider<CountRangeSheetState, QString> countRangeSheetStateProvider(
    "countRangeSheetStateProvider", [](const QString &) { return std::make_unique<CountRangeSheetState>(); }, {.keepAlive = true});

// Kept alive so that the offset outlasts the time in which no view is watching it.
const foundation::NotifierProvider<CreateItemsScrollOffset> createItemsScrollOffsetProvider("createItemsScrollOffsetProvider",
                                                                                                    {.keepAlive = true});

const foundation::NotifierFamilyProvider<DateRangeSheetState, QString> dateRangeSheetStateProvider(
    "dateRangeSheetStateProvider", [](const QString &) { return std::make_unique<DateRangeSheetState>(); }, {.keepAlive = true});

// The links are derived from the environment file alone, so they are built anew when that provider
// yields another value.
const foundation::Provider<DeploymentLinks> deploymentLinksProvider(
    "deploymentLinksProvider", [](foundation::Ref &ref) { return DeploymentLinks(ref.watch(envFileProvider)); },
    {.dependencies = {envFileProvider}});

// Kept alive because the tour's state has to outlast the views that show it. The demo flag below
// is derived from this state and has no storage of its own.
const foundation::NotifierProvider<FeatureTourController> featureTourControllerProvider(
    "featureTourControllerProvider", {.keepAlive = true, .dependencies = {localSettingsNProvider}});

const foundation::Provider<bool> isInDemoModeProvider(
    "isInDemoModeProvider",
    [](foundation::Ref &ref) {
        // Just the flag is selected, so changes to other fields of the tour's state do not disturb
        // those who watch the demo mode.
        return ref.watch(featureTourControllerProvider.select([](const FeatureTourState &s) { return s.isInDemoMode; }));
    },
    {.dependencies = {featureTourControllerProvider}});

const foundation::NotifierProvider<ShowcaseStepIndex> showcaseStepIndexProvider("showcaseStepIndexProvider", {.keepAlive = true});

// The index counts from 0 and the text from 1, so index 0 shows "1 / N" and index 2 shows "3 / N",
// N being showcaseStepCount. Nothing is clamped here: the index has to stay below the count, or
// the text would run past its own total.
const foundation::Provider<QString> showcaseStepDisplayProvider(
    "showcaseStepDisplayProvider",
    [](foundation::Ref &ref) { return QStringLiteral("%1 / %2").arg(ref.watch(showcaseStepIndexProvider) + 1).arg(showcaseStepCount); },
    {.dependencies = {showcaseStepIndexProvider}});

const foundation::NotifierProvider<FormState> formStateProvider("formStateProvider");

// Having the system locale behind a provider lets a container replace it, and the language
// detection below then works from the replacement. The recipe watches nothing, so the value is a
// snapshot of the moment it ran.
const foundation::Provider<QLocale> systemLocaleProvider("systemLocaleProvider",
                                                         [](foundation::Ref &) { return QLocale::system(); });

const foundation::Provider<AppLocale> currentLocaleProvider(
    "currentLocaleProvider",
    [](foundation::Ref &ref) {
        // A stored language wins if it matches one that the program supports. With nothing stored,
        // or with a code that has no match, the system locale decides. Selecting the locale field
        // keeps other settings from triggering this.
        const std::optional<QString> saved =
            ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.locale; }));
        // Read and not watched, so a later change of the system locale provider does not by itself
        // switch the language. It is still listed in the dependencies, which lets an override in a
        // scope take effect.
        const QLocale system = ref.read(systemLocaleProvider);
        // An exception while matching is handled like an unknown code: the empty handler lets
        // control reach the detection below, so a failed match still ends in a locale and the
        // texts can be built.
        try {
            if (saved)
                if (const auto match = AppLocaleUtils::instance().matchLanguageCode(*saved))
                    return *match;
        } catch (...) {
        }
        return detectSystemLocale(system);
    },
    {.dependencies = {localSettingsNProvider, systemLocaleProvider}});

// The table is built synchronously, so a watcher has the new texts as soon as the locale changes
// and needs no loading state.
const foundation::Provider<TranslationsPtr> translationsProvider(
    "translationsProvider", [](foundation::Ref &ref) { return ref.watch(currentLocaleProvider).buildSync(); },
    {.dependencies = {currentLocaleProvider}});

// Built from the language code alone, so Qt fills in its default territory for that language.
// Formatting done with this locale follows the language chosen in the program and not the region
// set on the system.
const foundation::Provider<QLocale> uiLocaleProvider(
    "uiLocaleProvider", [](foundation::Ref &ref) { return QLocale(ref.watch(currentLocaleProvider).languageCode()); },
    {.dependencies = {currentLocaleProvider}});

// The notifier's class does the reading, so this list has to be kept in step with it by hand: a
// provider that ItemCreationStateNotifier starts to use belongs here too.
const foundation::NotifierProvider<ItemCreationStateNotifier> itemCreationStateProvider(
    "itemCreationStateProvider", {.dependencies = {localSettingsNProvider, timersProvider, keyedDebouncerProvider, saveItemCreationStateProvider, loggingServiceProvider,
                       generateUniqueItemIdsFromNameProvider, watchItemWithLabelsProvider, watchLabelsCallProvider}});

const foundation::NotifierProvider<TakenRestoredCodeNotifier> takenRestoredCodeProvider("takenRestoredCodeProvider", {.keepAlive = true});

// Brings the draft, its validation, the texts and the restored-code state together into the data
// for the screen. The texts are watched as well, so a language switch rebuilds the result. The
// table's pointer is dereferenced unchecked, which requires translationsProvider to deliver a
// table.
const foundation::Provider<ItemCreationUIStateData> itemCreationUIStateProvider(
    "itemCreationUIStateProvider",
    [](foundation::Ref &ref) {
        return itemCreationUIState(ref.watch(itemCreationStateProvider), ref.watch(itemCreationValidationProvider),
                                   *ref.watch(translationsProvider), ref.watch(takenRestoredCodeProvider));
    },
    {.dependencies = {itemCreationStateProvider, itemCreationValidationProvider, translationsProvider, takenRestoredCodeProvider}});

// Validation depends on the draft and feeds the UI state above, so changes flow one way: draft,
// validation, screen. The draft must not come to depend on this provider, as that would close a
// circle.
const foundation::NotifierProvider<ItemCreationValidation> itemCreationValidationProvider(
    "itemCreationValidationProvider",
    {.dependencies = {itemCreationStateProvider, hasValidOrganizationProvider, watchItemsWithLabelsProvider, duplicateItemIdsProvider,
                      clockProvider}});

const foundation::NotifierProvider<ItemsFilterDraftNotifier> itemsFilterDraftProvider("itemsFilterDraftProvider",
                                                                                              {.keepAlive = true});

// Two filters of the same type live side by side. This one is tied to the local settings and to a
// use case for updating it, while the selection filter below has just the debouncer and is kept
// alive instead.
const foundation::NotifierProvider<ItemsFilterNotifier> itemsFilterProvider(
    "itemsFilterProvider", {.dependencies = {localSettingsNProvider, updateItemsFilterProvider, keyedDebouncerProvider}});

const foundation::NotifierProvider<ItemsFilterSelectionNotifier> itemsFilterSelectionProvider(
    "itemsFilterSelectionProvider", {.keepAlive = true, .dependencies = {keyedDebouncerProvider}});

// The count is computed inside the selector, so an edit that leaves the number of active filters
// as it was, such as swapping one value for another, does not notify the watchers.
const foundation::Provider<int> activeFilterCountProvider(
    "activeFilterCountProvider",
    [](foundation::Ref &ref) { return ref.watch(itemsFilterProvider.select([](const ItemsFilter &f) { return activeCount(f); })); },
    {.dependencies = {itemsFilterProvider}});

const foundation::Provider<int> activeFilterSelectionCountProvider(
    "activeFilterSelectionCountProvider",
    [](foundation::Ref &ref) {
        // The same count over the selection filter; the two providers are not interchangeable,
        // because each follows its own filter state.
        return ref.watch(itemsFilterSelectionProvider.select([](const ItemsFilter &f) { return activeCount(f); }));
    },
    {.dependencies = {itemsFilterSelectionProvider}});

const foundation::Provider<foundation::AsyncValue<ItemIdsReading>> filteredItemIdsProvider(
    "filteredItemIdsProvider",
    [](foundation::Ref &ref) {
        // A chain of two watches: a new filter selects another member of the ids family, and its
        // reading becomes the value here. Loading and error states pass through unchanged inside
        // the AsyncValue, so watchers have to handle them.
        const ItemsFilter filter = ref.watch(itemsFilterProvider);
        return ref.watch(watchItemIdsCallProvider(std::optional<ItemsFilter>(filter)));
    },
    // The ids family too: the feature tour's scope overrides it with the demo data.
    {.dependencies = {itemsFilterProvider, watchItemsWithLabelsProvider, watchItemIdsCallProvider}});

const foundation::Provider<bool> showDashboardProvider(
    "showDashboardProvider",
    [](foundation::Ref &ref) {
        // The dashboard shows when no filter is active and nothing is searched for. A missing
        // query counts as an empty one, so both give true at a count of 0, while the query "box"
        // gives false at the same count.
        return ref.watch(itemsFilterProvider.select([](const ItemsFilter &f) {
            return activeCount(f) == 0 && f.searchQuery.value_or(QString()).isEmpty();
        }));
    },
    {.dependencies = {itemsFilterProvider}});

// Kept alive so that an unfinished draft is not lost when the view that edits it goes away.
const foundation::NotifierProvider<LabelDraftNotifier> labelDraftProvider("labelDraftProvider", {.keepAlive = true});

const foundation::NotifierProvider<SelectedLabelTypeNotifier> selectedLabelTypeProvider("selectedLabelTypeProvider");

// The role, member-action and language sheets each have a family of their own, so the same key
// used in two of them does not make them share state.
const foundation::NotifierFamilyProvider<SelectionRoleSheetState, QString> selectionRoleSheetStateProvider(
    "selectionRoleSheetStateProvider", [](const QString &) { return std::make_unique<SelectionRoleSheetState>(); }, {.keepAlive = true});

const foundation::NotifierFamilyProvider<MemberActionSheetState, QString> memberActionSheetStateProvider(
    "memberActionSheetStateProvider", [](const QString &) { return std::make_unique<MemberActionSheetState>(); }, {.keepAlive = true});

const foundation::NotifierFamilyProvider<SelectionLanguageSheetState, QString> selectionLanguageSheetStateProvider(
    "selectionLanguageSheetStateProvider", [](const QString &) { return std::make_unique<SelectionLanguageSheetState>(); },
    {.keepAlive = true});

const foundation::NotifierProvider<ScanningModeNotifier> scanningModeProvider("scanningModeProvider");

const foundation::NotifierProvider<VerificationSelectionModeNotifier> verificationSelectionModeProvider(
    "verificationSelectionModeProvider");

const foundation::NotifierProvider<SelectedItem> selectedItemProvider("selectedItemProvider");

const foundation::NotifierFamilyProvider<SelectionCountSheetState, QString> selectionCountSheetStateProvider(
    "selectionCountSheetStateProvider", [](const QString &) { return std::make_unique<SelectionCountSheetState>(); }, {.keepAlive = true});

// Among the keyed sheet states this is the one with a dependency: it names the clock, so a scope
// with another clock gets date states of its own.
const foundation::NotifierFamilyProvider<SelectionDateSheetState, QString> selectionDateSheetStateProvider(
    "selectionDateSheetStateProvider", [](const QString &) { return std::make_unique<SelectionDateSheetState>(); },
    {.keepAlive = true, .dependencies = {clockProvider}});

// Not marked keepAlive, unlike the selection state below. Under one key the search text may
// therefore be dropped while the selection is still held, and code should not expect both to last
// equally long.
const foundation::NotifierFamilyProvider<SelectionSheetSearchQuery, QString> selectionSheetSearchQueryProvider(
    "selectionSheetSearchQueryProvider", [](const QString &) { return std::make_unique<SelectionSheetSearchQuery>(); });

const foundation::NotifierFamilyProvider<SelectionSheetState, QString> selectionSheetStateProvider(
    "selectionSheetStateProvider", [](const QString &) { return std::make_unique<SelectionSheetState>(); }, {.keepAlive = true});

const foundation::NotifierProvider<TextDraftNotifier> textDraftProvider("textDraftProvider");

// Nothing is watched here, so the answer is the one given when the recipe ran and does not follow
// a later change on the platform by itself.
const foundation::Provider<bool> platformIsDarkProvider("platformIsDarkProvider",
                                                        [](foundation::Ref &) { return platformIsDark(); });

const foundation::Provider<const tovrik_ui::CustomColorScheme *> themeColorSchemeProvider(
    "themeColorSchemeProvider",
    [](foundation::Ref &ref) {
        // Selecting the mode alone keeps changes to other settings, such as the language, from
        // resolving the scheme again.
        const AppThemeMode mode = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.themeMode; }));
        // The mode is tested first, so the platform is not asked when light or dark was chosen:
        // light passes false even on a dark platform, and system passes true there. The result is
        // an address that the provider does not own, so the schemes from colorSchemeFor() must
        // outlive its watchers.
        return &colorSchemeFor(mode, mode == AppThemeMode::system && ref.read(platformIsDarkProvider));
    },
    {.dependencies = {localSettingsNProvider, platformIsDarkProvider}});

// Gives the stored choice itself, with system left unresolved, for those who need to know what was
// chosen and not which scheme came of it.
const foundation::Provider<AppThemeMode> uiThemeModeProvider(
    "uiThemeModeProvider",
    [](foundation::Ref &ref) { return ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.themeMode; })); },
    {.dependencies = {localSettingsNProvider}});

} // namespace tovrik
