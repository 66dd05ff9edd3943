/*
 * Two sheet pages for narrowing a history: one offers the kinds of change, the other the periods.
 * Neither writes the filter itself; a pick leaves through the `onSelected` callback, and the
 * caller stores it and leaves the page. The type page keeps no state of its own. The date page
 * works on a copy of the filter's preset and dates held in a provider: taps and date pickers write
 * there, and the page rebuilds from it. Only a confirmed preset or a saved range reaches the
 * caller.
 */
#include "tovrik/presentation/dialogs/sheets/pages/history/changelog_filter_pages.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/components/option_surface_list.h"
#include "tovrik/presentation/dialogs/sheets/models/date_preset_item.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/custom_date_inputs.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_preset_list.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_presets.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/range_pickers.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/date_range_sheet_state.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using Date = ChangelogDateSelectionSheetPage::Date;

namespace {

// One row of the type list. An empty `type` stands for all kinds, and a tap hands it on as it is,
// so "all" needs no enum value of its own.
struct ChangelogTypeOption {
    std::optional<ChangelogModificationType> type;
    IconData icon;
    IconSquare::Color color;
};

// The rows appear in this order. The list is written out by hand, so a new modification type is
// not offered until it gets a row here.
QList<ChangelogTypeOption> changelogTypeOptions()
{
    // Tints are functions of the colour scheme and not fixed colours, so the table holds no
    // reference to any one scheme.
    return {{std::nullopt, screen_icons::funnel, [](const CustomColorScheme &s) { return s.textSecondary; }},
            {ChangelogModificationType::create, CIcons::plus, IconSquare::role(&CustomColorScheme::green)},
            {ChangelogModificationType::update, screen_icons::pencilSimple, IconSquare::role(&CustomColorScheme::primary)},
            {ChangelogModificationType::delete_, screen_icons::trash, IconSquare::role(&CustomColorScheme::red)},
            {ChangelogModificationType::verification, CIcons::check, IconSquare::role(&CustomColorScheme::purple)},
            {ChangelogModificationType::printing, screen_icons::printer, IconSquare::role(&CustomColorScheme::orange)}};
}

// The one way this file reaches the working dates. The writers and the watching page must use the
// same key, or a tap would change a state that nobody shows.
const auto changelogDateState = [] { return dateRangeSheetStateProvider(QString::fromLatin1(ChangelogDateSelectionSheetPage::stateKey)); };

// The rows appear in this order, from no limit to the longest period, with the custom range last.
QList<DatePresetItem<ChangelogDateFilterPreset>> buildChangelogDatePresets()
{
    using P = ChangelogDateFilterPreset;
    using T = Translations;
    const IconData longAgo = screen_icons::calendar;
    return {{localised(&T::dateFilterAllTime), P::none, screen_icons::listNumbers},
            {localised(&T::dateFilterToday), P::today, screen_icons::calendar},
            {localised(&T::dateFilterThisWeek), P::thisWeek, screen_icons::calendarBlank},
            {localised(&T::dateFilterThisMonth), P::thisMonth, screen_icons::calendarX},
            {localised(&T::dateFilterLast3Months), P::last3Months, longAgo},
            {localised(&T::dateFilterLast6Months), P::last6Months, longAgo},
            {localised(&T::dateFilterLastYear), P::lastYear, longAgo},
            {localised(&T::dateFilterCustom), P::custom, screen_icons::sliders, true}};
}

} // namespace

ChangelogTypeSelectionSheetPage::ChangelogTypeSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                                 OnSelected onSelected, std::optional<ChangelogModificationType> current,
                                                                 std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onSelected(std::move(onSelected)), m_current(current)
{
}

// The builder holds copies of the callback and the current pick, not `this`, so the built page
// still works after this object is gone; callers may pass a temporary.
PagedSheetPage ChangelogTypeSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return EasySliverSheetPage(
        [onSelected = m_onSelected, current = m_current](ViewRef &) {
            QList<OptionSurface> choices;
            for (const ChangelogTypeOption &option : changelogTypeOptions()) {
                // Copied out of the table because the tap handler runs long after the loop and its
                // temporary list have ended.
                const auto type = option.type;
                // Optionals are compared as a whole: with no current type only the "all" row
                // matches, and with `update` current only the `update` row does.
                choices.append({.title = type ? changelogModificationTypeName(*type) : localised(&Translations::changelogFilterAll),
                                .icon = option.icon,
                                .selected = type == current,
                                .unselectedTint = option.color,
                                .checkWhenSelected = true,
                                .onTap = [onSelected, type] {
                                    // Calling an empty std::function throws, so a page made
                                    // without a callback ignores the tap.
                                    if (onSelected)
                                        onSelected(type);
                                },
                                .objectName = type ? enumName(*type) : QStringLiteral("all")});
            }
            auto *list = new OptionSurfaceList(choices);
            list->setObjectName(QStringLiteral("typeChoices"));
            return QList<QWidget *>{list};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::type)); }, options);
}

