/*
 * Builds the theme page as a column of tiles, one for each entry of a static table. The content
 * builder watches the stored theme mode and marks the tile that matches it, so the page itself
 * keeps no selection. A tap runs the use case that stores the mode and then the page's callback.
 * The builders hold copies of the callback and the header, so they do not need the page object
 * once build() has returned.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/theme_selection_sheet_page.h"

#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/settings/theme_option_tile.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The texts are kept as member function pointers and resolved by localised() while the tiles are
// built, so the static table holds no text of a particular language.
struct ThemeChoice {
    AppThemeMode mode;
    QString (Translations::*title)() const;
    QString (Translations::*description)() const;
    IconData icon;
};

// The tiles appear in this order. A mode without an entry here gets no tile, and while such a mode
// is stored no tile is marked.
const ThemeChoice themeChoices[] = {
    {AppThemeMode::system, &Translations::themeSystem, &Translations::themeSystemDescription, screen_icons::circleHalf}, // "circle-half"
    {AppThemeMode::light, &Translations::themeLight, &Translations::themeLightDescription, screen_icons::sun},    // "sun"
    {AppThemeMode::dark, &Translations::themeDark, &Translations::themeDarkDescription, screen_icons::moon},       // "moon"
};

} // namespace

ThemeSelectionSheetPage::ThemeSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                 std::function<void()> onSelected, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onSelected(std::move(onSelected))
{
}

PagedSheetPage ThemeSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    options.enableDrag = false;
    return EasySliverSheetPage(
        [onSelected = m_onSelected](ViewRef &ref) {
            // The selector narrows the watch to one field of the local settings, the theme mode.
            const AppThemeMode stored = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.themeMode; }));
            QWidget *view = ref.view();
            QList<LayoutItem> tiles;
            for (const ThemeChoice &choice : themeChoices) {
                auto *tile = new ThemeOptionTile(localised(choice.title), localised(choice.description), choice.icon, choice.mode == stored,
                                                 [view, mode = choice.mode, onSelected] {
                                                     // Stored in the background; the sheet closes at once.
                                                     ProviderScope::of(view).read(updateThemeModeProvider)->call(mode);
                                                     // This runs after the store call because the
                                                     // container is looked up through `view`, which sits
                                                     // in the sheet that the callback closes. An empty
                                                     // callback is skipped, as calling an empty
                                                     // std::function throws.
                                                     if (onSelected)
                                                         onSelected();
                                                 });
                tile->setObjectName(enumName(choice.mode));
                tiles << tile;
            }
            QWidget *column = Column(tiles).spacing(Spacing::small).widget();
            column->setObjectName(QStringLiteral("themeChoices"));
            return QList<QWidget *>{column};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::theme)); }, options);
}

} // namespace tovrik
