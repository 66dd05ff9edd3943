#pragma once

#include "tovrik/domain/statistics/activity_timeline_point.h"
#include "tovrik/domain/statistics/label_distribution.h"
#include "tovrik/domain/statistics/statistics_enums.h"
#include "tovrik/domain/status/status_enums.h"

#include "tovrik_ui/components/charts/c_bar_chart_data.h"
#include "tovrik_ui/components/charts/c_list_chart_data.h"
#include "tovrik_ui/components/charts/c_pie_chart_data.h"

#include "foundation/time_range.h"

#include <functional>
#include <optional>

namespace tovrik_ui {
struct CustomColorScheme;
}

namespace tovrik {

class Translations;

// The translation from statistics records to the kit's chart points. Texts are read from the text
// table each time it changes, so the charts follow a language switch.

// n colours evenly spread around the hue circle (saturation 0.6, lightness 0.5, opaque).
QList<QColor> generateColorPalette(int n);

// A stored label colour ("#AARRGGBB"; six digits give alpha 0) or none when absent or unreadable,
// so the caller's palette colour applies instead of a fallback grey.
std::optional<QColor> parseHexColor(const std::optional<QString> &text);

// The shown name of a distribution point: its id and its stored name.
using LabelNameFunction = std::function<tovrik_ui::UiText(const QString &id, const QString &name)>;

namespace SpecialLabelIdTranslation {
// "no_location" and "no_type" in the table's language, any other id the fallback name.
QString translateLabelId(const QString &labelId, const Translations &texts, const QString &fallbackName);
// The same as a text that follows the language (names stay plain text).
tovrik_ui::UiText labelText(const QString &labelId, const QString &fallbackName);
} // namespace SpecialLabelIdTranslation

namespace LabelDistributionPointListExtension {
QList<tovrik_ui::CPieChartData> toPieChartData(const QList<LabelDistributionPoint> &points, const LabelNameFunction &name);
// Percentages are the exact shares of the total (0 everywhere when the total is 0).
QList<tovrik_ui::CListChartData> toListChartData(const QList<LabelDistributionPoint> &points, const LabelNameFunction &name);
} // namespace LabelDistributionPointListExtension

// The week number of a date: floor((day of year - weekday + 10) / 7), weekday 1 for Monday; no
// correction at the year's ends (week 0 and 53 occur).
int weekNumber(const foundation::DateTime &date);

// The label and the short label of the period starting at `date` ("Mon"; "Week 12"/"W12";
// "January"/"Jan"; "2025"/"25"), weekday and month names in `localeTag`'s language.
std::pair<QString, QString> periodLabels(const foundation::DateTime &date, foundation::Period period,
                                         const QString &weekWord, const QString &localeTag);
// The same as texts of the current language (its week word and its date names).
std::pair<tovrik_ui::UiText, tovrik_ui::UiText> periodLabelTexts(const foundation::DateTime &date, foundation::Period period);

// The series keys of the activity chart, in order.
inline const QStringList kActivitySeriesKeys{QStringLiteral("created"), QStringLiteral("modified"), QStringLiteral("deleted"),
                                             QStringLiteral("verified"), QStringLiteral("printed")};

namespace ActivityTimelinePointListExtension {
QList<tovrik_ui::CGroupedBarChartData> toGroupedBarChartData(const QList<ActivityTimelinePoint> &points, foundation::Period period);
} // namespace ActivityTimelinePointListExtension

namespace ActivityChartSeriesBuilder {
QList<tovrik_ui::CBarChartSeries> activityChartSeries(const tovrik_ui::CustomColorScheme &scheme, const tovrik_ui::UiText &created,
                                                      const tovrik_ui::UiText &modified, const tovrik_ui::UiText &deleted,
                                                      const tovrik_ui::UiText &verified, const tovrik_ui::UiText &printed);
} // namespace ActivityChartSeriesBuilder

// The display texts of buckets and periods.
QString bucketLabel(ExpirationBucket bucket, const Translations &t);
QString bucketLabel(VerificationBucket bucket, const Translations &t);
QString bucketLabel(ItemAgeBucket bucket, const Translations &t);
QString bucketLabel(StockLevelBucket bucket, const Translations &t);
QString bucketLabel(PrintingBucket bucket, const Translations &t);
QString periodLabel(foundation::Period period, const Translations &t);
// The same as a text that follows the language (the period selectors' labels).
tovrik_ui::UiText periodText(foundation::Period period);

} // namespace tovrik
