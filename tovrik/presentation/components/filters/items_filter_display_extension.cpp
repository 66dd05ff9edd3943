/*
 * Describes the active conditions of an ItemsFilter as chips and formats the ranges they show.
 * toActiveFilterItems goes through the conditions in a fixed order and appends an item for each
 * one that is set; its text comes from label or member names, from FilterPresetTexts, or for
 * custom presets from formatCountRange and formatDateRange. Each item also carries a function that
 * takes a filter and returns it without that condition. Nothing here keeps state.
 */
#include "tovrik/presentation/components/filters/items_filter_display_extension.h"

#include "foundation/date_skeleton_format.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/filters/filter_preset_texts.h"
#include "tovrik/presentation/extensions/item_sort_field_translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik::ItemsFilterDisplayExtension {

namespace {

using foundation::DateTime;

// Names of unknown ids show as their first eight characters.
QString shortId(const QString &id) { return id.left(8); }

// Up to two names are joined in full; beyond that the first two show and the rest are counted.
// Five names A to E give "A, B " followed by andNMore(3). An empty list gives an empty text.
QString formatNamesList(const QStringList &names, const Translations &t)
{
    if (names.size() <= 2)
        return names.join(QStringLiteral(", "));
    return names[0] + QStringLiteral(", ") + names[1] + QStringLiteral(" ") + t.andNMore(names.size() - 2);
}

// Keeps the order of `ids`. An id that no label has still shows, shortened, so the condition stays
// visible and removable.
QString labelNames(const QStringList &ids, const QHash<QString, QString> &labelNamesById, const Translations &t)
{
    QStringList names;
    for (const QString &id : ids)
        names.append(labelNamesById.value(id, shortId(id)));
    return formatNamesList(names, t);
}

// Works for a preset enum that has a `custom` value and an overload in FilterPresetTexts. The
// bounds matter for `custom` alone; with other presets they are ignored in the text.
template <typename Preset>
QString presetOrRange(Preset preset, const std::optional<DateTime> &after, const std::optional<DateTime> &before,
                      const QString &languageCode, const Translations &t)
{
    return preset == Preset::custom ? formatDateRange(after, before, languageCode, t) : FilterPresetTexts::text(preset, t);
}

} // namespace

QString formatDateRange(const std::optional<DateTime> &after, const std::optional<DateTime> &before, const QString &languageCode,
                        const Translations &t, const QString &skeleton)
{
    const auto date = [&](const DateTime &d) { return foundation::formatDateSkeleton(d, skeleton, languageCode); };
    // Both bounds are tested first, so the two single-bound cases below can take the other bound
    // as missing.
    if (after && before)
        return date(*after) + QStringLiteral(" - ") + date(*before);
    if (after)
        return t.from() + QStringLiteral(": ") + date(*after);
    if (before)
        return t.to() + QStringLiteral(": ") + date(*before);
    return {};
}

// Tests whether a bound is present, not its value, so a minimum of 0 alone gives "≥0". Equal
// bounds collapse to one number: 4 and 4 give "4", while 2 and 7 give "2-7".
QString formatCountRange(std::optional<int> minCount, std::optional<int> maxCount)
{
    if (minCount && maxCount)
        return *minCount == *maxCount ? QString::number(*minCount) : QString::number(*minCount) + QStringLiteral("-") + QString::number(*maxCount);
    if (minCount)
        return QStringLiteral("≥") + QString::number(*minCount);
    if (maxCount)
        return QStringLiteral("≤") + QString::number(*maxCount);
    return {};
}

