#pragma once

#include "register_fixture.h"

#include "bench/bench_register.h"

#include <functional>

namespace testsupport {

// The register fixture over a register made by the items benchmarks' generator instead of its four
// items.
class GeneratedRegisterFixture : public RegisterFixture {
protected:
    // `items` generated items with their labels, then what `more` writes in the same transaction.
    void useGeneratedRegister(int items, const std::function<void(replivo::SqliteConnection &)> &more = {})
    {
        const auto fill = [items, more](replivo::SqliteConnection &c) {
            c.execute(QStringLiteral("DELETE FROM items_labels"));
            c.execute(QStringLiteral("DELETE FROM items"));
            c.execute(QStringLiteral("DELETE FROM labels"));
            bench::fillRegister(c, items);
            if (more)
                more(c);
        };
        testsupport::await(database->writeTransaction(fill), kLargeFixtureTimeoutMs);
    }
};

} // namespace testsupport
