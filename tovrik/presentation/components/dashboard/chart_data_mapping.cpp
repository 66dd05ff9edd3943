/*
 * Turns statistics records into the points, colours and labels of the pie, list and grouped bar
 * charts. Distribution points take their stored colour or, failing that, the palette entry at
 * their own position. Activity points become one bar group each, with values keyed by
 * kActivitySeriesKeys, and the series builder uses the same keys in the same order, so the two
 * must change together. Period labels are wrapped in texts that compute them when read from a text
 * table, while the bucket functions answer at once from the translations passed in.
 */
#include "tovrik/presentation/components/dashboard/chart_data_mapping.h"

#include "tovrik/i18n/date_skeleton_format.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/item/label_glyph.h"
#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/chart_palette.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QDate>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

// Steps the hue by 360/n and converts each step from HSL to RGB. With n = 3 the hues 0, 120 and
// 240 give (204, 51, 51), (51, 204, 51) and (51, 51, 204).
QList<QColor> generateColorPalette(int n)
{
    QList<QColor> colours;
    // Zero or a negative count gives an empty list, which distributionPointColour checks for
    // before it takes a remainder by the size.
    if (n <= 0)
        return colours;
    colours.reserve(n);
    constexpr double saturation = 0.6, lightness = 0.5;
    for (int i = 0; i < n; ++i) {
        const double hue = std::fmod(double(i) * 360.0 / n, 360.0);
        // HSL to RGB, each channel rounded to 8 bits.
        const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
        // The hue in sixths of the circle: its whole part selects the sector below, its fraction
        // sets the in-between channel.
        const double h = hue / 60.0;
        // The second strongest channel, which climbs and falls as the hue crosses a sector. Hue 45
        // gives h = 0.75 and x = 0.6 * 0.75 = 0.45, so the colour becomes (204, 166, 51).
        const double x = chroma * (1 - std::abs(std::fmod(h, 2.0) - 1));
        double r = 0, g = 0, b = 0;
        // In each sector one channel holds the full chroma, one holds x and the third stays 0
        // until the offset m is added.
        if (h < 1)
            r = chroma, g = x;
        else if (h < 2)
            r = x, g = chroma;
        else if (h < 3)
            g = chroma, b = x;
        else if (h < 4)
            g = x, b = chroma;
        else if (h < 5)
            r = x, b = chroma;
        else
            r = chroma, b = x;
        // The offset that centres the channels on the lightness: 0.5 - 0.6 / 2 = 0.2, so channel
        // values run from 51 to 204.
        const double m = lightness - chroma / 2;
        const auto channel = [m](double v) { return int(std::lround((v + m) * 255)); };
        colours.append(QColor(channel(r), channel(g), channel(b), 255));
    }
    return colours;
}

std::optional<QColor> parseHexColor(const std::optional<QString> &text)
{
    // An empty text counts as no colour, the same as an absent one.
    if (!text || text->isEmpty())
        return std::nullopt;
    return LabelUIExtensions::tryParseColor(*text);
}

namespace SpecialLabelIdTranslation {

QString translateLabelId(const QString &labelId, const Translations &texts, const QString &fallbackName)
{
    if (labelId == QLatin1String("no_location"))
        return texts.statisticsNoLocation();
    if (labelId == QLatin1String("no_type"))
        return texts.statisticsNoType();
    return fallbackName;
}

UiText labelText(const QString &labelId, const QString &fallbackName)
{
    // Ordinary names need no translation and stay fixed text. The ids tested here must match those
    // in translateLabelId: a special id added only there would keep showing its fallback name.
    if (labelId != QLatin1String("no_location") && labelId != QLatin1String("no_type"))
        return UiText(fallbackName);
    return localised([labelId, fallbackName](const Translations &t) { return translateLabelId(labelId, t, fallbackName); });
}

} // namespace SpecialLabelIdTranslation

namespace {

IconData distributionPointIcon(const LabelDistributionPoint &point)
{
    // Icon codes of synced labels come from outside: one the icon font cannot draw shows the swatch.
    if (!point.iconCode || !drawsIconCode(*point.iconCode, CIconStyle::bold))
        return {};
    return {char32_t(*point.iconCode), CIconStyle::bold};
}

// A stored colour wins. Otherwise the point's position picks the entry, so a point with its own
// colour still uses up its place: if the first of three has one, the second takes entry 1, not
// entry 0. An empty palette gives an invalid QColor.
QColor distributionPointColour(const LabelDistributionPoint &point, const QList<QColor> &palette, int index)
{
    if (auto parsed = parseHexColor(point.iconBackgroundColor))
        return *parsed;
    return palette.isEmpty() ? QColor() : palette[index % palette.size()];
}

} // namespace

namespace LabelDistributionPointListExtension {

// The palette has as many entries as there are points, so no entry is handed out twice. The
// percentage is left at 0 here; only toListChartData works out shares.
QList<CPieChartData> toPieChartData(const QList<LabelDistributionPoint> &points, const LabelNameFunction &name)
{
    const QList<QColor> palette = generateColorPalette(int(points.size()));
    QList<CPieChartData> data;
    data.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const LabelDistributionPoint &p = points[i];
        data.append(CPieChartData{.id = p.id, .label = name(p.id, p.name), .value = p.count,
                                  .color = distributionPointColour(p, palette, i), .percentage = 0, .icon = distributionPointIcon(p)});
    }
    return data;
}

