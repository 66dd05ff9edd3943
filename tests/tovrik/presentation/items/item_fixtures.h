/*
 * Builds the texts, labels and items that the item tests share. item() gives a plain item, and
 * richItem() starts from it and fills in the optional parts with label(). Dates are counted from
 * the system clock at the moment of the call, so they keep their distance from today, and two
 * calls can differ slightly.
 */
#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik_ui/texts/text_table.h"

#include "support/event_loop.h"

#include "foundation/clock.h"

namespace itemstest {

using namespace tovrik;

// Waits for the locale's texts to be built, so the caller gets a finished table.
inline tovrik_ui::TextTable texts(AppLocale::Value language = AppLocale::en)
{
    return tovrik_ui::TextTable::of(testsupport::await(AppLocale(language).build()), AppLocale(language).languageCode());
}

inline foundation::DateTime daysFromNow(int days)
{
    // A day is 86,400,000,000 microseconds, too large for 32 bits, so the sum is done in 64.
    // Negative days lie in the past: -2 is 172,800,000,000 microseconds before now.
    return foundation::DateTime::fromMicrosecondsSinceEpoch(foundation::Clock::system()->now().microsecondsSinceEpoch() +
                                                            qint64(days) * 86'400'000'000LL);
}

inline Label label(const QString &id, const QString &name, LabelType type = LabelType::tag, QString color = QStringLiteral("#ff5155d1"),
                   int icon = 0xE478)
{
    Label l;
    l.id = id;
    l.name = name;
    l.type = type;
    l.iconBackgroundColor = color;
    l.iconCode = icon;
    return l;
}

// One piece, created 40 days ago and updated 2 days ago; location, type and tags stay at their
// defaults.
inline ItemWithLabels item(const QString &id, const QString &name, const QString &code = QStringLiteral("A-001"))
{
    ItemWithLabels i;
    i.item.id = id;
    i.item.name = name;
    i.item.itemId = code;
    i.item.count = 1;
    i.item.createdAt = daysFromNow(-40);
    i.item.updatedAt = daysFromNow(-2);
    return i;
}

// A fully described item: shared, with a description, dates, a modifier and five labels.
inline ItemWithLabels richItem()
{
    ItemWithLabels i = item(QStringLiteral("rich"), QStringLiteral("Cordless drill"), QStringLiteral("TOOLS-2026-000123"));
    i.item.instancesType = ItemInstancesType::shared;
    // Replaces the count of 1 that item() set.
    i.item.count = 4;
    i.item.description = QStringLiteral("18 V, two batteries and the charger in the blue case.");
    i.item.expirationDate = daysFromNow(5);
    i.item.lastCheckinDatetime = daysFromNow(-100);
    i.location = label(QStringLiteral("loc"), QStringLiteral("Garage"), LabelType::location, QStringLiteral("#ffe49329"), 0xE316);
    i.type = label(QStringLiteral("typ"), QStringLiteral("Power tools"), LabelType::type, QStringLiteral("#ff42af8b"), 0xE466);
    i.tags = {label(QStringLiteral("t1"), QStringLiteral("Borrowable")), label(QStringLiteral("t2"), QStringLiteral("Heavy")),
              label(QStringLiteral("t3"), QStringLiteral("Žluťoučký"), LabelType::tag, QStringLiteral("#ffcd4266"))};
    i.lastModifiedByUserName = QStringLiteral("Jana Nováková");
    return i;
}

} // namespace itemstest
