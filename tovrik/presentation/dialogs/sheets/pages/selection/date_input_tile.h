#pragma once

#include "tovrik_ui/components/tiles/c_icon_tile.h"

#include "foundation/date_time.h"

#include <optional>

namespace tovrik {

// One bound of a custom date range: indented one level, the glyph on a square tinted light
// primary while a date is set, neutral otherwise), the label in bold and under it the date
// ("yMMMd" in the tree's language) or the placeholder. While a date is set it shows as selected
// with a clear button that runs onClear; a tap elsewhere runs onTap.
class DateInputTile : public tovrik_ui::CIconTile {
    Q_OBJECT
public:
    DateInputTile(const tovrik_ui::UiText &label, tovrik_ui::IconData icon, const std::optional<foundation::DateTime> &date,
                  const tovrik_ui::UiText &placeholder, std::function<void()> onClear, std::function<void()> onTap,
                  QWidget *parent = nullptr);

    // The date in the form the tile shows it, for `languageCode`.
    static QString formatDate(const foundation::DateTime &date, const QString &languageCode);
};

} // namespace tovrik
