/*
 * Turns validated import rows into the contents of preview cards, and builds the bar with the
 * counts and the errors-only switch. Each card's constructor passes its row through itemContent()
 * or labelContent() and hands the result to the base view, together with the callback for its
 * remove button. The texts are localised readers, while names, codes and tags come straight from
 * the row.
 */
#include "tovrik/presentation/pages/bulk_insert/import_preview_cards.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"


namespace tovrik {

using namespace tovrik_ui;

namespace {

// Tells whether one of the row's errors is of the given kind, so that itemContent() can mark the
// very field it concerns.
template <typename Kind>
bool hasError(const QList<ImportRowError> &errors)
{
    return std::any_of(errors.begin(), errors.end(), [](const ImportRowError &e) { return e.is<Kind>(); });
}

// Captures a copy of the error, so the text does not depend on the row staying alive.
UiText errorText(const ImportRowError &error)
{
    return localised([error](const Translations &t) { return error.message(t); });
}

ItemPreviewCardContent itemContent(const ImportItemRow &row, std::function<void()> onRemove)
{
    ItemPreviewCardContent content;
    content.name = row.name;
    // A generated code wins over the one in the row; without either, the card has no code.
    content.code = row.generatedCode ? row.generatedCode : row.code;
    content.isError = row.status == ImportRowStatus::error;
    content.errorChip = localised([](const Translations &t) { return t.bulkInsert().error(); });
    // The last value of each field marks it as wrong: a location that was not found marks the
    // location field, an unknown type the type field. The quantity is not marked here.
    content.fields = {
        {localised([](const Translations &t) { return t.bulkInsert().locationTitle(); }), CIcons::mapPin, CAccentColor::orange,
         row.locationName, hasError<ImportLocationNotFoundError>(row.errors)},
        {localised([](const Translations &t) { return t.bulkInsert().typeTitle(); }), CIcons::shapes, CAccentColor::purple,
         row.typeName, hasError<ImportTypeNotFoundError>(row.errors)},
        {localised([](const Translations &t) { return t.bulkInsert().quantityTitle(); }), CIcons::hash, CAccentColor::primary,
         QString::number(row.quantity), false},
    };
    content.tagsCaption = localised([](const Translations &t) { return t.bulkInsert().tagsTitle(); });
    content.tags = row.tagNames;
    // Messages are listed only for a row whose status is error, whereas the field marks above
    // follow row.errors whatever the status.
    if (content.isError) {
        for (const ImportRowError &error : row.errors)
            content.errors.append(errorText(error));
    }
    content.errorSurface = CSurfaceType::card;
    content.onRemove = std::move(onRemove);
    return content;
}

// An empty optional equals neither value, so a label whose type was not resolved gets the tag
// chip, just as a tag does.
PreviewChip labelKind(const std::optional<LabelType> &type)
{
    if (type == LabelType::location)
        return {localised([](const Translations &t) { return t.bulkInsert().locationTitle(); }), CAccentColor::orange, CIcons::mapPin};
    if (type == LabelType::type)
        return {localised([](const Translations &t) { return t.bulkInsert().typeTitle(); }), CAccentColor::purple, CIcons::shapes};
    return {localised([](const Translations &t) { return t.bulkInsert().tagTitle(); }), CAccentColor::green, CIcons::tag};
}

LabelPreviewCardContent labelContent(const ImportLabelRow &row, std::function<void()> onRemove)
{
    const bool error = row.status == ImportRowStatus::error;
    LabelPreviewCardContent content;
    content.kind = labelKind(row.resolvedType);
    content.status = error ? PreviewChip{localised([](const Translations &t) { return t.bulkInsert().error(); }), CAccentColor::red,
                                         CIcons::warning}
                           : PreviewChip{localised([](const Translations &t) { return t.bulkInsert().valid(1); }), CAccentColor::green,
                                         CIcons::check};
    content.name = row.name;
    content.parentPrefix = localised([](const Translations &t) { return t.bulkInsert().parent() + QStringLiteral(": "); });
    content.parentName = row.parentName;
    content.isError = error;
    // A label card shows the first error only, unlike the item card, which lists them all. The
    // check for an empty list is needed because first() must not be called on one.
    if (error && !row.errors.isEmpty())
        content.errorMessage = errorText(row.errors.first());
    content.onRemove = std::move(onRemove);
    return content;
}

} // namespace

ItemPreviewCard::ItemPreviewCard(const ImportItemRow &row, std::function<void()> onRemove)
    : ItemPreviewCardView(itemContent(row, std::move(onRemove)))
{
}

LabelPreviewCard::LabelPreviewCard(const ImportLabelRow &row, std::function<void()> onRemove)
    : LabelPreviewCardView(labelContent(row, std::move(onRemove)))
{
}

// Shows the state it is built with and does not change it on a press: the lambda keeps errorsOnly
// by value. Built with true, the button reads showAll and reports false on every press, so showing
// the new state takes a new bar.
ValidationStatsBar::ValidationStatsBar(int validCount, int errorCount, bool errorsOnly, std::function<void(bool)> onToggle,
                                       const Texts &texts, QWidget *parent)
    : QWidget(parent)
{
    m_validChip = new CStatusChip(texts.valid(validCount), CAccentColor::green, CIcons::check);
    m_validChip->setObjectName(QStringLiteral("valid"));
    m_errorChip = new CStatusChip(texts.errors(errorCount), CAccentColor::red, CIcons::warning);
    m_errorChip->setObjectName(QStringLiteral("errors"));
    m_toggle = new CSmallOutlinedButton(errorsOnly ? texts.showAll : texts.errorsOnly,
                                        [onToggle = std::move(onToggle), errorsOnly] {
                                            // Calling an empty std::function would throw, so a bar
                                            // without a callback ignores the press.
                                            if (onToggle)
                                                onToggle(!errorsOnly);
                                        },
                                        errorsOnly, errorsOnly ? screen_icons::funnelX : screen_icons::funnel);
    m_toggle->setObjectName(QStringLiteral("errorsOnly"));
    Row{m_validChip, m_errorChip, stretch(), m_toggle}.spacing(8).attachTo(this);
}

} // namespace tovrik
