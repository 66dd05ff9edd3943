/*
 * Builds the tile's text from the print date, the label count and the name of the user who
 * printed. The constructor wraps a builder that watches the user, so a name that arrives or
 * changes later makes the text anew through printingDetails and printingText.
 */
#include "tovrik/presentation/printing/sections/item_printing_extra_info_tile.h"

#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/presentation/components/item/item_date_time_extra_info_tile.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *printingText(const foundation::DateTime &printedAt, const QString &details)
{
    // The values are captured by copy because the span builder can run after this function has
    // returned. The spans follow each other without a separator, so `details` has to bring its own
    // leading space.
    return new TextSpanView(
        [printedAt, details](const CustomColorScheme &s) {
            return TextSpan{{},
                            s.textStyles.regular16Primary(),
                            {TextSpan{localised(&Translations::lastPrintedDate), s.textStyles.bold16Primary(), {}},
                             TextSpan{QStringLiteral(": "), s.textStyles.bold16Primary(), {}},
                             TextSpan{itemDateText(printedAt), std::nullopt, {}},
                             TextSpan{itemRelativeTimeText(printedAt), s.textStyles.regular14Secondary(), {}},
                             TextSpan{details, s.textStyles.regular14Primary(), {}}}};
        },
        true);
}

} // namespace

QString ItemPrintingExtraInfoTile::printingDetails(std::optional<qint64> count, const std::optional<QString> &userName)
{
    // Presence counts, not value: a count of 0 still gives " (0×)". A count of 3 alone gives "
    // (3×)", and the comma appears only when a name follows it.
    if (!count && !userName)
        return {};
    QString out = QStringLiteral(" (");
    if (count)
        out += QString::number(*count) + QStringLiteral("×");
    if (count && userName)
        out += QStringLiteral(", ");
    if (userName)
        out += *userName;
    return out + QStringLiteral(")");
}

ItemPrintingExtraInfoTile::ItemPrintingExtraInfoTile(const foundation::DateTime &printedAt, std::optional<qint64> count,
                                                     std::optional<QString> userId, QWidget *parent)
    : ItemExtraInfoTile(new ConsumerView([printedAt, count, userId](ViewRef &ref) {
                            std::optional<QString> name;
                            if (userId) {
                                const auto user = ref.watch(watchUserByIdProvider(*userId));
                                // The first check covers a stream that has no value to give, the
                                // second a value that holds no user; either way the name is left
                                // out.
                                if (const auto value = user.valueOrNull(); value && *value)
                                    name = (*value)->name;
                            }
                            return printingText(printedAt, printingDetails(count, name));
                        }),
                        parent)
{
}

} // namespace tovrik
