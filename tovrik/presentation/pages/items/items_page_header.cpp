/*
 * Builds the two changing parts of the mobile header. The indicator is a view that rebuilds
 * whenever the active filter count changes and compares the new count with the one it showed
 * before. The menu ties its entries to the shared page actions through a context pointer that is
 * filled in after the menu exists.
 */
#include "tovrik/presentation/pages/items/items_page_header.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/items_page_actions.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QPointer>
#include <memory>

namespace tovrik::items_page {

using namespace tovrik_ui;

namespace {

constexpr int indicatorChangeMs = 150;

} // namespace

QWidget *filterIndicator()
{
    // The count the indicator showed last: a change animates, the first build does not.
    auto shown = std::make_shared<std::optional<int>>();
    auto *view = new ConsumerView([shown](ViewRef &ref) -> QWidget * {
        const int count = ref.watch(activeFilterCountProvider);
        // On the first build nothing is stored yet, so this is false and the indicator appears
        // without animation. If the count then goes from 0 to 2, the stored 0 differs and the new
        // chip animates in; a rebuild that finds 2 again returns the plain chip.
        const bool changed = shown->has_value() && **shown != count;
        *shown = count;
        QWidget *indicator;
        if (count < 1) {
            indicator = new IconGlyph(screen_icons::funnel, 24, [](const CustomColorScheme &s) { return s.textPrimary; });
            indicator->setObjectName(QStringLiteral("filterIcon"));
        } else {
            indicator = new CChip(CChipType::big, QString::number(count), screen_icons::funnel);
            indicator->setObjectName(QStringLiteral("filterCount"));
        }
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents); // the title area takes the tap
        if (!changed)
            return indicator;
        return new CEntryWrapper(indicator, CEntryType::fadeScale, 0, indicatorChangeMs);
    });
    // The view has to let the mouse through as well as the indicator inside it, or it would keep
    // the tap from the title area.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QWidget *optionsMenu()
{
    // The entries run in the menu's own context, known once it is made.
    auto context = std::make_shared<QPointer<QWidget>>();
    // The entries are built before the menu, so they share a pointer that is still null here and
    // is set below. It is read at the time of the click, and an entry does nothing if the menu has
    // been destroyed.
    const auto run = [context](void (*action)(QWidget *)) {
        return [context, action] {
            if (*context)
                action(*context);
        };
    };
    auto *menu = new CContextMenu(
        {{localised(&Translations::itemsFiltration), run(&ItemsPageActions::openFilter), screen_icons::funnel},
         {localised(&Translations::organizationHistory), run(&ItemsPageActions::openOrganizationHistory), screen_icons::clockCounterClockwise},
         {localised([](const Translations &t) { return t.bulkInsert().title(); }), run(&ItemsPageActions::openBulkInsert), screen_icons::clipboardText},
         {localised(&Translations::editingLocationsTypesAndTags), run(&ItemsPageActions::openLabelEditing), CIcons::tag}},
        new CIconButton(screen_icons::dotsThree, {}));
    menu->setObjectName(QStringLiteral("itemsOptions"));
    *context = menu;
    return menu;
}

} // namespace tovrik::items_page
