/*
 * Gives the preview enumerators fixed names, which also reach the screen, since the kind chip
 * shows valueName().
 */
#include "tovrik_ui/gallery/preview_data.h"

namespace tovrik_ui::gallery {

QString valueName(LabelPreviewType value)
{
    switch (value) {
    case LabelPreviewType::location: return QStringLiteral("location");
    case LabelPreviewType::type: return QStringLiteral("type");
    case LabelPreviewType::tag: return QStringLiteral("tag");
    }
    // Reached only by a number outside the enumerators. With no default branch, a compiler can
    // warn when a new enumerator is left out.
    return {};
}

QString toString(LabelPreviewType value) { return QStringLiteral("LabelPreviewType.") + valueName(value); }

// Whatever is not valid reads as error, so a third enumerator would need a branch of its own.
QString toString(LabelPreviewStatus value)
{
    return value == LabelPreviewStatus::valid ? QStringLiteral("LabelPreviewStatus.valid") : QStringLiteral("LabelPreviewStatus.error");
}

QString toString(LabelPreviewLayout value)
{
    switch (value) {
    case LabelPreviewLayout::table: return QStringLiteral("LabelPreviewLayout.table");
    case LabelPreviewLayout::cards: return QStringLiteral("LabelPreviewLayout.cards");
    case LabelPreviewLayout::compact: return QStringLiteral("LabelPreviewLayout.compact");
    }
    return {};
}

QString toString(ItemPreviewStatus value)
{
    return value == ItemPreviewStatus::valid ? QStringLiteral("ItemPreviewStatus.valid") : QStringLiteral("ItemPreviewStatus.error");
}

} // namespace tovrik_ui::gallery
