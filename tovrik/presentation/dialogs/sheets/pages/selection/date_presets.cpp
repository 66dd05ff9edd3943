#include "tovrik/presentation/dialogs/sheets/pages/selection/date_presets.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

namespace {

using tovrik_ui::IconData;
using Text = QString (Translations::*)() const;

template <typename T>
DatePresetItem<T> row(Text text, IconData icon, T value, std::optional<Text> sectionTitle = std::nullopt)
{
    DatePresetItem<T> item{localised(text), value, icon};
    if (sectionTitle)
        item.sectionTitle = localised(*sectionTitle);
    return item;
}

template <typename T>
DatePresetItem<T> customRow()
{
    return {localised(&Translations::customDateRange), T::custom, kCustomRangeIcon, true};
}

} // namespace

QList<DatePresetItem<ExpirationFilterPreset>> buildExpirationPresets()
{
    using P = ExpirationFilterPreset;
    return {row(&Translations::expiredItems, IconData{57612}, P::expired),
            row(&Translations::expiringThisWeek, IconData{57608}, P::thisWeek),
            row(&Translations::expiringThisMonth, IconData{57610}, P::thisMonth), customRow<P>()};
}

QList<DatePresetItem<VerificationFilterPreset>> buildVerificationPresets()
{
    using P = VerificationFilterPreset;
    constexpr IconData verified{57732}, notVerified{57760};
    return {row(&Translations::unverified, IconData{58344}, P::unverified),
            row(&Translations::verifiedToday, verified, P::verifiedToday, Text(&Translations::verifiedInLast)),
            row(&Translations::verifiedThisWeek, verified, P::verifiedThisWeek),
            row(&Translations::verifiedThisMonth, verified, P::verifiedThisMonth),
            row(&Translations::verifiedInLast3Months, verified, P::verifiedLast3Months),
            row(&Translations::verifiedInLast6Months, verified, P::verifiedLast6Months),
            row(&Translations::verifiedInLastYear, verified, P::verifiedLastYear),
            row(&Translations::notVerifiedInLast3Months, notVerified, P::notVerifiedLast3Months, Text(&Translations::notVerifiedInLast)),
            row(&Translations::notVerifiedInLast6Months, notVerified, P::notVerifiedLast6Months),
            row(&Translations::notVerifiedInLastYear, notVerified, P::notVerifiedLastYear),
            customRow<P>()};
}

QList<DatePresetItem<LastModifiedFilterPreset>> buildLastModifiedPresets()
{
    using P = LastModifiedFilterPreset;
    constexpr IconData icon{58292};
    return {row(&Translations::modifiedToday, icon, P::today),
            row(&Translations::modifiedYesterday, icon, P::yesterday),
            row(&Translations::modifiedThisWeek, icon, P::thisWeek),
            row(&Translations::modifiedThisMonth, icon, P::thisMonth),
            row(&Translations::modifiedInLast3Months, icon, P::last3Months),
            row(&Translations::modifiedInLastYear, icon, P::lastYear),
            customRow<P>()};
}

QList<DatePresetItem<CreatedFilterPreset>> buildCreatedPresets()
{
    using P = CreatedFilterPreset;
    constexpr IconData icon{58324};
    return {row(&Translations::createdToday, icon, P::today),
            row(&Translations::createdYesterday, icon, P::yesterday),
            row(&Translations::createdThisWeek, icon, P::thisWeek),
            row(&Translations::createdThisMonth, icon, P::thisMonth),
            row(&Translations::createdInLast3Months, icon, P::last3Months),
            row(&Translations::createdInLastYear, icon, P::lastYear),
            customRow<P>()};
}

QList<DatePresetItem<LastPrintedFilterPreset>> buildLastPrintedPresets()
{
    using P = LastPrintedFilterPreset;
    constexpr IconData printed{58332}, notPrinted{58592};
    return {row(&Translations::neverPrinted, IconData{58334}, P::neverPrinted),
            row(&Translations::printedToday, printed, P::printedToday),
            row(&Translations::printedThisWeek, printed, P::printedThisWeek),
            row(&Translations::printedThisMonth, printed, P::printedThisMonth),
            row(&Translations::printedInLast3Months, printed, P::printedLast3Months),
            row(&Translations::notPrintedThisWeek, notPrinted, P::notPrintedThisWeek),
            row(&Translations::notPrintedThisMonth, notPrinted, P::notPrintedThisMonth),
            row(&Translations::notPrintedInLast3Months, notPrinted, P::notPrintedLast3Months),
            customRow<P>()};
}

} // namespace tovrik
