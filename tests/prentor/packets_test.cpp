/*
 * Checks the printer protocol at the level of bytes: packets are framed as head, command, length,
 * data, XOR checksum and tail, and the parser has to find such frames again in split, joined or
 * damaged input. Image rows are turned into row packets, and payloads are read back from their
 * bytes. The model table is pinned by row count, sample rows, id lookups and name prefixes, so a
 * change to its data has to be repeated here. The tests share nothing but the hex helper.
 */
#include "prentor/image_encoder.h"
#include "prentor/packets/packet_generator.h"
#include "prentor/packets/packet_parser.h"
#include "prentor/packets/payloads.h"
#include "prentor/printer_models.h"

#include <gtest/gtest.h>

using namespace prentor;

namespace {

// fromHex skips characters that are no hex digits, so the expected frames may be grouped with
// spaces.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(PacketGeneratorTest, FramesPacketsWithXorChecksumAndPrefixesOnlyConnect)
{
    // Checksum: 0x21 ^ 0x01 ^ 0x03 = 0x23.
    EXPECT_EQ(PacketGenerator::bytesFor(PacketGenerator::setDensity(3)), hex("5555210103 23 aaaa"));
    // SetPageSize 240 rows x 320 columns: 0x13 ^ 0x04 ^ 0x00 ^ 0xF0 ^ 0x01 ^ 0x40 = 0xA6.
    EXPECT_EQ(PacketGenerator::bytesFor(PacketGenerator::setPageSize(240, 320)), hex("5555130400f00140a6aaaa"));
    // The extra 03 stands before the head and is outside the checksum: 0xC1 ^ 0x01 ^ 0x01 = 0xC1.
    EXPECT_EQ(PacketGenerator::bytesFor(PacketGenerator::connect()), hex("03 5555c10101c1aaaa"));
    EXPECT_EQ(PacketGenerator::bytesFor(PacketGenerator::heartbeat()).left(1), hex("55"));
}

TEST(PacketParserTest, ReadsSplitJoinedAndDamagedStreams)
{
    const QByteArray a = NiimbotPacket(ResponseCommandId::SetDensity, hex("01")).toBytes();
    const QByteArray b = NiimbotPacket(ResponseCommandId::PrintStatus, hex("0001646400")).toBytes();
    QByteArray badChecksum = a;
    // With one data byte the checksum sits at index 5, after two head bytes, command, length and
    // data.
    badChecksum[5] = char(badChecksum[5] ^ 0xFF);

    struct Case {
        const char *name;
        QList<QByteArray> chunks;
        QList<int> commands;
    };
    // Frame a is 8 bytes long and b is 12. The second case cuts a after its data byte, so its
    // checksum and tail arrive together with the first half of b.
    const QList<Case> cases{
        {"joined", {a + b}, {0x31, 0xB3}},
        {"split in the head and in the data", {a.left(1), a.mid(1, 4), a.mid(5) + b.left(6), b.mid(6)}, {0x31, 0xB3}},
        {"noise and a connect prefix before a head", {hex("0300ff") + a}, {0x31}},
        {"a damaged frame is skipped", {badChecksum + b}, {0xB3}},
        {"an unfinished frame waits", {b.left(b.size() - 1)}, {}},
        // A frame cut after its command: its length byte is the next head's first byte.
        {"a cut frame before a whole one", {hex("555531") + a}, {0x31}},
        {"a cut frame, the next answer later", {hex("555531"), a, b}, {0x31, 0xB3}},
        {"a cut frame between two answers", {a + hex("5555b3"), b.left(3), b.mid(3)}, {0x31, 0xB3}},
    };
    for (const Case &c : cases) {
        // A parser keeps unfinished bytes between feeds, so each case needs a new one.
        PacketParser parser;
        QList<int> read;
        QList<int> readBeforeLastChunk;
        for (const QByteArray &chunk : c.chunks) {
            // After the loop this holds what had been read before the final chunk arrived.
            readBeforeLastChunk = read;
            for (const NiimbotPacket &packet : parser.feed(chunk))
                read.append(packet.command);
        }
        EXPECT_EQ(read, c.commands) << c.name;
        // Nothing is held back: each answer comes out with the chunk that completes it.
        if (c.chunks.size() > 1 && !c.commands.isEmpty()) {
            EXPECT_EQ(readBeforeLastChunk, c.commands.mid(0, c.commands.size() - 1)) << c.name;
        }
    }
    EXPECT_EQ(PacketParser::parseAll(b).value(0).data, hex("0001646400"));
}

TEST(PacketGeneratorTest, ImageRowsJoinEqualRowsAndSendBlankRunsEmpty)
{
    // Two bytes hold the 16 columns of a row. The last run covers rows 4 to 299, one more than a
    // single packet can repeat.
    EncodedImage image;
    image.cols = 16;
    image.rows = 300;
    for (int y = 0; y < image.rows; ++y)
        image.lines.append(y < 2 ? hex("0000") : (y < 4 ? hex("ff01") : hex("8000")));

    const QList<NiimbotPacket> rows = PacketGenerator::imageRows(image);
    // 2 blank, 2 of ff01, then 296 of 8000 split into 255 + 41.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], PacketGenerator::printEmptyRow(0, 2));
    EXPECT_EQ(rows[1], PacketGenerator::printBitmapRow(2, 2, hex("ff01")));
    EXPECT_EQ(rows[2], PacketGenerator::printBitmapRow(4, 255, hex("8000")));
    EXPECT_EQ(rows[3], PacketGenerator::printBitmapRow(259, 41, hex("8000")));
    // Row 259 does not fit in one byte, so this also shows that the row number survives in a wider
    // field.
    EXPECT_EQ(ImageRowPayload::fromBytes(rows[3].data)->row, 259);
}

TEST(PayloadsTest, StatusRoundTripsAndShortDataIsRejected)
{
    const PrintStatus status{1, 100, 80, 2};
    EXPECT_EQ(PrintStatus::fromBytes(status.toBytes()), status);
    // Data that is too short gives an empty optional instead of a status with made-up fields.
    EXPECT_FALSE(PrintStatus::fromBytes(hex("0001")).has_value());
    EXPECT_EQ(printerErrorText(2), QStringLiteral("The printer is out of labels"));
    EXPECT_EQ(printerErrorText(77), QStringLiteral("The printer reported error 77"));
}

TEST(PrinterModelsTest, TableHoldsSixtySevenRowsInModelOrder)
{
    const QList<PrinterModelMeta> &rows = printerModels();
    ASSERT_EQ(rows.size(), 67);
    // The row's index equals the model's enum value, so a new model has to be inserted at the same
    // place in both.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(int(rows[i].model), i);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.confirmed; }), 15);
    EXPECT_EQ(modelDisplayName(PrinterModel::hiNbD11), QStringLiteral("HI_NB_D11"));
    EXPECT_EQ(modelValueName(PrinterModel::b21Pro), QStringLiteral("b21Pro"));

    const PrinterModelMeta &p1 = modelMeta(PrinterModel::p1);
    EXPECT_EQ(p1.dpi, 300);
    EXPECT_EQ(p1.printDirection, PrintDirection::left);
    EXPECT_EQ(p1.printheadPixels, 697);
    EXPECT_EQ(p1.paperTypes, QList<int>{8});
    const PrinterModelMeta &k3 = modelMeta(PrinterModel::k3);
    EXPECT_FALSE(k3.confirmed);
    EXPECT_TRUE(k3.ids.isEmpty());
    EXPECT_EQ(std::tuple(k3.dpi, k3.printheadPixels, k3.densityMin, k3.densityMax, k3.densityDefault),
              std::tuple(203, 384, 1, 5, 3));
}

TEST(PrinterModelsTest, SharedIdsPickTheFirstRowAndUnknownIdsNone)
{
    // Where several rows list the same id, table order decides, so moving rows can change the
    // model that is found.
    EXPECT_EQ(findModelById(512)->model, PrinterModel::d11);
    EXPECT_EQ(findModelById(2305)->model, PrinterModel::d110);
    EXPECT_EQ(findModelById(256)->model, PrinterModel::a8);
    EXPECT_EQ(findModelById(775)->model, PrinterModel::b21C2b);
    EXPECT_FALSE(findModelById(1).has_value());
}

TEST(PrinterModelsTest, PrefixesAreTheThirtyThreeSortedTwoLetterStarts)
{
    const QStringList expected{"A2", "A6", "A8", "B1", "B2", "B3", "B4", "B5", "BE", "C1", "D1", "EP", "ET",
                               "FU", "H1", "HI", "JC", "K2", "K3", "M2", "M3", "MP", "N1", "P1", "S1", "S3",
                               "S6", "T2", "T6", "T7", "T8", "TP", "Z4"};
    EXPECT_EQ(getAllModelPrefixes(), expected);

    // The names are matched by their first two letters, whatever their case: "d110_9f1a" counts as
    // D1, while "Headphones" starts with HE, which is not in the list.
    EXPECT_TRUE(isNiimbotPrinterName(QStringLiteral("B21-C2B12345")));
    EXPECT_TRUE(isNiimbotPrinterName(QStringLiteral("d110_9f1a")));
    EXPECT_FALSE(isNiimbotPrinterName(QStringLiteral("Headphones")));
    EXPECT_FALSE(isNiimbotPrinterName(QString()));
}