QList<CListChartData> toListChartData(const QList<LabelDistributionPoint> &points, const LabelNameFunction &name)
{
    const QList<QColor> palette = generateColorPalette(int(points.size()));
    // Summed in a pass of its own, because the first share already needs the full total.
    qint64 total = 0;
    for (const auto &p : points)
        total += p.count;
    QList<CListChartData> data;
    data.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const LabelDistributionPoint &p = points[i];
        // Counts of 3 and 1 give 75.0 and 25.0. The test on the total avoids dividing 0 by 0,
        // which would give NaN.
        data.append(CListChartData{.id = p.id, .label = name(p.id, p.name), .icon = distributionPointIcon(p),
                                   .color = distributionPointColour(p, palette, i), .value = p.count,
                                   .percentage = total >= 1 ? double(p.count) / double(total) * 100.0 : 0.0});
    }
    return data;
}

} // namespace LabelDistributionPointListExtension

// Uses the local calendar day, so the same instant can fall in different weeks in different time
// zones. Sunday 1 January 2023 gives (1 - 7 + 10) / 7, floored to 0; Monday 30 December 2024 gives
// (365 - 1 + 10) / 7, floored to 53.
int weekNumber(const foundation::DateTime &date)
{
    const QDate day = date.toLocal().toQDateTime().date();
    const int d = day.dayOfYear(), w = day.dayOfWeek();
    return int(std::floor((d - w + 10) / 7.0));
}

std::pair<QString, QString> periodLabels(const foundation::DateTime &date, foundation::Period period, const QString &weekWord,
                                         const QString &localeTag)
{
    switch (period) {
    // The abbreviated weekday is already short, so it serves as both labels.
    case foundation::Period::day: {
        const QString name = formatDateSkeleton(date, QStringLiteral("E"), localeTag);
        return {name, name};
    }
    case foundation::Period::week: {
        const QString number = QString::number(weekNumber(date));
        // The initial comes from the translated word, so "semaine" gives "S12"; "W" stands in when
        // there is no word, as when the text table is not a Translations.
        const QString initial = weekWord.isEmpty() ? QStringLiteral("W") : weekWord.left(1).toUpper();
        return {weekWord + u' ' + number, initial + number};
    }
    case foundation::Period::month:
        return {formatDateSkeleton(date, QStringLiteral("MMMM"), localeTag), formatDateSkeleton(date, QStringLiteral("MMM"), localeTag)};
    case foundation::Period::year: {
        const QString year = QString::number(date.toLocal().toQDateTime().date().year());
        // Dropping the first two characters suits years of four digits.
        return {year, year.mid(2)};
    }
    }
    return {};
}

std::pair<UiText, UiText> periodLabelTexts(const foundation::DateTime &date, foundation::Period period)
{
    // The date and period are captured by value because the texts outlive this call. Each read
    // builds both labels from the table it is given and returns the one asked for.
    const auto read = [date, period](bool shortLabel) {
        return UiText(UiText::Read([date, period, shortLabel](const TextTable &table) {
            // The cast may give null; the week word is then empty, but the date names still follow
            // the table's language code.
            const Translations *t = table.as<Translations>();
            const auto labels = periodLabels(date, period, t ? t->statisticsPeriodWeek() : QString(), table.languageCode());
            return shortLabel ? labels.second : labels.first;
        }));
    };
    return {read(false), read(true)};
}

namespace ActivityTimelinePointListExtension {

// Keeps the order of the points, one group for each, which activityPointIndex in the activity
// chart relies on to find a group's point again.
QList<CGroupedBarChartData> toGroupedBarChartData(const QList<ActivityTimelinePoint> &points, foundation::Period period)
{
    QList<CGroupedBarChartData> groups;
    groups.reserve(points.size());
    for (const auto &p : points) {
        auto [label, shortLabel] = periodLabelTexts(p.date, period);
        QHash<QString, double> values;
        // Must list the counts in the order of kActivitySeriesKeys and have an entry for every
        // key: the loop runs over the keys and would read past this array if a key were added
        // alone.
        const qint64 counts[] = {p.created, p.modified, p.deleted, p.verified, p.printed};
        for (int i = 0; i < kActivitySeriesKeys.size(); ++i)
            values.insert(kActivitySeriesKeys[i], double(counts[i]));
        groups.append(CGroupedBarChartData{.label = label, .shortLabel = shortLabel, .values = values});
    }
    return groups;
}

} // namespace ActivityTimelinePointListExtension

