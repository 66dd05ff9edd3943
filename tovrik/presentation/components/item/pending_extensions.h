/*
 * Declares free functions, grouped in namespaces by the domain type they serve, that give labels,
 * statuses, dates and sort fields their visible form. Callers pass in the Translations or the
 * locale on each call, so a text has to be asked for again after the language changes.
 */
#pragma once

// Stand-ins for the shared presentation extensions until they are merged; removed then.

#include "tovrik/domain/entities/label.h"
#include "tovrik/domain/filters/filter_presets.h"
#include "tovrik/domain/status/checkin_status.h"
#include "tovrik/domain/status/expiration_status.h"
#include "tovrik/i18n/translations.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

namespace tovrik {

namespace LabelUIExtensions {
QColor color(const Label &label);
tovrik_ui::IconData icon(const Label &label);
} // namespace LabelUIExtensions

namespace ExpirationStatusUI {
QString text(const ExpirationStatus &status, const Translations &t);
}

namespace CheckinStatusUI {
QString text(const CheckinStatus &status, const Translations &t);
}

namespace DateTimeRelativeX {
QString prettyPrint(const foundation::DateTime &value, AppLocale locale);
// The result depends on the moment of the call, so a text that is kept grows stale.
QString toRelativeTime(const foundation::DateTime &value, AppLocale locale);
} // namespace DateTimeRelativeX

namespace ItemMultipleIdentificationTypeX {
QString title(ItemInstancesType type, const Translations &t);
}

namespace ItemSortFieldTranslations {
QString trName(ItemSortField field, const Translations &t);
}

} // namespace tovrik
