/*
 * Builds rows for selection sheets: one from an item with its labels, and one that stands for
 * having no parent label. The item's row takes its second line from subtitle, which collects
 * "title: value" parts in a fixed order and joins them. Titles come from the translations but the
 * date's language comes from the locale, so the two arguments must match or the line mixes
 * languages.
 */
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"

#include "tovrik/i18n/date_skeleton_format.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/extensions/label_type_translations.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QStringList>

namespace tovrik {

namespace {

QString part(const QString &title, const QString &value)
{
    return title + QStringLiteral(": ") + value;
}

} // namespace

QString ItemWithLabelsExtensions::subtitle(const ItemWithLabels &item, const Translations &t, const QLocale &locale)
{
    // Parts are collected first and joined last, so separators stand only between parts that
    // exist: location "Garage" and code "A1" give "Location: Garage; Code: A1".
    QStringList parts;
    // A label with an empty name is treated like a missing one, which avoids a title with nothing
    // after it.
    if (item.location && !item.location->name.isEmpty())
        parts.append(part(t.location(), item.location->name));
    if (item.type && !item.type->name.isEmpty())
        parts.append(part(t.type(), item.type->name));
    if (!item.tags.isEmpty()) {
        QStringList names;
        names.reserve(item.tags.size());
        for (const Label &tag : item.tags)
            names.append(tag.name);
        parts.append(part(t.tagsPrefix(), names.join(QStringLiteral(", "))));
    }
    if (!item.item.itemId.isEmpty())
        parts.append(part(t.code(), item.item.itemId));
    // The kind of item decides here, not the number, so a shared item with a count of 0 still
    // shows it.
    if (item.item.instancesType == ItemInstancesType::shared)
        parts.append(part(t.count(), QString::number(item.item.count)));
    if (item.item.expirationDate)
        parts.append(part(t.expirationDate(),
                          formatDateSkeleton(*item.item.expirationDate, QStringLiteral("yMMMd"), dateLanguageTag(locale))));
    return parts.join(QStringLiteral("; "));
}

SelectionSheetItem ItemWithLabelsExtensions::toSelectionSheetItem(const ItemWithLabels &item,
                                                                  const tovrik_ui::CustomColorScheme &scheme,
                                                                  const Translations &t, const QLocale &locale)
{
    const QString summary = subtitle(item, t, locale);
    // The row's id is the item's own id, not the itemId that the summary shows as its code. An
    // empty summary becomes an unset subtitle instead of an empty string.
    return {
        .id = item.item.id,
        .title = item.item.name,
        .subtitle = summary.isEmpty() ? std::nullopt : std::optional<QString>(summary),
        .icon = screen_icons::cube,
        .iconBackgroundColor = scheme.accentGray,
        .activeIconBackgroundColor = scheme.primaryLight,
    };
}

SelectionSheetItem SelectionSheetItemExtensions::emptySuperiorLabel(const Translations &t, LabelType type,
                                                                    const tovrik_ui::CustomColorScheme &scheme)
{
    return {
        .id = QString(),
        .title = LabelTypeTranslations::labelTypeSuperiorTitle(t, type),
        .subtitle = LabelTypeTranslations::labelTypeSuperiorDescription(t, type),
        .icon = screen_icons::empty,
        .iconBackgroundColor = scheme.accentGray,
    };
}

} // namespace tovrik
