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

    // Reads over the whole generated register take the large fixtures' wait.
    template <typename T>
    static T firstOf(const foundation::Stream<T> &stream)
    {
        return firstValue(stream, kLargeFixtureTimeoutMs);
    }
    template <typename T>
    static T awaitLarge(QFuture<T> future)
    {
        return testsupport::await(std::move(future), kLargeFixtureTimeoutMs);
    }
};

} // namespace testsupport
