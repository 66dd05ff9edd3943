/*
 * Supplies ready-made inputs for the printing tests: items, labels, print settings, a generator
 * that cannot produce a document, and a notifier with a preset state. The builders stack up:
 * printedItem makes a bare item, withLabels wraps it without location, type or tags, and
 * numberedItems repeats both for a run of numbers. Timestamps are constant and optional fields
 * start out unset, so a test fills in just the fields it cares about.
 */
#pragma once

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/printing/pdf_generators.h"
#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/domain/states/printing_format_state.h"

#include "foundation/futures.h"

#include <QSizeF>

#include <stdexcept>

#include "support/qt_printers.h"

namespace testsupport {

// An A4 page in the label grid's pixels.
inline const QSizeF kA4(tovrik::LabelGridCalculator::pageWidthPx, tovrik::LabelGridCalculator::pageHeightPx);

// A label generator whose every document fails ("no paper").
class FailingLabels final : public tovrik::PdfLabelGenerator {
public:
    QFuture<QByteArray> generate(const tovrik::PrintingFormatState &, const QList<tovrik::ItemWithLabels> &, const pagepress::PageSetup &,
                                 tovrik::PdfProgress) const override
    {
        // The failure travels inside the returned future, so the caller meets it when it reads the
        // result and not as an exception thrown by the call itself.
        return foundation::failedFuture<QByteArray>(std::runtime_error("no paper"));
    }
};

inline tovrik::Item printedItem(const QString &id, const QString &name, const QString &code)
{
    const auto t = foundation::DateTime::fromUtcParts(2025, 1, 1);
    return tovrik::Item{.id = id, .name = name, .count = 1, .instancesType = tovrik::ItemInstancesType::independent, .itemId = code,
                        .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                        .locationId = std::nullopt, .typeId = std::nullopt, .lastModifiedByUserId = std::nullopt,
                        .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt, .lastPrintedByUserId = std::nullopt,
                        .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

inline tovrik::Label printedLabel(const QString &name, tovrik::LabelType type)
{
    const auto t = foundation::DateTime::fromUtcParts(2025, 1, 1);
    // The id is the lower-cased name, so "Red" gets "red", and two names that differ only in case
    // would share one id.
    return tovrik::Label{.id = name.toLower(), .type = type, .iconCode = 0, .iconBackgroundColor = QStringLiteral("#ff000000"), .name = name,
                         .parentId = std::nullopt, .organizationId = QString(), .createdAt = t, .updatedAt = t};
}

inline tovrik::ItemWithLabels withLabels(const tovrik::Item &item)
{
    return tovrik::ItemWithLabels{.item = item, .location = std::nullopt, .type = std::nullopt, .tags = {},
                                  .lastModifiedByUserName = std::nullopt, .lastModifiedByUserEmail = std::nullopt};
}

// `count` items "i1"… with codes "TOV-0001"… and names "Item 1"….
inline QList<tovrik::ItemWithLabels> numberedItems(int count, int first = 1)
{
    // Numbers run from `first` to first + count - 1: numberedItems(2, 9) gives "TOV-0009" and
    // "TOV-0010". Four digits is a minimum width, so 10000 is not cut, and a count of zero or less
    // gives an empty list.
    QList<tovrik::ItemWithLabels> items;
    for (int i = first; i < first + count; ++i)
        items.append(withLabels(printedItem(QStringLiteral("i%1").arg(i), QStringLiteral("Item %1").arg(i),
                                            QStringLiteral("TOV-%1").arg(i, 4, 10, QLatin1Char('0')))));
    return items;
}

inline tovrik::PrintingFormatState labelsState(tovrik::LabelSize size, int perPage, QList<tovrik::PrintingItemState> list = {})
{
    return tovrik::PrintingFormatState{}.copyWith({.labelSize = size, .itemsPerPage = perPage, .itemsToPrintWithCount = list});
}

// The print settings in force, fixed for a test.
class FixedPrintSettings final : public tovrik::PrintingFormatStateNotifier {
public:
    explicit FixedPrintSettings(tovrik::PrintingFormatState state) : m_state(std::move(state)) {}
    // The ref goes unused, so the state here depends on no other provider.
    tovrik::PrintingFormatState build(foundation::Ref &) override { return m_state; }

private:
    tovrik::PrintingFormatState m_state;
};

} // namespace testsupport
