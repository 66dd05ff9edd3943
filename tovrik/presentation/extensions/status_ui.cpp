/*
 * Chooses the sentence for a check-in or expiration status from its level; a level outside the
 * named ones gives an empty text.
 */
#include "tovrik/presentation/extensions/status_ui.h"

#include "tovrik/i18n/translations.h"

#include <cstdlib>

namespace tovrik {

QString CheckinStatusUI::text(const CheckinStatus &status, const Translations &t)
{
    switch (status.level) {
    case CheckinLevel::recent: {
        // The first matching limit wins, so the order matters. Zero or a negative count reads as
        // today, 7 to 13 as last week, and 14 to 27 in whole weeks: 20 / 7 gives 2. From 28 on,
        // months are used.
        const int days = status.daysSince;
        if (days <= 0)
            return t.verifiedToday();
        if (days == 1)
            return t.verifiedYesterday();
        if (days <= 6)
            return t.verifiedDaysAgo(days);
        if (days <= 13)
            return t.verifiedLastWeek();
        if (days <= 27)
            return t.verifiedWeeksAgo(days / 7);
        return t.checkedInRecently(status.monthsSince);
    }
    case CheckinLevel::soon: return t.checkinNotLongAgo(status.monthsSince);
    case CheckinLevel::overdue: return t.checkinOverdue(status.monthsSince);
    case CheckinLevel::critical: return t.checkinCritical(status.monthsSince);
    }
    return {};
}

QString ExpirationStatusUI::text(const ExpirationStatus &status, const Translations &t)
{
    switch (status.level) {
    // Here the sentence itself says "ago", so -3 is passed as 3.
    case ExpirationLevel::expired: return t.expired(std::abs(status.daysLeft));
    case ExpirationLevel::today: return t.expiringToday();
    case ExpirationLevel::soon:
    case ExpirationLevel::safe: return t.expiresIn(status.daysLeft);
    }
    return {};
}

} // namespace tovrik
