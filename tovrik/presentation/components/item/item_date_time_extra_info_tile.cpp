/*
 * Builds the info row for a date: a run of styled text spans made from a label and a DateTime,
 * handed to ItemExtraInfoTile as its content. The two free functions return UiText wrapping a
 * lambda over Translations, so the date is formatted with the locale of whichever text table the
 * lambda is called with. They hold no widget state, so other rows can use them on their own.
 */
#include "tovrik/presentation/components/item/item_date_time_extra_info_tile.h"

#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

UiText itemDateText(const foundation::DateTime &dateTime)
{
    // The DateTime is captured by value because the lambda may run after the caller's reference is
    // gone.
    return localised([dateTime](const Translations &t) { return DateTimeRelativeX::prettyPrint(dateTime, uiLocaleOf(t)); });
}

UiText itemRelativeTimeText(const foundation::DateTime &dateTime)
{
    return localised([dateTime](const Translations &t) {
        // The leading space and brackets belong to this text, so it can follow the date span
        // directly, as in "<date> (3 days ago)".
        return QStringLiteral(" (") + DateTimeRelativeX::toRelativeTime(dateTime, uiLocaleOf(t)) + QStringLiteral(")");
    });
}

ItemDateTimeExtraInfoTile::ItemDateTimeExtraInfoTile(const foundation::DateTime &dateTime, const UiText &label, QWidget *parent)
    : ItemExtraInfoTile(new TextSpanView(
                            [dateTime, label](const CustomColorScheme &s) {
                                // The date span passes no style of its own; the outer span names
                                // regular16Primary.
                                return TextSpan{{},
                                                s.textStyles.regular16Primary(),
                                                {TextSpan{label, s.textStyles.bold16Primary(), {}},
                                                 TextSpan{QStringLiteral(": "), s.textStyles.bold16Primary(), {}},
                                                 TextSpan{itemDateText(dateTime), std::nullopt, {}},
                                                 TextSpan{itemRelativeTimeText(dateTime), s.textStyles.regular14Secondary(), {}}}};
                            },
                            true),
                        parent)
{
}

} // namespace tovrik