// Passes `true` for `canBack`: unlike the type page, this one always counts as having a page to go
// back to.
ChangelogDateSelectionSheetPage::ChangelogDateSelectionSheetPage(const CustomColorScheme &colorScheme, std::function<void()> onClose,
                                                                 OnSelected onSelected, ChangelogDateFilterPreset current, Date customAfter,
                                                                 Date customBefore, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, true, std::move(onClose), std::move(onBackOverride)), m_onSelected(std::move(onSelected)), m_current(current),
      m_after(std::move(customAfter)), m_before(std::move(customBefore))
{
}

PagedSheetPage ChangelogDateSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    // Every push starts from the filter as it stands.
    const InitialWrite initial([after = m_after, before = m_before, preset = m_current](foundation::ProviderContainer &c) {
        // Replaces both dates and the preset together, so nothing from an earlier, unsaved visit
        // is left in the shared state. The preset is wrapped because the state can hold presets of
        // other kinds too.
        c.notifier(changelogDateState()).setState(DateRangeSheetStateData{after, before, DateFilterPreset{ChangelogDatePreset{preset}}});
    });
    // The builder runs again whenever the state changes. The flag is on the heap so that all runs,
    // and all copies of the builder, share it.
    const auto built = std::make_shared<bool>(false);
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return EasySliverSheetPage(
        [initial, built, onSelected = m_onSelected, current = m_current, scheme = &colorScheme(), onClose = onClose()](ViewRef &ref) {
            initial.schedule(ref);
            // The exchange returns the old flag: the first run gets false and animates, later runs
            // get true and do not. Without it the list would animate again after each tap.
            const bool animate = !std::exchange(*built, true);
            using P = ChangelogDateFilterPreset;
            const DateRangeSheetStateData state = ref.watch(changelogDateState());
            // The filter's own preset is the fallback when the state has no preset or holds one of
            // another kind, for which `get_if` gives null.
            P selected = current;
            if (state.preset)
                if (const auto *own = std::get_if<ChangelogDatePreset>(&*state.preset))
                    selected = own->preset;
            // The callbacks below run after this build, so they keep the container's address and
            // not `ref`. The container must outlive them; the view may go earlier and is therefore
            // held by a guarded pointer.
            foundation::ProviderContainer *container = &ref.container();
            const QPointer<QWidget> view = ref.view();
            // Changes the working state alone; the watch above then rebuilds the page with the new
            // row selected.
            const auto onSelect = [container](P preset) { container->notifier(changelogDateState()).setPreset(ChangelogDatePreset{preset}); };
            // A preset goes out without dates, as only `custom` carries a range.
            const auto onConfirm = [onSelected](P preset) {
                if (onSelected)
                    onSelected(preset, std::nullopt, std::nullopt);
            };
            // Opens a date picker above this page for one end of the range; `from` tells which end
            // the result belongs to.
            const auto pick = [container, view, scheme, onClose](const UiText &title, Date date, bool from) {
                if (!view)
                    return;
                pushDatePicker(view, *container, *scheme, onClose, title, date, [container, view, from](Date picked) {
                    // An empty result leaves the old date as it was. Removing a date goes through
                    // the clear actions below.
                    if (picked) {
                        DateRangeSheetState &s = container->notifier(changelogDateState());
                        from ? s.setAfterDate(picked) : s.setBeforeDate(picked);
                    }
                    // The view is checked again because it may have gone while the picker was
                    // open. The pages above this one are removed by its id, with or without a
                    // picked date, so their number does not matter.
                    if (view)
                        if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                            sheet->removeAbove(QString::fromLatin1(ChangelogDateSelectionSheetPage::pageId));
                });
            };
            // A factory and not a finished widget. It copies the state of this build; when a date
            // changes, the next build supplies a new factory with the new dates.
            const auto custom = [container, state, pick, onSelected]() -> QWidget * {
                CustomDateInputs::Actions actions;
                // The only path by which custom dates reach the caller. Either may be empty, which
                // leaves that end of the range open.
                actions.onSave = [onSelected](Date from, Date to) {
                    if (onSelected)
                        onSelected(P::custom, from, to);
                };
                actions.onClearFrom = [container] { container->notifier(changelogDateState()).setAfterDate(std::nullopt); };
                actions.onClearTo = [container] { container->notifier(changelogDateState()).setBeforeDate(std::nullopt); };
                // The picker opens on the date this build shows, which may be empty.
                actions.onTapFrom = [pick, date = state.afterDate] { pick(localised(&Translations::dateFrom), date, true); };
                actions.onTapTo = [pick, date = state.beforeDate] { pick(localised(&Translations::dateTo), date, false); };
                return new CustomDateInputs(state.afterDate, state.beforeDate, actions);
            };
            auto *list = new DatePresetList<P>(buildChangelogDatePresets(), selected, onSelect, onConfirm, custom, animate);
            list->setObjectName(QStringLiteral("datePresets"));
            return QList<QWidget *>{list};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::dateFilterAllTime)); }, options);
}

} // namespace tovrik
