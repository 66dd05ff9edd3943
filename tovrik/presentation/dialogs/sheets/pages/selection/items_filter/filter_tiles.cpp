/*
 * Builds the rows of the items filter sheet over one shared draft. A filter row follows one path:
 * a ConsumerView watches a slice of the draft and builds a tile from it, a tap reads the draft
 * afresh and pushes a picker, and the picker's confirm updates the draft, logs the change and
 * removes the pages above the filter page. The sort row has no picker; it keeps its toggles and
 * moves them when the draft changes. Callbacks copy the row context, whose container and colour
 * scheme are raw pointers that must outlive them.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tiles.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/domain/text/string_extension.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/filters/filter_preset_texts.h"
#include "tovrik/presentation/components/filters/items_filter_display_extension.h"
#include "tovrik/presentation/components/pickers/labeled_label_select.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/count_range_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_range_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_pickers.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tile.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/extensions/item_sort_field_translations.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/items_filter_draft_provider.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/texts/text_table.h"

namespace tovrik {

using namespace tovrik_ui;
using foundation::DateTime;
using Date = std::optional<DateTime>;
using Text = QString (Translations::*)() const;

// Takes a QPointer because the view may be destroyed while a picker is open. A dead view, or one
// for which no paged sheet is found, turns the call into a no-op.
void FilterRowContext::returnToFilterPage(const QPointer<QWidget> &view) const
{
    if (view)
        if (PagedModalSheet *sheet = PagedModalSheet::of(view))
            sheet->removeAbove(pageId);
}

namespace FilterTileTexts {

// Joins up to two names and counts the rest. An id without a name still takes a place, in clipped
// form, so the count stays true to `userIds`. Five ids give the first two names and andNMore(3),
// two ids give "A, B", and none give an empty string.
QString formatUserNames(const QStringList &userIds, const QHash<QString, QString> &names, const Translations &t)
{
    QStringList shown;
    for (const QString &id : userIds)
        shown.append(names.contains(id) ? names.value(id) : StringExtension::clipToMaxNaCharactersFromBack(id, 8));
    if (shown.size() <= 2)
        return shown.join(QStringLiteral(", "));
    return shown[0] + QStringLiteral(", ") + shown[1] + QStringLiteral(" ") + t.andNMore(shown.size() - 2);
}

// Tests whether a bound is present, not its value, so a minimum of 0 still counts. 2 and 5 give "2
// - 5", 2 alone gives "≥ 2", 5 alone gives "≤ 5", and no bounds give an empty string. The bounds
// are not compared or reordered.
QString formatCountRange(std::optional<int> minCount, std::optional<int> maxCount)
{
    if (minCount && maxCount)
        return QString::number(*minCount) + QStringLiteral(" - ") + QString::number(*maxCount);
    if (minCount)
        return QStringLiteral("≥ ") + QString::number(*minCount);
    if (maxCount)
        return QStringLiteral("≤ ") + QString::number(*maxCount);
    return {};
}

} // namespace FilterTileTexts

namespace {

QString orNull(const Date &date) { return date ? date->toText() : QStringLiteral("null"); }
QString orNull(std::optional<int> n) { return n ? QString::number(*n) : QStringLiteral("null"); }

void info(const FilterRowContext &row, const QString &line) { row.container->read(loggingServiceProvider)->info(line); }

// The rows make their draft changes through this. The notifier is fetched anew for each change
// rather than stored in a callback.
ItemsFilterDraftNotifier &draft(const FilterRowContext &row) { return row.container->notifier(itemsFilterDraftProvider); }

// A row that may be hidden: the gap of 16 above it is part of it, so a hidden row leaves none.
QWidget *withGapAbove(QWidget *tile)
{
    return Column{tile}.margins(0, Spacing::large, 0, 0).widget();
}

// --- labels ---------------------------------------------------------------------------------

struct LabelRow {
    // Ties one label type to its field in the draft and the setter for that field. `ids` and
    // `update` must name the same field: the label fields share one type, so the compiler would
    // accept a tag setter beside the location ids.
    LabelType type;
    std::optional<QStringList> ItemsFilter::*ids;
    void (ItemsFilterDraftNotifier::*update)(const std::optional<QStringList> &);
    Text pickerTitle;
};

// Serves the three label types with one body by going through the member pointers in `kind`. An
// absent list and an empty one both come out as no ids, so neither gets a clear button.
QWidget *labelRow(const FilterRowContext &row, const LabelRow &kind)
{
    return new ConsumerView([row, kind](ViewRef &ref) -> QWidget * {
        const QStringList ids = ref.watch(itemsFilterDraftProvider.select([ids = kind.ids](const ItemsFilter &f) {
                                           return (f.*ids).value_or(QStringList());
                                       }));
        const QPointer<QWidget> view = ref.view();
        LabeledLabelSelect::Config config;
        config.selectedIds = ids;
        config.labelType = kind.type;
        config.plural = true;
        config.placeholder = localised([type = kind.type](const Translations &t) { return LabelTypeTranslations::labelTypeAll(t, type); });
        // The ids are read again at the tap rather than taken from the build, so the picker starts
        // from what the draft holds at that moment.
        config.onTap = [row, kind, view] {
            const QStringList current = row.container->read(itemsFilterDraftProvider).*kind.ids ? *(row.container->read(itemsFilterDraftProvider).*kind.ids)
                                                                                               : QStringList();
            info(row, QStringLiteral("Opening label selection for filters (type: %1, initial: %2)").arg(enumText(kind.type)).arg(current.size()));
            // The confirm stores first, then logs, then removes the picker. An empty choice is
            // stored as an empty list.
            pushLabelsFilterPicker(view, row, kind.type, current, localised(kind.pickerTitle), [row, kind, view](const QStringList &chosen) {
                (draft(row).*kind.update)(chosen);
                info(row, QStringLiteral("Updated %1 filters with %2 selections").arg(enumText(kind.type)).arg(chosen.size()));
                row.returnToFilterPage(view);
            });
        };
        if (!ids.isEmpty())
            config.onClear = [row, kind] { (draft(row).*kind.update)(QStringList()); };
        auto *select = new LabeledLabelSelect(config);
        select->setObjectName(enumName(kind.type) + QStringLiteral("Filter"));
        return select;
    });
}

// --- date fields ----------------------------------------------------------------------------

struct DateRow {
    // The fixed facts of one date row. The log texts are bare pointers copied into callbacks, so
    // they must stay alive as string literals do, and they are read as Latin-1.
    DateRangeSelectionSheetType type;
    Text title;
    IconData icon;
    int index;
    const char *openingLog;
    const char *updateLog;
    // Whether a custom preset without bounds shows "Custom" (all but the expiration row).
    bool customFallback;
};

// The parts of one date field, over its preset type.
template <typename Preset>
struct DateFieldAccess {
    // Names the fields and the setter that belong to one date filter. `Preset` keeps the preset
    // field, the setter and the initial preset in step at compile time, but `after` and `before`
    // have the same type, so swapping them in an initialiser would compile and reverse the range.
    Date ItemsFilter::*after;
    Date ItemsFilter::*before;
    Preset ItemsFilter::*preset;
    void (ItemsFilterDraftNotifier::*update)(const Date &, const Date &, std::optional<Preset>);
    Preset DateRangeInitialPresets::*initial;
};

// One body for the date filters. `Preset` is the filter's own enum and needs the values none and
// custom; `Variant` is the alternative of DateFilterPreset that wraps it. Both must fit
// `kind.type`, which is what the page is given.
template <typename Preset, typename Variant>
QWidget *dateRow(const FilterRowContext &row, const DateRow &kind, const DateFieldAccess<Preset> &field)
{
    struct Shown {
        Date after, before;
        Preset preset;
        bool operator==(const Shown &) const = default;
    };
    auto *view = new ConsumerView([row, kind, field](ViewRef &ref) -> QWidget * {
        const Shown shown = ref.watch(itemsFilterDraftProvider.select(
            [field](const ItemsFilter &f) { return Shown{f.*field.after, f.*field.before, f.*field.preset}; }));
        // The preset alone decides whether the filter counts as active; the bounds only affect the
        // text. Bounds left behind with Preset::none would show nothing.
        const bool active = shown.preset != Preset::none;
        std::optional<UiText> value;
        // With none the value stays unset, and a named preset shows its own text. Custom with at
        // least one bound shows the range; custom without bounds shows the fallback text only if
        // the row allows it. The expiration row does not, so it can look active without a value
        // line.
        if (shown.preset == Preset::custom) {
            if (shown.after || shown.before)
                value = UiText(UiText::Read([s = shown](const TextTable &texts) {
                    // The range is formatted when the text is resolved, as it needs the language
                    // code as well as the translations. A table of another kind gives an empty
                    // text.
                    const Translations *t = texts.as<Translations>();
                    return t ? ItemsFilterDisplayExtension::formatDateRange(s.after, s.before, texts.languageCode(), *t, QStringLiteral("yMMMd"))
                             : QString();
                }));
            else if (kind.customFallback)
                value = localised(&Translations::customDateRange);
        } else if (active) {
            value = localised([p = shown.preset](const Translations &t) { return FilterPresetTexts::text(p, t); });
        }
        const QPointer<QWidget> self = ref.view();
        FilterTile::Config config{kind.icon, localised(kind.title), value, active, {}, {}, kind.index};
        config.onTap = [row, kind, field, self] {
            info(row, QString::fromLatin1(kind.openingLog));
            const ItemsFilter current = row.container->read(itemsFilterDraftProvider);
            DateRangeInitialPresets initial;
            initial.*field.initial = current.*field.preset;
            const auto onConfirm = [row, kind, field, self](Date after, Date before, const DateFilterPreset &chosen) {
                // The page must answer with the `Variant` alternative; any other makes std::get
                // throw std::bad_variant_access.
                const Preset preset = std::get<Variant>(chosen).preset;
                (draft(row).*field.update)(after, before, preset);
                info(row, QString::fromLatin1(kind.updateLog) + enumText(preset) + QStringLiteral(", after=") + orNull(after) +
                              QStringLiteral(", before=") + orNull(before));
                row.returnToFilterPage(self);
            };
            SheetFrame::push(self, [&](const SheetOpening &) {
                return DateRangeSelectionSheetPage(*row.colorScheme, row.onClose, current.*field.after, current.*field.before, onConfirm, kind.type,
                                                   initial)
                    .build(*row.container);
            });
        };
        // Clearing resets bounds and preset in one update. The preset has to go too, since it is
        // what keeps the tile active.
        if (active)
            config.onClear = [row, field] { (draft(row).*field.update)(std::nullopt, std::nullopt, Preset::none); };
        auto *tile = new FilterTile(config);
        tile->setObjectName(enumName(kind.type) + QStringLiteral("Filter"));
        return tile;
    });
    return view;
}

} // namespace

// The three selectors sit in one entry wrapper, so they appear together on a single delay taken
// from `row.index` instead of one after another.
QWidget *labelFilterTiles(const FilterRowContext &row)
{
    QWidget *group =
        Column{labelRow(row, {LabelType::location, &ItemsFilter::locationIds, &ItemsFilterDraftNotifier::updateLocationIds,
                              &Translations::filterByLocation}),
               labelRow(row, {LabelType::type, &ItemsFilter::typeIds, &ItemsFilterDraftNotifier::updateTypeIds, &Translations::filterByType}),
               labelRow(row, {LabelType::tag, &ItemsFilter::tagIds, &ItemsFilterDraftNotifier::updateTagIds, &Translations::filterByTags})}
            .spacing(Spacing::large)
            .widget();
    return new CEntryWrapper(group, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(row.index));
}

// Shown only while sync is enabled. The setting is watched inside the builder, so switching it
// adds or removes the row, and the early return comes before the member list is watched.
QWidget *userFilterTile(const FilterRowContext &row)
{
    return new ConsumerView([row](ViewRef &ref) -> QWidget * {
        if (!ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })))
            return nullptr;
        const QStringList ids = ref.watch(itemsFilterDraftProvider.select([](const ItemsFilter &f) { return f.userIds.value_or(QStringList()); }));
        const auto members = ref.watch(memberUsersStreamProvider(ref.watch(currentOrganizationIdProvider)));
        std::optional<UiText> value;
        if (!ids.isEmpty()) {
            // Names need a member list that is loaded, free of errors and not being reloaded.
            // Until then the row falls back to a count, such as 3 followed by the translated word
            // for selected, so an active filter still shows a value.
            if (members.hasValue() && !members.hasError() && !members.isLoading()) {
                QHash<QString, QString> names;
                const QList<MemberUser> list = *members.valueOrNull();
                // The e-mail stands in only when the name is absent. A member left with an empty
                // text is not entered, so formatUserNames shows the clipped id instead of a blank.
                for (const MemberUser &m : list)
                    if (const QString name = m.name.value_or(m.email.value_or(QString())); !name.isEmpty())
                        names.insert(m.userId, name);
                value = localised([ids, names](const Translations &t) { return FilterTileTexts::formatUserNames(ids, names, t); });
            } else {
                value = localised([n = ids.size()](const Translations &t) { return QString::number(n) + QStringLiteral(" ") + t.selected(); });
            }
        }
        const QPointer<QWidget> self = ref.view();
        FilterTile::Config config{screen_icons::users, localised(&Translations::lastEditedBy), value, !ids.isEmpty(), {}, {}, row.index};
        config.onTap = [row, self] {
            const QStringList current = row.container->read(itemsFilterDraftProvider).userIds.value_or(QStringList());
            info(row, QStringLiteral("Opening user selection for filters (initial: %1)").arg(current.size()));
            pushUsersFilterPicker(self, row, current, [row, self](const QStringList &chosen) {
                // An empty choice is stored as an absent list, the same state the clear button
                // sets.
                draft(row).updateUserIds(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen));
                info(row, QStringLiteral("Updated user filters with %1 selections").arg(chosen.size()));
                row.returnToFilterPage(self);
            });
        };
        if (!ids.isEmpty())
            config.onClear = [row] { draft(row).updateUserIds(std::nullopt); };
        auto *tile = new FilterTile(config);
        tile->setObjectName(QStringLiteral("userFilter"));
        return withGapAbove(tile);
    });
}

// Works like a date row but over whole-number bounds. The preset decides whether the tile is
// active, so a custom preset without bounds gives an active tile with a clear button and no value
// line.
QWidget *countFilterTile(const FilterRowContext &row)
{
    struct Shown {
        CountFilterPreset preset;
        std::optional<int> minCount, maxCount;
        bool operator==(const Shown &) const = default;
    };
    return new ConsumerView([row](ViewRef &ref) -> QWidget * {
        const Shown shown = ref.watch(
            itemsFilterDraftProvider.select([](const ItemsFilter &f) { return Shown{f.countPreset, f.minCount, f.maxCount}; }));
        const bool active = shown.preset != CountFilterPreset::none;
        std::optional<UiText> value;
        if (shown.preset == CountFilterPreset::custom) {
            if (shown.minCount || shown.maxCount)
                value = UiText(FilterTileTexts::formatCountRange(shown.minCount, shown.maxCount));
        } else if (active) {
            value = localised([p = shown.preset](const Translations &t) { return FilterPresetTexts::text(p, t); });
        }
        const QPointer<QWidget> self = ref.view();
        FilterTile::Config config{screen_icons::listNumbers, localised(&Translations::countRange), value, active, {}, {}, row.index};
        config.onTap = [row, self] {
            const ItemsFilter current = row.container->read(itemsFilterDraftProvider);
            info(row, QStringLiteral("Opening count range selection (preset: %1, min: %2, max: %3)")
                          .arg(enumText(current.countPreset), orNull(current.minCount), orNull(current.maxCount)));
            const auto onConfirm = [row, self](std::optional<int> minCount, std::optional<int> maxCount, CountFilterPreset preset) {
                draft(row).updateCountRange(minCount, maxCount, preset);
                info(row, QStringLiteral("Updated count filter: preset=%1, min=%2, max=%3").arg(enumText(preset), orNull(minCount), orNull(maxCount)));
                row.returnToFilterPage(self);
            };
            SheetFrame::push(self, [&](const SheetOpening &) {
                return CountRangeSelectionSheetPage(*row.colorScheme, row.onClose, current.countPreset, current.minCount, current.maxCount,
                                                    onConfirm)
                    .build(*row.container);
            });
        };
        if (active)
            config.onClear = [row] { draft(row).updateCountRange(std::nullopt, std::nullopt, CountFilterPreset::none); };
        auto *tile = new FilterTile(config);
        tile->setObjectName(QStringLiteral("countFilter"));
        return tile;
    });
}

// Maps a date type to its texts, icon, draft fields and setter, all handed to dateRow. The last
// braces fill by position: after, before, preset, setter, initial preset. A new type needs its own
// case, or it would end up as the last printed row below.
QWidget *dateFilterTile(const FilterRowContext &row, DateRangeSelectionSheetType type)
{
    using T = DateRangeSelectionSheetType;
    using F = ItemsFilter;
    using N = ItemsFilterDraftNotifier;
    using I = DateRangeInitialPresets;
    switch (type) {
    case T::expiration:
        return dateRow<ExpirationFilterPreset, ExpirationPreset>(
            row, {type, &Translations::expirationDate, screen_icons::calendarX, row.index, "Opening expiration date range selection",
                  "Updated expiration filter: preset=", false},
            {&F::expiringAfter, &F::expiringBefore, &F::expirationPreset, &N::updateDateRange, &I::initialExpirationPreset});
    case T::verification:
        return dateRow<VerificationFilterPreset, VerificationPreset>(
            row, {type, &Translations::lastCheckin, screen_icons::calendarCheck, row.index, "Opening check-in date range selection",
                  "Updated verification filter: preset=", true},
            {&F::lastCheckinAfter, &F::lastCheckinBefore, &F::verificationPreset, &N::updateLastCheckinDateRange,
             &I::initialVerificationPreset});
    case T::lastModified:
        return dateRow<LastModifiedFilterPreset, LastModifiedPreset>(
            row, {type, &Translations::lastModifiedDate, screen_icons::pencilSimple, row.index, "Opening last modified date range selection",
                  "Updated last modified filter: preset=", true},
            {&F::modifiedAfter, &F::modifiedBefore, &F::lastModifiedPreset, &N::updateLastModifiedDateRange, &I::initialLastModifiedPreset});
    case T::created:
        return dateRow<CreatedFilterPreset, CreatedPreset>(
            row, {type, &Translations::createdDate, screen_icons::calendarDots, row.index, "Opening created date range selection",
                  "Updated created filter: preset=", true},
            {&F::createdAfter, &F::createdBefore, &F::createdPreset, &N::updateCreatedDateRange, &I::initialCreatedPreset});
    case T::lastPrinted:
        break;
    }
    // Placed after the switch so that every path returns a widget; lastPrinted gets here by its
    // break.
    return dateRow<LastPrintedFilterPreset, LastPrintedPreset>(
        row, {type, &Translations::lastPrintedDate, screen_icons::printer, row.index, "Opening last printed date range selection",
              "Updated last printed filter: preset=", true},
        {&F::lastPrintedAfter, &F::lastPrintedBefore, &F::lastPrintedPreset, &N::updateLastPrintedDateRange, &I::initialLastPrintedPreset});
}

// Shown only while sync is enabled and the active organisation uses verification. Both are
// watched, so the row comes and goes with them; inside, the ordinary verification date row does
// the work with its own view on the draft.
QWidget *verificationFilterTile(const FilterRowContext &row)
{
    return new ConsumerView([row](ViewRef &ref) -> QWidget * {
        if (!ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; })))
            return nullptr;
        const auto organization = ref.watch(activeOrganizationProvider);
        // The order matters: the result must hold a value before the pointer is followed, and the
        // optional inside must be filled before doesVerification is read. No value, an error or no
        // active organisation hides the row.
        const bool verifies = organization.hasValue() && !organization.hasError() && organization.valueOrNull()->has_value() &&
                              (*organization.valueOrNull())->doesVerification;
        if (!verifies)
            return nullptr;
        return withGapAbove(dateFilterTile(row, DateRangeSelectionSheetType::verification));
    });
}

QWidget *sortFilterTiles(const FilterRowContext &row)
{
    // Built once; the toggles follow the draft (a reset) without being built again, so their
    // own motion plays out.
    auto *view = new ConsumerView([row](ViewRef &ref) -> QWidget * {
        // A plain read gives the starting positions without tying the view to the draft; later
        // changes arrive through the listener below.
        const ItemsFilter current = ref.read(itemsFilterDraftProvider);
        auto *divider = new CDivider;
        QList<UiText> fields;
        // The buttons follow the order of the enum, which is what lets enumIndex pick the selected
        // one and enumFromIndex turn a tapped index back into a field. Leaving out or reordering
        // entries here would break both.
        for (const ItemSortField field : enumValues<ItemSortField>())
            fields.append(localised([field](const Translations &t) { return ItemSortFieldTranslations::trName(field, t); }));
        auto *sortBy = new CLabelWithMultiToggleButton(localised(&Translations::orderBy), fields, enumIndex(current.sortBy), [row](int index) {
            const ItemSortField field = *enumFromIndex<ItemSortField>(index);
            draft(row).updateSortBy(field);
            row.container->read(loggingServiceProvider)->debug(QStringLiteral("Changed item sort field to ") + enumText(field));
        });
        sortBy->setObjectName(QStringLiteral("sortBy"));
        // Index 0 is ascending and 1 is descending; the labels, the starting index, the callback
        // and the listener all rely on this order.
        auto *direction = new CLabelWithMultiToggleButton(
            localised(&Translations::orderByDirection), {localised(&Translations::ascending), localised(&Translations::descending)},
            current.descending ? 1 : 0, [row](int index) {
                draft(row).updateSortDirection(index == 1);
                row.container->read(loggingServiceProvider)
                    ->debug(QStringLiteral("Changed sort direction to ") + (index == 1 ? QStringLiteral("descending") : QStringLiteral("ascending")));
            });
        direction->setObjectName(QStringLiteral("sortDirection"));
        // The listener holds weak pointers, so a call after a toggle is gone skips it.
        const QPointer<CMultiToggleButton> byToggle = sortBy->toggle(), directionToggle = direction->toggle();
        ref.listen(itemsFilterDraftProvider, [byToggle, directionToggle](const ItemsFilter &f) {
            // Compared first, so a draft change that leaves the sort field alone does not touch
            // the toggle. If a reset moves the field from index 2 to 0, the toggle is set to 0.
            if (byToggle && byToggle->selectedIndex() != enumIndex(f.sortBy))
                byToggle->setSelectedIndex(enumIndex(f.sortBy));
            if (directionToggle && directionToggle->selectedIndex() != (f.descending ? 1 : 0))
                directionToggle->setSelectedIndex(f.descending ? 1 : 0);
        });
        return Column{divider, sortBy, direction}.spacing(Spacing::large).widget();
    });
    return new CEntryWrapper(view, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(row.index));
}

} // namespace tovrik