namespace ActivityChartSeriesBuilder {

// Pairs each key with its name and colour by index, so reordering kActivitySeriesKeys would put
// names and colours on the wrong counts. The names stay texts that follow the language; the
// colours come from the scheme given here.
QList<CBarChartSeries> activityChartSeries(const CustomColorScheme &scheme, const UiText &created, const UiText &modified,
                                           const UiText &deleted, const UiText &verified, const UiText &printed)
{
    return {
        {kActivitySeriesKeys[0], created, chartColor(ChartColor::green, scheme)},
        {kActivitySeriesKeys[1], modified, chartColor(ChartColor::accent, scheme)},
        {kActivitySeriesKeys[2], deleted, chartColor(ChartColor::red, scheme)},
        {kActivitySeriesKeys[3], verified, chartColor(ChartColor::orange, scheme)},
        {kActivitySeriesKeys[4], printed, chartColor(ChartColor::purple, scheme)},
    };
}

} // namespace ActivityChartSeriesBuilder

QString bucketLabel(ExpirationBucket bucket, const Translations &t)
{
    switch (bucket) {
    case ExpirationBucket::expired: return t.statisticsExpired();
    case ExpirationBucket::thisWeek: return t.statisticsThisWeek();
    case ExpirationBucket::fourteenDays: return t.statistics14Days();
    case ExpirationBucket::thisMonth: return t.statisticsThisMonth();
    case ExpirationBucket::threeMonths: return t.statistics3Months();
    case ExpirationBucket::future: return t.statisticsFuture();
    case ExpirationBucket::noExpiration: return t.statisticsNoExpiration();
    }
    // Reached only by a value outside the enumerators. With no default case, compiler warnings can
    // point out a bucket added without a text; the other overloads work the same way.
    return {};
}

QString bucketLabel(VerificationBucket bucket, const Translations &t)
{
    switch (bucket) {
    case VerificationBucket::never: return t.statisticsNeverVerified();
    case VerificationBucket::oneMonth: return t.statisticsVerification1Month();
    case VerificationBucket::threeMonths: return t.statisticsVerification3Months();
    case VerificationBucket::sixMonths: return t.statisticsVerification6Months();
    case VerificationBucket::oneYear: return t.statisticsVerification1Year();
    case VerificationBucket::twoYears: return t.statisticsVerification2Years();
    }
    return {};
}

QString bucketLabel(ItemAgeBucket bucket, const Translations &t)
{
    switch (bucket) {
    case ItemAgeBucket::oneDay: return t.statisticsAgeOneDay();
    case ItemAgeBucket::oneWeek: return t.statisticsAgeOneWeek();
    case ItemAgeBucket::oneMonth: return t.statisticsAgeOneMonth();
    case ItemAgeBucket::threeMonths: return t.statisticsAgeThreeMonths();
    case ItemAgeBucket::sixMonths: return t.statisticsAgeSixMonths();
    case ItemAgeBucket::oneYear: return t.statisticsAgeOneYear();
    case ItemAgeBucket::twoYears: return t.statisticsAgeTwoYears();
    case ItemAgeBucket::moreThanTwo: return t.statisticsAgeMoreThanTwo();
    }
    return {};
}

QString bucketLabel(StockLevelBucket bucket, const Translations &t)
{
    switch (bucket) {
    case StockLevelBucket::zero: return t.statisticsStockZero();
    case StockLevelBucket::one: return t.statisticsStock1();
    case StockLevelBucket::twoToFive: return t.statisticsStock2to5();
    case StockLevelBucket::sixToTen: return t.statisticsStock6to10();
    case StockLevelBucket::elevenToThirty: return t.statisticsStock11to30();
    case StockLevelBucket::thirtyOneToFifty: return t.statisticsStock31to50();
    case StockLevelBucket::fiftyPlus: return t.statisticsStock50plus();
    }
    return {};
}

// Has entries of its own, such as statisticsPrintingThisWeek beside the expiration buckets'
// statisticsThisWeek, so the two can be worded apart.
QString bucketLabel(PrintingBucket bucket, const Translations &t)
{
    switch (bucket) {
    case PrintingBucket::today: return t.statisticsPrintingToday();
    case PrintingBucket::thisWeek: return t.statisticsPrintingThisWeek();
    case PrintingBucket::thisMonth: return t.statisticsPrintingThisMonth();
    case PrintingBucket::threeMonths: return t.statisticsPrinting3Months();
    case PrintingBucket::sixMonths: return t.statisticsPrinting6Months();
    case PrintingBucket::oneYear: return t.statisticsPrinting1Year();
    case PrintingBucket::never: return t.statisticsPrintingNever();
    }
    return {};
}

QString periodLabel(foundation::Period period, const Translations &t)
{
    switch (period) {
    case foundation::Period::day: return t.statisticsPeriodDay();
    // The same entry is the week word in periodLabelTexts, so rewording it also changes the
    // chart's week labels and their initial.
    case foundation::Period::week: return t.statisticsPeriodWeek();
    case foundation::Period::month: return t.statisticsPeriodMonth();
    case foundation::Period::year: return t.statisticsPeriodYear();
    }
    return {};
}

UiText periodText(foundation::Period period)
{
    // Only the enum value is captured; the wording is looked up when the text is read.
    return UiText::from<Translations>([period](const Translations &t) { return periodLabel(period, t); });
}

} // namespace tovrik
