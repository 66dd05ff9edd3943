/*
 * Turns domain values into what the item views show: colours and glyphs for labels, and texts for
 * statuses, dates and sort fields. The functions keep no state; wording comes from the
 * Translations or locale passed in, and only the relative time also reads the system clock.
 * Unusable label data leads to a fallback and not to an error.
 */
#include "tovrik/presentation/components/item/pending_extensions.h"

#include "foundation/clock.h"
#include "foundation/date_skeleton_format.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <cmath>

namespace tovrik {

// Reads the stored hex text as AARRGGBB: "#FF336699" becomes the opaque colour with red 0x33,
// green 0x66 and blue 0x99. Empty text, more than 8 digits or a non-hex character leaves ok false
// and gives the grey 0xFF9E9E9E. The limit of 8 digits is what fits into 32 bits.
QColor LabelUIExtensions::color(const Label &label)
{
    bool ok = false;
    QString hex = label.iconBackgroundColor;
    hex.remove(QLatin1Char('#'));
    const quint32 value = hex.isEmpty() || hex.size() > 8 ? 0 : hex.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(value) : QColor::fromRgba(0xFF9E9E9E);
}

tovrik_ui::IconData LabelUIExtensions::icon(const Label &label)
{
    const tovrik_ui::IconData fallback{label.type == LabelType::location ? 0xE316u : label.type == LabelType::type ? 0xE1DAu : 0xE478u};
    const char32_t code = char32_t(label.iconCode);
    // The limits are checked on the signed iconCode, because a negative code has already wrapped
    // to a large value in code.
    if (label.iconCode <= 0 || label.iconCode > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return fallback;
    const tovrik_ui::IconData icon{code};
    return tovrik_ui::IconPainter::hasGlyph(icon) ? icon : fallback;
}

QString ExpirationStatusUI::text(const ExpirationStatus &status, const Translations &t)
{
    switch (status.level) {
    case ExpirationLevel::expired:
        // The sign is dropped for the text, so a daysLeft of -3 is passed on as 3.
        return t.expired(std::abs(status.daysLeft));
    case ExpirationLevel::today:
        return t.expiringToday();
    default:
        return t.expiresIn(status.daysLeft);
    }
}

QString CheckinStatusUI::text(const CheckinStatus &status, const Translations &t)
{
    switch (status.level) {
    case CheckinLevel::recent:
        // The tests run from small to large and rely on that order, each seeing what the earlier
        // ones let through. So 5 days gives "days ago" with 5, 10 days gives last week, 20 days
        // gives 20 / 7 = 2 weeks, and from 28 days the months are used.
        if (status.daysSince <= 0)
            return t.verifiedToday();
        if (status.daysSince == 1)
            return t.verifiedYesterday();
        if (status.daysSince < 7)
            return t.verifiedDaysAgo(status.daysSince);
        if (status.daysSince < 14)
            return t.verifiedLastWeek();
        if (status.daysSince < 28)
            return t.verifiedWeeksAgo(status.daysSince / 7);
        return t.checkedInRecently(status.monthsSince);
    case CheckinLevel::soon:
        return t.checkinNotLongAgo(status.monthsSince);
    case CheckinLevel::overdue:
        return t.checkinOverdue(status.monthsSince);
    case CheckinLevel::critical:
        return t.checkinCritical(status.monthsSince);
    }
    return {};
}

QString DateTimeRelativeX::prettyPrint(const foundation::DateTime &value, AppLocale locale)
{
    // The skeleton names the wanted fields (year, short month, weekday, day) and leaves their
    // order and punctuation to the language.
    return foundation::formatDateSkeleton(value, QStringLiteral("yMMMEd"), locale.languageCode());
}

QString DateTimeRelativeX::toRelativeTime(const foundation::DateTime &value, AppLocale locale)
{
    // Positive for a past date, negative for a future one; the sign picks the wording at the end.
    const qint64 ms = foundation::Clock::system()->now().microsecondsSinceEpoch() / 1000 - value.microsecondsSinceEpoch() / 1000;
    // Part days are cut off: 60 hours is 216,000,000 ms and counts as 2 days, giving "2 days ago"
    // or "2 days from now". Languages other than "cs" get the English words.
    const qint64 days = std::abs(ms) / 86'400'000;
    const bool cs = locale.languageCode() == QLatin1String("cs");
    const QString amount = days == 0 ? (cs ? QStringLiteral("chvílí") : QStringLiteral("today"))
                                     : QString::number(days) + (cs ? QStringLiteral(" dny") : QStringLiteral(" days"));
    if (days == 0)
        return cs ? QStringLiteral("před chvílí") : QStringLiteral("a moment ago");
    return ms >= 0 ? (cs ? QStringLiteral("před ") + amount : amount + QStringLiteral(" ago"))
                   : (cs ? QStringLiteral("za ") + amount : amount + QStringLiteral(" from now"));
}

QString ItemMultipleIdentificationTypeX::title(ItemInstancesType type, const Translations &t)
{
    return type == ItemInstancesType::shared ? t.identificationShared() : t.identificationUnique();
}

QString ItemSortFieldTranslations::trName(ItemSortField field, const Translations &t)
{
    switch (field) {
    case ItemSortField::name: return t.name();
    case ItemSortField::expirationDate: return t.expirationDate();
    case ItemSortField::createdAt: return t.createdAt();
    case ItemSortField::updatedAt: return t.updatedAt();
    case ItemSortField::lastCheckinDate: return t.lastCheckinDate();
    case ItemSortField::count: return t.count();
    }
    // Reached when field holds a value outside the listed enumerators; the name is then empty.
    return {};
}

} // namespace tovrik
