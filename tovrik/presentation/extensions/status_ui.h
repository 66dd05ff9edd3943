#pragma once

#include "tovrik/domain/status/checkin_status.h"
#include "tovrik/domain/status/expiration_status.h"

#include <QString>

namespace tovrik {

class Translations;

namespace CheckinStatusUI {
// "Verified today", "Verified last week", "Overdue - 7 months", …: recent check-ins by days (then
// weeks, then months), the other levels by months.
QString text(const CheckinStatus &status, const Translations &t);
} // namespace CheckinStatusUI

namespace ExpirationStatusUI {
// "Expired 3 days ago" (the days without sign), "Expires today", "Expires in 30 days".
QString text(const ExpirationStatus &status, const Translations &t);
} // namespace ExpirationStatusUI

} // namespace tovrik