// The removal functions work on the filter they are given, not on `f`, so conditions changed after
// the chips were built are kept when one chip is removed.
QList<ActiveFilterItem> toActiveFilterItems(const ItemsFilter &f, const QList<Label> &labels, const QString &languageCode,
                                            const Translations &t, const QHash<QString, QString> &names)
{
    // One map serves locations, types and tags, since `labels` holds all kinds.
    QHash<QString, QString> labelNamesById;
    for (const Label &label : labels)
        labelNamesById.insert(label.id, label.name);
    // A list that is set but empty counts as no condition and gets no chip.
    const auto set = [](const std::optional<QStringList> &ids) { return ids && !ids->isEmpty(); };
    const QString sep = QStringLiteral(": ");
    QList<ActiveFilterItem> out;

    if (set(f.locationIds))
        out.append({QStringLiteral("locations"), t.locations() + sep + labelNames(*f.locationIds, labelNamesById, t), tovrik_ui::CIcons::mapPin,
                    [](const ItemsFilter &x) { return x.copyWith({.locationIds = std::optional<QStringList>()}); }});
    if (set(f.typeIds))
        out.append({QStringLiteral("types"), t.types() + sep + labelNames(*f.typeIds, labelNamesById, t), screen_icons::stack,
                    [](const ItemsFilter &x) { return x.copyWith({.typeIds = std::optional<QStringList>()}); }});
    if (set(f.tagIds))
        out.append({QStringLiteral("tags"), t.tags(2) + sep + labelNames(*f.tagIds, labelNamesById, t), tovrik_ui::CIcons::tag,
                    [](const ItemsFilter &x) { return x.copyWith({.tagIds = std::optional<QStringList>()}); }});
    if (set(f.userIds)) {
        QStringList userNames;
        for (const QString &id : *f.userIds)
            userNames.append(names.value(id, shortId(id)));
        // The caption is the users text with the English "Select " cut out, so "Select users"
        // becomes "users"; a text without that exact word stays whole. remove() edits in place,
        // hence the copy.
        out.append({QStringLiteral("users"), QString(t.selectUsers()).remove(QStringLiteral("Select ")) + sep + formatNamesList(userNames, t),
                    screen_icons::users, [](const ItemsFilter &x) { return x.copyWith({.userIds = std::optional<QStringList>()}); }});
    }
    if (f.countPreset != CountFilterPreset::none)
        out.append({QStringLiteral("count"),
                    t.count() + sep +
                        (f.countPreset == CountFilterPreset::custom ? formatCountRange(f.minCount, f.maxCount)
                                                                    : FilterPresetTexts::text(f.countPreset, t)),
                    screen_icons::listNumbers, [](const ItemsFilter &x) {
                        // The bounds go together with the preset; otherwise old limits would stay
                        // in a filter whose preset says there is none.
                        return x.copyWith({.minCount = std::optional<int>(), .maxCount = std::optional<int>(), .countPreset = CountFilterPreset::none});
                    }});
    // A date condition: its preset's text (or its custom range); removing it clears the preset and
    // both bounds.
    const auto dateChip = [&](const QString &id, auto presetField, std::optional<DateTime> ItemsFilter::*afterField,
                              std::optional<DateTime> ItemsFilter::*beforeField, tovrik_ui::IconData icon) {
        // The enum type is taken from the member pointer, so one lambda serves all five date
        // conditions.
        const auto preset = f.*presetField;
        using Preset = std::remove_const_t<decltype(preset)>;
        if (preset == Preset::none)
            return;
        // The member pointers are captured by value because the function runs long after this
        // lambda's parameters are gone.
        out.append({id, presetOrRange(preset, f.*afterField, f.*beforeField, languageCode, t), icon,
                    [presetField, afterField, beforeField](const ItemsFilter &x) {
                        // Edits a copy through the member pointers, since designated initialisers
                        // for copyWith need field names known when writing the code.
                        ItemsFilter without = x;
                        without.*presetField = Preset::none;
                        without.*afterField = std::nullopt;
                        without.*beforeField = std::nullopt;
                        return without;
                    }});
    };
    dateChip(QStringLiteral("expiration"), &ItemsFilter::expirationPreset, &ItemsFilter::expiringAfter, &ItemsFilter::expiringBefore,
             screen_icons::calendarX);
    // The bounds of the verification condition are the dates of the last check-in.
    dateChip(QStringLiteral("verification"), &ItemsFilter::verificationPreset, &ItemsFilter::lastCheckinAfter,
             &ItemsFilter::lastCheckinBefore, screen_icons::calendarCheck);
    dateChip(QStringLiteral("lastModified"), &ItemsFilter::lastModifiedPreset, &ItemsFilter::modifiedAfter, &ItemsFilter::modifiedBefore,
             screen_icons::pencilSimple);
    dateChip(QStringLiteral("created"), &ItemsFilter::createdPreset, &ItemsFilter::createdAfter, &ItemsFilter::createdBefore,
             screen_icons::calendarDots);
    dateChip(QStringLiteral("lastPrinted"), &ItemsFilter::lastPrintedPreset, &ItemsFilter::lastPrintedAfter,
             &ItemsFilter::lastPrintedBefore, screen_icons::printer);
    // The default order is updatedAt, descending, with showAll off. A difference in any of the
    // three brings the chip, so showAll alone does too, and removing the chip puts all three back.
    if (!(f.sortBy == ItemSortField::updatedAt && f.descending && !f.showAll))
        out.append({QStringLiteral("sort"),
                    t.orderBy() + sep + ItemSortFieldTranslations::trName(f.sortBy, t) + QStringLiteral(" ") +
                        (f.descending ? QStringLiteral("↓") : QStringLiteral("↑")),
                    screen_icons::arrowsDownUp, [](const ItemsFilter &x) {
                        return x.copyWith({.sortBy = ItemSortField::updatedAt, .descending = true, .showAll = false});
                    }});
    return out;
}

} // namespace tovrik::ItemsFilterDisplayExtension
