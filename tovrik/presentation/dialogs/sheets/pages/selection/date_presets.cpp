/*
 * Supplies the rows of five date filter lists, one function for each preset type. The order
 * written here is the order shown, with the custom row last in each list. Labels are given as
 * pointers to Translations members and turned into localised texts by the two helpers, which also
 * fill in what sets an ordinary row apart from the custom one. The rows carry only preset values:
 * the dates a preset stands for are not worked out here.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_presets.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/constants/c_icons.h"

namespace tovrik {

namespace {

using tovrik_ui::IconData;
using Text = QString (Translations::*)() const;

// An ordinary row, its preset type deduced from `value`. A section title belongs to the row that
// opens the section, not to the list.
template <typename T>
DatePresetItem<T> row(Text text, IconData icon, T value, std::optional<Text> sectionTitle = std::nullopt)
{
    DatePresetItem<T> item{localised(text), value, icon};
    if (sectionTitle)
        item.sectionTitle = localised(*sectionTitle);
    return item;
}

// The row that opens the custom range. T cannot be deduced without an argument, so callers name
// it, and it must have an enumerator `custom`. The final true sets isCustom, which makes the list
// expand the row and keep its tap from confirming.
template <typename T>
DatePresetItem<T> customRow()
{
    return {localised(&Translations::customDateRange), T::custom, screen_icons::sliders, true};
}

} // namespace

// Each preset should appear once in a list: DatePresetList marks every row whose value equals the
// selected one and names the rows after their values, so a repeat would give two selected rows
// with one name.
QList<DatePresetItem<ExpirationFilterPreset>> buildExpirationPresets()
{
    using P = ExpirationFilterPreset;
    return {row(&Translations::expiredItems, screen_icons::calendarX, P::expired),
            row(&Translations::expiringThisWeek, screen_icons::calendar, P::thisWeek),
            row(&Translations::expiringThisMonth, screen_icons::calendarBlank, P::thisMonth), customRow<P>()};
}

QList<DatePresetItem<VerificationFilterPreset>> buildVerificationPresets()
{
    using P = VerificationFilterPreset;
    // The first row stands above the sections. The title on verifiedToday heads the six rows down
    // to verifiedLastYear, and the one on notVerifiedLast3Months heads the rest. A new first row
    // in a section has to take the title over, or it lands above the heading.
    return {row(&Translations::unverified, screen_icons::question, P::unverified),
            row(&Translations::verifiedToday, screen_icons::checkCircle, P::verifiedToday, Text(&Translations::verifiedInLast)),
            row(&Translations::verifiedThisWeek, screen_icons::checkCircle, P::verifiedThisWeek),
            row(&Translations::verifiedThisMonth, screen_icons::checkCircle, P::verifiedThisMonth),
            row(&Translations::verifiedInLast3Months, screen_icons::checkCircle, P::verifiedLast3Months),
            row(&Translations::verifiedInLast6Months, screen_icons::checkCircle, P::verifiedLast6Months),
            row(&Translations::verifiedInLastYear, screen_icons::checkCircle, P::verifiedLastYear),
            row(&Translations::notVerifiedInLast3Months, screen_icons::clockCounterClockwise, P::notVerifiedLast3Months, Text(&Translations::notVerifiedInLast)),
            row(&Translations::notVerifiedInLast6Months, screen_icons::clockCounterClockwise, P::notVerifiedLast6Months),
            row(&Translations::notVerifiedInLastYear, screen_icons::clockCounterClockwise, P::notVerifiedLastYear),
            customRow<P>()};
}

// A flat list without section titles, so the rows are parted by plain gaps alone.
QList<DatePresetItem<LastModifiedFilterPreset>> buildLastModifiedPresets()
{
    using P = LastModifiedFilterPreset;
    return {row(&Translations::modifiedToday, screen_icons::pencilSimple, P::today),
            row(&Translations::modifiedYesterday, screen_icons::pencilSimple, P::yesterday),
            row(&Translations::modifiedThisWeek, screen_icons::pencilSimple, P::thisWeek),
            row(&Translations::modifiedThisMonth, screen_icons::pencilSimple, P::thisMonth),
            row(&Translations::modifiedInLast3Months, screen_icons::pencilSimple, P::last3Months),
            row(&Translations::modifiedInLastYear, screen_icons::pencilSimple, P::lastYear),
            customRow<P>()};
}

// The ordinary rows share one glyph, so only the label tells them apart.
QList<DatePresetItem<CreatedFilterPreset>> buildCreatedPresets()
{
    using P = CreatedFilterPreset;
    return {row(&Translations::createdToday, tovrik_ui::CIcons::plus, P::today),
            row(&Translations::createdYesterday, tovrik_ui::CIcons::plus, P::yesterday),
            row(&Translations::createdThisWeek, tovrik_ui::CIcons::plus, P::thisWeek),
            row(&Translations::createdThisMonth, tovrik_ui::CIcons::plus, P::thisMonth),
            row(&Translations::createdInLast3Months, tovrik_ui::CIcons::plus, P::last3Months),
            row(&Translations::createdInLastYear, tovrik_ui::CIcons::plus, P::lastYear),
            customRow<P>()};
}

// Mixes two opposite kinds of preset without section titles; the glyph separates them, a printer
// for items printed within a period and a warning for those not printed within it. neverPrinted
// comes first with a glyph of its own, as it names no period.
QList<DatePresetItem<LastPrintedFilterPreset>> buildLastPrintedPresets()
{
    using P = LastPrintedFilterPreset;
    return {row(&Translations::neverPrinted, screen_icons::prohibit, P::neverPrinted),
            row(&Translations::printedToday, screen_icons::printer, P::printedToday),
            row(&Translations::printedThisWeek, screen_icons::printer, P::printedThisWeek),
            row(&Translations::printedThisMonth, screen_icons::printer, P::printedThisMonth),
            row(&Translations::printedInLast3Months, screen_icons::printer, P::printedLast3Months),
            row(&Translations::notPrintedThisWeek, tovrik_ui::CIcons::warning, P::notPrintedThisWeek),
            row(&Translations::notPrintedThisMonth, tovrik_ui::CIcons::warning, P::notPrintedThisMonth),
            row(&Translations::notPrintedInLast3Months, tovrik_ui::CIcons::warning, P::notPrintedLast3Months),
            customRow<P>()};
}

} // namespace tovrik
