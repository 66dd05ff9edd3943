/*
 * Maps preset values of the items filter to their translated texts. There is one overload per
 * preset enum, so a caller, a template included, writes text(preset, t) and the argument's type
 * picks the switch. `none` and `custom` leave the switch and reach the empty return at the end.
 */
#include "tovrik/presentation/components/filters/filter_preset_texts.h"

#include "tovrik/i18n/translations.h"

namespace tovrik::FilterPresetTexts {

// A custom count has no text here because its wording depends on the bounds; the caller builds it
// with formatCountRange, for example "2-7".
QString text(CountFilterPreset p, const Translations &t)
{
    switch (p) {
    case CountFilterPreset::zero: return t.countFilterEmpty();
    case CountFilterPreset::lowStock: return t.countFilterLow();
    case CountFilterPreset::belowFive: return t.countFilterBelowFive();
    case CountFilterPreset::belowTen: return t.countFilterBelowTen();
    // The two values without a text are listed instead of covered by a default, so a compiler that
    // warns about unhandled enumerators points at a newly added preset.
    case CountFilterPreset::none:
    case CountFilterPreset::custom: break;
    }
    return {};
}

QString text(ExpirationFilterPreset p, const Translations &t)
{
    switch (p) {
    case ExpirationFilterPreset::expired: return t.expiredItems();
    case ExpirationFilterPreset::thisWeek: return t.expiringThisWeek();
    case ExpirationFilterPreset::thisMonth: return t.expiringThisMonth();
    case ExpirationFilterPreset::none:
    case ExpirationFilterPreset::custom: break;
    }
    // An empty result means there is no fixed text, so a caller must test for `custom` first and
    // format the range itself.
    return {};
}

// Positive and negative periods are separate values with their own texts: verifiedLastYear and
// notVerifiedLastYear don't share a wording with a "not" put in front.
QString text(VerificationFilterPreset p, const Translations &t)
{
    switch (p) {
    case VerificationFilterPreset::unverified: return t.unverified();
    case VerificationFilterPreset::verifiedToday: return t.verifiedToday();
    case VerificationFilterPreset::verifiedThisWeek: return t.verifiedThisWeek();
    case VerificationFilterPreset::verifiedThisMonth: return t.verifiedThisMonth();
    case VerificationFilterPreset::verifiedLast3Months: return t.verifiedInLast3Months();
    case VerificationFilterPreset::verifiedLast6Months: return t.verifiedInLast6Months();
    case VerificationFilterPreset::verifiedLastYear: return t.verifiedInLastYear();
    case VerificationFilterPreset::notVerifiedLast3Months: return t.notVerifiedInLast3Months();
    case VerificationFilterPreset::notVerifiedLast6Months: return t.notVerifiedInLast6Months();
    case VerificationFilterPreset::notVerifiedLastYear: return t.notVerifiedInLastYear();
    case VerificationFilterPreset::none:
    case VerificationFilterPreset::custom: break;
    }
    return {};
}

// Uses the same enumerator names as the CreatedFilterPreset overload, so the argument's type alone
// decides the wording: `today` gives modifiedToday here and createdToday there.
QString text(LastModifiedFilterPreset p, const Translations &t)
{
    switch (p) {
    case LastModifiedFilterPreset::today: return t.modifiedToday();
    case LastModifiedFilterPreset::yesterday: return t.modifiedYesterday();
    case LastModifiedFilterPreset::thisWeek: return t.modifiedThisWeek();
    case LastModifiedFilterPreset::thisMonth: return t.modifiedThisMonth();
    case LastModifiedFilterPreset::last3Months: return t.modifiedInLast3Months();
    case LastModifiedFilterPreset::lastYear: return t.modifiedInLastYear();
    case LastModifiedFilterPreset::none:
    case LastModifiedFilterPreset::custom: break;
    }
    return {};
}

// A period added here usually has a twin in LastModifiedFilterPreset; each needs its own
// translation.
QString text(CreatedFilterPreset p, const Translations &t)
{
    switch (p) {
    case CreatedFilterPreset::today: return t.createdToday();
    case CreatedFilterPreset::yesterday: return t.createdYesterday();
    case CreatedFilterPreset::thisWeek: return t.createdThisWeek();
    case CreatedFilterPreset::thisMonth: return t.createdThisMonth();
    case CreatedFilterPreset::last3Months: return t.createdInLast3Months();
    case CreatedFilterPreset::lastYear: return t.createdInLastYear();
    case CreatedFilterPreset::none:
    case CreatedFilterPreset::custom: break;
    }
    return {};
}

// neverPrinted stands apart from the notPrinted periods, which name a time span.
QString text(LastPrintedFilterPreset p, const Translations &t)
{
    switch (p) {
    case LastPrintedFilterPreset::neverPrinted: return t.neverPrinted();
    case LastPrintedFilterPreset::printedToday: return t.printedToday();
    case LastPrintedFilterPreset::printedThisWeek: return t.printedThisWeek();
    case LastPrintedFilterPreset::printedThisMonth: return t.printedThisMonth();
    case LastPrintedFilterPreset::printedLast3Months: return t.printedInLast3Months();
    case LastPrintedFilterPreset::notPrintedThisWeek: return t.notPrintedThisWeek();
    case LastPrintedFilterPreset::notPrintedThisMonth: return t.notPrintedThisMonth();
    case LastPrintedFilterPreset::notPrintedLast3Months: return t.notPrintedInLast3Months();
    case LastPrintedFilterPreset::none:
    case LastPrintedFilterPreset::custom: break;
    }
    return {};
}

} // namespace tovrik::FilterPresetTexts
