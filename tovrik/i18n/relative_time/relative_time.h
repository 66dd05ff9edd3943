#pragma once

#include "tovrik/i18n/relative_time/relative_time_messages.h"

#include "foundation/date_time.h"

#include <QString>

#include <memory>

namespace tovrik {

// Relative-time phrases ("2 days ago", "před 2 dny") by locale name. English and Czech ("cs",
// "cs_short") are built in; other wordings can be registered; a name without a wording gets English.
class RelativeTime {
public:
    // Registers (or replaces) the wording of `locale` ("cs", "cs_short"). Safe from any thread.
    static void setLocaleMessages(const QString &locale, std::shared_ptr<const RelativeTimeMessages> messages);

    // The phrase for `date` seen from `now` in the wording of `locale`. A date after `now` is
    // described as a future one only when `allowFromNow` is set; otherwise it reads as now.
    static QString format(const foundation::DateTime &date, const foundation::DateTime &now, const QString &locale,
                          bool allowFromNow = false);

private:
    static std::shared_ptr<const RelativeTimeMessages> messagesFor(const QString &locale);
};

} // namespace tovrik
