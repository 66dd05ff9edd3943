/*
 * Builds the sheet page that lets the user choose the application's language or follow the
 * system's. A tap only writes the pick to the page's provider, and the list watches that provider
 * to move the check mark. The confirm button reads the pick when pressed, passes it to the
 * change-locale use case and closes the sheet from the result callback. Nothing is stored before
 * that press.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/language_selection_sheet_page.h"

#include "tovrik/application/use_cases/settings/change_locale.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/dialogs/sheets/components/language_flag.h"
#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/option_sheet_states.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"

#include "foundation/unit.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The list, the confirm button and the initial write all go through this, so they meet at the same
// provider entry, keyed by the page id.
const auto languageProvider = [] { return selectionLanguageSheetStateProvider(QString::fromLatin1(LanguageSelectionSheetPage::pageId)); };

UiText languageName(const QString &code)
{
    if (code == QLatin1String("en"))
        return localised(&Translations::languageEnglish);
    if (code == QLatin1String("cs"))
        return localised(&Translations::languageCzech);
    // A code without a translated name is shown as it is: "de" gives "de".
    return code;
}

// No value and the text "system" mean the same here. The empty case is tested first, because the
// second test dereferences the optional.
bool followsSystem(const std::optional<QString> &picked) { return !picked || *picked == QLatin1String("system"); }

} // namespace

PagedSheetPage LanguageSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    // Read once while the page is built, so a later change of the stored locale does not overwrite
    // a pick in progress.
    const std::optional<QString> stored = container.read(localSettingsNProvider).locale;
    const InitialWrite initial([stored](foundation::ProviderContainer &c) { c.notifier(languageProvider()).setState(stored); });

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    // The builder runs after build() has returned, when the page object may be gone, so it takes
    // its own copy of the close callback instead of using the page.
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &ref) -> QWidget * {
        // Created without a callback, since the press handler below needs the finished button,
        // both to find the container and to run the task.
        auto *confirm = new SheetConfirmButton(localised(&Translations::confirm), {});
        CButton *button = confirm->button();
        button->setOnPressed([button, close] {
            foundation::ProviderContainer &c = ProviderScope::of(button);
            // The pick is taken at the moment of the press, so this bar needs no watch on the
            // provider and is not built again for each tap.
            const std::optional<QString> picked = c.read(languageProvider());
            const auto changeLocale = c.read(changeLocaleProvider);
            run(button,
                foundation::Task<foundation::Unit>([changeLocale, picked] {
                    // "cs" is passed on as "cs", while "system" or no pick is passed as no value.
                    // The result is turned into a Unit because that is what the task promises its
                    // callback.
                    return changeLocale->call(followsSystem(picked) ? std::nullopt : picked).then([] { return foundation::Unit{}; });
                }),
                [close](const foundation::Unit &) {
                    if (close)
                        close();
                });
        });
        Q_UNUSED(ref);
        return confirm;
    };
    return EasySliverSheetPage(
        [initial](ViewRef &ref) {
            // The write is scheduled, not made on the spot, so the watch below may first give the
            // value from before it; the list is built again once the stored language arrives.
            initial.schedule(ref);
            const std::optional<QString> picked = ref.watch(languageProvider());
            const QString systemCode = detectSystemLocale(ref.read(systemLocaleProvider)).languageCode();
            QWidget *view = ref.view();
            const auto pick = [view](std::optional<QString> code) {
                // The container is looked up from the view at the tap, so a choice holds only the
                // view and its code.
                return [view, code] { ProviderScope::of(view).notifier(languageProvider()).setState(code); };
            };
            const UiText systemName = languageName(systemCode);
            // The title is put together when it is resolved, with one text table for both parts,
            // so the entry and the language name in brackets appear in the same language.
            QList<OptionSurface> choices{{
                .title = UiText(UiText::Read([systemName](const TextTable &t) {
                    return UiText(localised(&Translations::systemDefault)).resolve(t) + QStringLiteral(" (") + systemName.resolve(t) + QLatin1Char(')');
                })),
                .selected = followsSystem(picked),
                .checkWhenSelected = true,
                .onTap = pick(std::nullopt),
                .objectName = QStringLiteral("system"),
                .leading = [] { return new LanguageFlag(QStringLiteral("system")); },
            }};
            for (const AppLocale &locale : AppLocale::values()) {
                // followsSystem is tested before *picked is read, which keeps an empty pick from
                // being dereferenced. With "cs" picked only the Czech choice is marked; with no
                // pick only the system entry is.
                const QString code = locale.languageCode();
                choices.append({.title = languageName(code),
                                .selected = !followsSystem(picked) && *picked == code,
                                .checkWhenSelected = true,
                                .onTap = pick(code),
                                .objectName = code,
                                .leading = [code] { return new LanguageFlag(code); }});
            }
            auto *list = new OptionSurfaceList(choices);
            list->setObjectName(QStringLiteral("languageChoices"));
            return QList<QWidget *>{list};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::selectLanguage)); }, options);
}

} // namespace tovrik
