#include "sample_adapters.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_file.h"
#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>

#include <random>

using namespace tovrik;

namespace {

// The most virtual memory the process has held so far, in bytes (VmPeak).
[[maybe_unused]] qint64 peakVirtualMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Reading arbitrary bytes either gives a value or fails with one of the store's own failures;
// it never crashes, reads out of bounds or tries to allocate what the data cannot hold.
void expectReadableOrRefused(const std::function<void()> &read)
{
    try {
        read();
    } catch (const BoxError &) {
    } catch (const BoxTypeConversionError &) {
    }
}

TEST(BoxReaderFuzzTest, RandomBytesNeverCrashTheReader)
{
    BoxAdapterRegistry adapters;
    adapters.add(std::make_shared<samples::PinAdapter>());
    std::mt19937 random(20240517);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 64), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = static_cast<char>(random());
        // Tags of real kinds at the start make the reader go deeper than pure noise would.
        if (!bytes.isEmpty() && round % 2 == 0)
            bytes[0] = static_cast<char>(random() % 2 ? random() % 10 : 32 + samples::PinAdapter::kTypeId);
        expectReadableOrRefused([&] {
            BoxReader reader(bytes, adapters);
            reader.read();
        });
        expectReadableOrRefused([&] { box_file::decode(box_file::header() + bytes, adapters); });
    }
}

TEST(BoxReaderFuzzTest, MutatedBoxFilesNeverCrashTheReader)
{
    BoxAdapterRegistry adapters;
    adapters.add(std::make_shared<samples::PinAdapter>());
    QByteArray file = box_file::header();
    file += box_file::encodeEntry("pin", BoxValue::object(samples::Pin{"id", 4, true, "note"}), adapters);
    file += box_file::encodeEntry(
        "list", BoxValue::valueList({BoxValue::textSet({"a", "b"}), BoxValue::textIntMap({{"c", 1}}),
                                     BoxValue::dateTime(foundation::DateTime::fromUtcParts(2024, 1, 1))}),
        adapters);
    ASSERT_EQ(box_file::decode(file, adapters).size(), 2);

    std::mt19937 random(77);
    for (int round = 0; round < 20000; ++round) {
        QByteArray mutated = file;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            mutated[static_cast<qsizetype>(random() % mutated.size())] = static_cast<char>(random());
        if (round % 3 == 0)
            mutated.truncate(static_cast<qsizetype>(random() % mutated.size()));
        expectReadableOrRefused([&] { box_file::decode(mutated, adapters); });
        // The payloads without their checksums, so that damage reaches the value reader.
        expectReadableOrRefused([&] {
            BoxReader reader(QByteArrayView(mutated).sliced(qMin<qsizetype>(mutated.size(), 9)), adapters);
            reader.read();
        });
    }
}

TEST(BoxReaderFuzzTest, DeepNestingIsRefusedBeforeTheStackOverflows)
{
    BoxAdapterRegistry adapters;
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += QByteArray("\x07\x01\x00\x00\x00", 5);
    BoxReader reader(bytes, adapters);
    EXPECT_THROW(reader.read(), BoxCorruptDataError);
}

// A count is only a claim: a list that says it holds as many values as the file has bytes, followed
// by bytes that are no values, must fail as damaged data without first reserving room for all the
// values it claims (each takes many times its one byte once decoded). Measured in a process of its
// own, by how far reading raises its peak of virtual memory.
TEST(BoxReaderFuzzTest, ClaimedCountsReserveNoMoreThanTheBytesCanHold)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own reservations hide the reader's";
#else
    constexpr qint64 kClaimed = 8 * 1024 * 1024;
    static_assert(sizeof(BoxValue) >= 16, "the claimed values take many times the bytes that claim them");
    QByteArray bytes("\x07", 1);
    char count[4];
    qToLittleEndian(static_cast<quint32>(kClaimed), count);
    bytes.append(count, 4);
    bytes.append(QByteArray(kClaimed, char(0xff))); // a tag of a type without an adapter
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const qint64 before = peakVirtualMemoryBytes();
            BoxAdapterRegistry adapters;
            BoxReader reader(bytes, adapters);
            try {
                reader.read();
            } catch (const BoxUnknownTypeError &) {
            }
            // Room for the claimed values would be at least 16 times the bytes.
            std::_Exit(peakVirtualMemoryBytes() - before < 4 * kClaimed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

} // namespace
