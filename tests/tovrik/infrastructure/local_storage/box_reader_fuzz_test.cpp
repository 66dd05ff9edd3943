#include "sample_adapters.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_file.h"
#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include <gtest/gtest.h>

#include <random>

using namespace tovrik;

namespace {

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

} // namespace
