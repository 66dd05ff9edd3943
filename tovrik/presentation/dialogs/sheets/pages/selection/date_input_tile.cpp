/*
 * Turns an optional date into the options of a clearable icon tile, and holds the one date format
 * the tile uses.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_input_tile.h"

#include "foundation/date_skeleton_format.h"
#include "tovrik_ui/texts/text_table.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A free function because the base class takes the finished options in its constructor, before the
// tile itself exists.
CIconTile::Options tileOptions(const std::optional<foundation::DateTime> &date, const UiText &placeholder, std::function<void()> onClear,
                               std::function<void()> onTap)
{
    CIconTile::Options options;
    // The date is passed as a reader and not as finished text, so it is formatted in the language
    // of the table it is read with. The reader holds its own copy, as `date` is only a reference.
    options.subtitle = date ? UiText(UiText::Read([d = *date](const TextTable &t) { return DateInputTile::formatDate(d, t.languageCode()); }))
                            : placeholder;
    options.selected = date.has_value();
    options.depth = 1;
    options.mode = CIconTileMode::clearable;
    options.onClear = std::move(onClear);
    options.onTap = std::move(onTap);
    return options;
}

} // namespace

DateInputTile::DateInputTile(const UiText &label, IconData icon, const std::optional<foundation::DateTime> &date, const UiText &placeholder,
                             std::function<void()> onClear, std::function<void()> onTap, QWidget *parent)
    : CIconTile(label, icon, QColor(), tileOptions(date, placeholder, std::move(onClear), std::move(onTap)), parent)
{
}

QString DateInputTile::formatDate(const foundation::DateTime &date, const QString &languageCode)
{
    // An empty language code falls back to English.
    return foundation::formatDateSkeleton(date, QStringLiteral("yMMMd"), languageCode.isEmpty() ? QStringLiteral("en") : languageCode);
}

} // namespace tovrik
