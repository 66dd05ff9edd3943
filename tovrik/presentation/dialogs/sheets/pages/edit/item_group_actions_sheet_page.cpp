/*
 * Builds the sheet page that offers actions for several items at once. Body and header each watch
 * the list of items with the given ids, so a new delivery rebuilds the buttons around the current
 * items and the subtitle around their names. The body shows a note after logging an error, a
 * spinner while nothing has arrived, and otherwise the buttons. These call an ItemGroupActions
 * made for that delivery, which does the work and runs `onFinished` after a label change or a
 * delete.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"

#include "foundation/logging/log_error.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

using ItemsValue = foundation::AsyncValue<QList<Item>>;

// The listed items: the default filter narrowed to the ids (last changed first).
auto itemsOf(const QStringList &ids)
{
    // Body and header both come through here, so they ask for the same items; a filter changed in
    // only one place would let the names and the actions drift apart.
    ItemsFilter filter;
    filter.ids = ids;
    return watchItemsCallProvider(std::optional<ItemsFilter>(filter));
}

// One button of the top row. `index` is its place in the entry sequence: a larger one gets its
// delay from a later step. The square is made with an invalid QColor because its background comes
// from `color`, a member of the scheme, on the next line.
QWidget *quickAction(const UiText &caption, CColoredIconButton::SchemeColor color, IconData icon, std::function<void()> action, int index,
                     const char *name)
{
    auto *square = new CColoredIconButton(CColoredButtonType::big, QColor(), icon);
    square->setBackgroundFromScheme(std::move(color));
    auto *button = new CColoredIconButtonWithDescription(square, caption, std::move(action));
    button->setObjectName(QLatin1String(name));
    button->setEntry(CEntryType::fadeScale, CAnimationConfig::calculateStaggerDelay(index));
    return button;
}

// The body while the items are not there: `content` (a spinner or a note) in the middle of a box.
QWidget *placeholder(QWidget *content)
{
    QWidget *box = Row{centred(content)}.widget();
    box->setMinimumHeight(120);
    return box;
}

// Lays out the row of quick actions and the print tile below it. Each callback captures its own
// copy of `actions`, as the caller passes a temporary that is gone once the widgets are returned.
QList<QWidget *> actionsOf(const ItemGroupActions &actions)
{
    QWidget *quick =
        Row{grow(quickAction(localised([](const Translations &t) { return LabelTypeTranslations::labelTypeSingular(t, LabelType::location); }),
                             &CustomColorScheme::orange, CIcons::mapPin, [actions] { actions.selectLabels(LabelType::location); }, 0, "location")),
            grow(quickAction(localised([](const Translations &t) { return LabelTypeTranslations::labelTypeSingular(t, LabelType::type); }),
                             &CustomColorScheme::green, screen_icons::stack, [actions] { actions.selectLabels(LabelType::type); }, 1, "type")),
            grow(quickAction(localised([](const Translations &t) { return t.tags(2); }), &CustomColorScheme::violet, CIcons::tag,
                             [actions] { actions.selectLabels(LabelType::tag); }, 2, "tags")),
            grow(quickAction(localised(&Translations::delete_), &CustomColorScheme::red, screen_icons::trash, [actions] { actions.deleteAll(); }, 3,
                             "delete"))}
            .spacing(6)
            .widget();
    quick->setObjectName(QStringLiteral("groupQuickActions"));

    auto *print = new COptionTile(localised(&Translations::printItems),
                                  {.titleStyle = COptionTitleStyleType::bold,
                                   .leading = new IconGlyph(screen_icons::printer, 24, [](const CustomColorScheme &s) { return s.textPrimary; }),
                                   .onTap = [actions] { actions.print(); }});
    print->setObjectName(QStringLiteral("printItems"));
    auto *surface = new CSurface(CSurfaceType::elevated, print);
    // Index 4 continues the sequence of the row above, which uses 0 to 3, so the print tile enters
    // as the last step. A button added to the row needs this number raised.
    return {quick, new CEntryWrapper(surface, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(4))};
}

} // namespace

ItemGroupActionsSheetPage::ItemGroupActionsSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                     QStringList itemIds, std::function<void()> onFinished, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_itemIds(std::move(itemIds)), m_onFinished(std::move(onFinished))
{
}

PagedSheetPage ItemGroupActionsSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = K::navBarHeight2XLarge;
    // The bar does not watch the items, so cancelling is possible while they load and after an
    // error.
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::cancel), close);
        cancel->setObjectName(QStringLiteral("cancelGroupActions"));
        return cancel;
    };
    // The body builder runs after this method has returned, so it holds the scheme's address and
    // not `this`. The scheme must therefore live as long as the content does.
    const CustomColorScheme *scheme = &colorScheme();
    return EasySliverSheetPage(
        [ids = m_itemIds, onClose = onClose(), onFinished = m_onFinished, scheme](ViewRef &ref) -> QList<QWidget *> {
            const ItemsValue value = ref.watch(itemsOf(ids));
            // Tested before the value, so an error wins even if an earlier list is still held. The
            // log entry is written on each run of the builder that finds an error.
            if (value.hasError()) {
                const AppTheme *theme = AppTheme::find(ref.view());
                // Without a theme there are no texts to resolve the message with; the error is
                // then logged with an empty message.
                ref.read(loggingServiceProvider)
                    ->handle(foundation::LogError(value.error()), value.failure().stackTrace,
                             theme ? localised(&Translations::failedToLoadItems).resolve(theme->texts()) : QString());
                return {placeholder(TextSpanView::plain(localised(&Translations::errorLoadingData),
                                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }))};
            }
            if (!value.hasValue())
                return {placeholder(new CLoadingIndicator(CLoadingIndicatorSize::medium))};
            // An empty list also counts as a value and still shows the buttons; selectLabels and
            // deleteAll return at once for it. The scheme and callbacks are the same on each run,
            // only the items differ.
            return actionsOf(ItemGroupActions(ref.view(), *value.valueOrNull(), onClose, onFinished, *scheme));
        },
        [header = header(), ids = m_itemIds](ViewRef &ref) {
            // The header watches for itself, since it is built apart from the body. With no value,
            // while loading for example, value_or gives an empty list.
            const ItemsValue value = ref.watch(itemsOf(ids));
            QStringList names;
            for (const Item &item : value.valueOrNull().value_or(QList<Item>()))
                names.append(item.name);
            // No names means no subtitle, so the header shows the title alone until items arrive
            // or when none are left. The lambda turns the number of names left out into its text.
            QWidget *subtitle = names.isEmpty() ? nullptr : buildNamesListSubtitle(localised(&Translations::actionsForNamesAtOnce),
                                                                            [](int more) { return localised([more](const Translations &t) { return t.andNMoreItems(more); }); },
                                                                            localised(&Translations::andConnector), names);
            return header.build(localised(&Translations::groupActions), {}, subtitle);
        },
        options);
}

} // namespace tovrik
