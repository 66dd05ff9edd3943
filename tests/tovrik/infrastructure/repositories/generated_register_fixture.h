#pragma once

#include "register_fixture.h"

#include "bench/bench_register.h"

#include <QFile>
#include <QHash>

#include <functional>

namespace testsupport {

// The register fixture over a register made by the items benchmarks' generator instead of its four
// items.
//
// Writing that register takes long (most of a test's time under the sanitizers), so the tests of
// one suite share it: the first writes it and keeps a copy of the database, the others open their
// own copy of that. Every test of a suite must therefore ask for the same register.
class GeneratedRegisterFixture : public RegisterFixture {
protected:
    // `items` generated items with their labels, then what `more` writes in the same transaction.
    void useGeneratedRegister(int items, const std::function<void(replivo::SqliteConnection &)> &more = {})
    {
        if (m_restored) {
            ASSERT_EQ(keptRegisters().items.value(keptKey()), items) << "the tests of a suite share one register";
            return;
        }
        const auto fill = [items, more](replivo::SqliteConnection &c) {
            c.execute(QStringLiteral("DELETE FROM items_labels"));
            c.execute(QStringLiteral("DELETE FROM items"));
            c.execute(QStringLiteral("DELETE FROM labels"));
            bench::fillRegister(c, items);
            if (more)
                more(c);
        };
        testsupport::await(database->writeTransaction(fill), kLargeFixtureTimeoutMs);
        KeptRegisters &kept = keptRegisters();
        const QString copy = kept.folder.filePath(QStringLiteral("register-%1.db").arg(kept.files.size()));
        testsupport::await(database->execute(QStringLiteral("VACUUM INTO ?"), {copy}), kLargeFixtureTimeoutMs);
        kept.files.insert(keptKey(), copy);
        kept.items.insert(keptKey(), items);
    }

    bool restoreDatabase(const QString &file) override
    {
        const QString copy = keptRegisters().files.value(keptKey());
        m_restored = !copy.isEmpty() && QFile::copy(copy, file);
        return m_restored;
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

private:
    struct KeptRegisters {
        QTemporaryDir folder;
        QHash<QString, QString> files;
        QHash<QString, int> items;
    };
    static KeptRegisters &keptRegisters()
    {
        static KeptRegisters kept;
        return kept;
    }
    // One register per suite, and per mode for suites run in both.
    QString keptKey() const
    {
        return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
               + (syncEnabled() ? QStringLiteral(" synced") : QStringLiteral(" local-only"));
    }

    bool m_restored = false;
};

} // namespace testsupport
