/*
 * Turns display records into the content that the card views take, and holds the chip looks that
 * the table and compact lines use as well. A card's constructor runs the conversion before its
 * base class is built, so the view starts with finished texts, icons and flags. Error texts are
 * copied only for a record whose status is error.
 */
#include "tovrik_ui/gallery/preview_cards.h"

#include "tovrik_ui/constants/c_icons.h"

namespace tovrik_ui::gallery {

PreviewChip kindChip(LabelPreviewType type)
{
    switch (type) {
    case LabelPreviewType::location: return {valueName(type), CAccentColor::orange, CIcons::mapPin};
    case LabelPreviewType::type: return {valueName(type), CAccentColor::purple, CIcons::shapes};
    // Leaves the switch for the return below, which also gives the tag look to a value outside the
    // enumerators.
    case LabelPreviewType::tag: break;
    }
    return {valueName(LabelPreviewType::tag), CAccentColor::green, CIcons::tag};
}

PreviewChip statusChip(LabelPreviewStatus status)
{
    if (status == LabelPreviewStatus::error)
        return {QStringLiteral("Error"), CAccentColor::red, CIcons::warning};
    return {QStringLiteral("OK"), CAccentColor::green, CIcons::check};
}

namespace {

ItemPreviewCardContent itemContent(const ItemPreviewData &data, std::function<void()> onRemove)
{
    const QStringList errors = data.errors.value_or(QStringList());
    // Looks for the word anywhere in each error, ignoring the error's case: "Unknown Location"
    // marks the location field. Only the error is lowered, so the word must be given in lower
    // case.
    const auto named = [&errors](QLatin1String word) {
        for (const QString &error : errors) {
            if (error.toLower().contains(word))
                return true;
        }
        return false;
    };
    // An empty text becomes no value at all, so the field is passed on as missing and not as
    // blank.
    const auto present = [](const QString &value) { return value.isEmpty() ? std::nullopt : std::optional<QString>(value); };
    ItemPreviewCardContent content;
    content.name = data.name;
    content.code = data.code;
    content.isError = data.status == ItemPreviewStatus::error;
    content.errorChip = QStringLiteral("Error");
    // The marks follow the error texts alone, whatever the status says. The quantity is never
    // marked, and 0 is passed on as the text "0", not as missing.
    content.fields = {
        {QStringLiteral("Location"), CIcons::mapPin, CAccentColor::orange, present(data.location), named(QLatin1String("location"))},
        {QStringLiteral("Type"), CIcons::shapes, CAccentColor::purple, present(data.type), named(QLatin1String("type"))},
        {QStringLiteral("Quantity"), CIcons::hash, CAccentColor::primary, QString::number(data.quantity), false},
    };
    content.tagsCaption = QStringLiteral("Tags");
    content.tags = data.tags;
    if (content.isError) {
        for (const QString &error : errors)
            content.errors.append(error);
    }
    content.errorSurface = CSurfaceType::transparent;
    content.onRemove = std::move(onRemove);
    return content;
}

LabelPreviewCardContent labelContent(const LabelPreviewData &data, std::function<void()> onRemove)
{
    LabelPreviewCardContent content;
    content.kind = kindChip(data.type);
    content.status = statusChip(data.status);
    content.name = data.name;
    content.parentPrefix = QStringLiteral("Parent: ");
    content.parentName = data.parentName;
    content.isError = data.status == LabelPreviewStatus::error;
    // Without a message an error card still has its error chip and look, but no banner text.
    if (content.isError && data.errorMessage)
        content.errorMessage = UiText(*data.errorMessage);
    content.onRemove = std::move(onRemove);
    return content;
}

} // namespace

ItemPreviewCard::ItemPreviewCard(const ItemPreviewData &data, std::function<void()> onRemove)
    : ItemPreviewCardView(itemContent(data, std::move(onRemove)))
{
}

LabelPreviewCard::LabelPreviewCard(const LabelPreviewData &data, std::function<void()> onRemove)
    : LabelPreviewCardView(labelContent(data, std::move(onRemove)))
{
}

} // namespace tovrik_ui::gallery
