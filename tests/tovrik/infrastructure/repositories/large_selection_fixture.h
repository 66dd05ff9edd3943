#pragma once

#include "support/stock_parameter_limit.h"

#include "tovrik/infrastructure/repositories/register_fixture.h"

namespace testsupport {

// A fixture of the register family plus kSelected items ("bulk-<n>", codes "BULK<n>"), on
// connections that take no more parameters than a stock SQLite: "select all" over them passes
// more ids than one statement could bind one by one.
template <typename Base>
class LargeSelection : public Base {
protected:
    static constexpr int kSelected = 40000;
    static constexpr int kTimeoutMs = kLargeFixtureTimeoutMs;

    void SetUp() override
    {
        Base::SetUp();
        const QStringList marks(kStockParameterLimit + 1, QStringLiteral("?"));
        EXPECT_ANY_THROW(testsupport::await(this->database->getAll(
            QStringLiteral("SELECT 1 WHERE 1 IN (%1)").arg(marks.join(u',')), QVariantList(marks.size(), 1))))
            << "the stock parameter limit does not hold";
        QList<tovrik::Item> items;
        for (int i = 0; i < kSelected; ++i) {
            selected.append(QStringLiteral("bulk-%1").arg(i));
            codes.append(QStringLiteral("BULK%1").arg(i));
            items.append(item(selected.last(), QStringLiteral("Bulk %1").arg(i), 1, codes.last()));
        }
        ASSERT_TRUE(testsupport::await(this->repository->createItems(items).run(), kTimeoutMs).isRight());
    }

    QStringList selected;
    QStringList codes;

private:
    StockParameterLimit m_limit;
};

} // namespace testsupport
