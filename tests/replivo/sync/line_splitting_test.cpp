/*
 * Tests how the byte stream of a sync response is cut into BSON documents or text lines, and how
 * many bytes of them may wait unread. The splitters take chunks through `add`, which returns the
 * pieces completed so far, and `finish` marks the end of the body: it hands out a last open line
 * or refuses an incomplete rest. `QueuedLineReader` puts such pieces into an event queue and keeps
 * their total size in a counter shared with the consumer.
 */
#include "replivo/sync/bson_splitter.h"
#include "replivo/sync/format_exception.h"
#include "replivo/sync/line_splitter.h"
#include "replivo/sync/power_sync_protocol_exception.h"
#include "replivo/sync/queued_line_reader.h"

#include <gtest/gtest.h>

using namespace replivo;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

// A BSON document of `size` bytes (an int32 length, filler, the closing zero).
QByteArray document(int size, char filler = 'x')
{
    // The length is little-endian and includes its own four bytes: `document(12)` is 0c 00 00 00,
    // seven fillers and a zero. A size under five leaves no room for both the length and the
    // closing zero.
    QByteArray doc(size, filler);
    doc[0] = char(size & 0xff);
    doc[1] = char((size >> 8) & 0xff);
    doc[2] = char((size >> 16) & 0xff);
    doc[3] = char((size >> 24) & 0xff);
    doc[size - 1] = 0;
    return doc;
}

// Collects the output of `add` only; a test that expects an unterminated last piece has to call
// `finish` itself.
template <typename Splitter>
QList<QByteArray> feed(Splitter &splitter, const QList<QByteArray> &chunks)
{
    QList<QByteArray> out;
    for (const QByteArray &chunk : chunks)
        out += splitter.add(chunk);
    return out;
}

// The placeholder for a run without an exception differs from every expected message, so a missing
// error fails the comparison.
std::string failure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        return error.what();
    }
    return "<no error>";
}

} // namespace

TEST(BsonSplitter, PassesOnWholeDocumentsWhateverTheChunks)
{
    {
        BsonSplitter splitter;
        const QByteArray doc = document(12);
        // The cuts fall inside the length prefix and inside the body: 1 byte, then 7 in total,
        // then all 12.
        QList<QByteArray> out = splitter.add(doc.left(1));
        out += splitter.add(doc.mid(1, 6));
        EXPECT_TRUE(out.isEmpty()) << "nothing before the document is whole";
        out += splitter.add(doc.mid(7));
        EXPECT_EQ(out, QList<QByteArray>{doc});
        EXPECT_NO_THROW(splitter.finish());
    }
    {
        BsonSplitter splitter;
        const QByteArray first = document(10, 'a'), second = document(14, 'b');
        // One chunk may complete several documents, which come out separately and in order.
        EXPECT_EQ(splitter.add(first + second), (QList<QByteArray>{first, second}));
    }
}

TEST(BsonSplitter, RefusesBadLengthsAndLeftoverData)
{
    struct Case {
        const char *name;
        QList<QByteArray> chunks;
        std::string expected;
    };
    QByteArray huge = bytes({0x01, 0x00, 0x00, 0x01}); // 16 MiB + 1
    // The number in the message is the declared length less the four bytes of the prefix: 5 gives
    // 1, and ff ff ff ff, read as -1, gives -5. The first case also splits the prefix over two
    // chunks, so the check has to wait for its fourth byte.
    const std::vector<Case> cases = {
        {"a length below nine bytes", {bytes({0x05, 0x00}), bytes({0x00, 0x00, 0x0A})}, "SyncProtocolException: Invalid length for bson: 1"},
        {"a negative length", {bytes({0xff, 0xff, 0xff, 0xff})}, "SyncProtocolException: Invalid length for bson: -5"},
        {"a document above 16 MiB", {huge}, "SyncProtocolException: A BSON document of the sync stream exceeds 16 MiB"},
    };
    // The lengths are refused as soon as they are read: the 16 MiB case supplies nothing but its
    // four length bytes.
    for (const Case &c : cases) {
        BsonSplitter splitter;
        EXPECT_EQ(failure([&] { feed(splitter, c.chunks); }), c.expected) << c.name;
    }
    // The stream may stop in the length prefix (2 bytes) or in the body (7 of 12 bytes); both
    // count as pending data.
    for (const QByteArray &rest : {bytes({0x0c, 0x00}), document(12).left(7)}) {
        BsonSplitter splitter;
        splitter.add(rest);
        EXPECT_EQ(failure([&] { splitter.finish(); }), "SyncProtocolException: Pending data when stream was closed");
    }
}

TEST(LineSplitter, SplitsAtEveryLineEndAcrossChunks)
{
    struct Case {
        const char *name;
        QList<QByteArray> chunks;
        QList<QByteArray> lines;
    };
    const QByteArray horse = QStringLiteral("kůň").toUtf8(); // 'ů' and 'ň' are two bytes each
    // In the second case the LF opening a chunk belongs to the CR that ended the chunk before, so
    // it adds no empty line. The later "\r" then "\r\n" are two line ends, which give "b" and one
    // empty line. In the fourth case `left(2)` holds 'k' and the first byte of 'ů', so text can't
    // be checked chunk by chunk.
    const std::vector<Case> cases = {
        {"LF, CRLF and an empty line", {"a\r\nb\n\nc"}, {"a", "b", "", "c"}},
        {"CRLF split between chunks", {"a\r", "\nb\r", "\r\n"}, {"a", "b", ""}},
        {"a lone CR", {"a\rb\n"}, {"a", "b"}},
        {"a UTF-8 character split between chunks", {horse.left(2), horse.mid(2) + "\n"}, {horse}},
        {"no line end at the end", {"{\"x\":", "1}"}, {"{\"x\":1}"}},
    };
    for (const Case &c : cases) {
        LineSplitter splitter;
        QList<QByteArray> lines = feed(splitter, c.chunks);
        // A last line without a line end, such as "c" in the first case, comes out only here.
        lines += splitter.finish();
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(LineSplitter, RefusesMalformedTextAndOversizedLines)
{
    // In order: a two-byte character missing its second byte, an encoded surrogate (U+D800), an
    // overlong form of '/', and a value beyond U+10FFFF.
    for (const QByteArray &bad : {bytes({'a', 0xc3, '\n'}), bytes({0xed, 0xa0, 0x80, '\n'}), bytes({0xc0, 0xaf, '\n'}), bytes({0xf4, 0x90, 0x80, 0x80, '\n'})}) {
        LineSplitter splitter;
        EXPECT_THROW(splitter.add(bad), FormatException) << bad.toHex().toStdString();
    }
    LineSplitter trailing;
    // e2 82 begins a three-byte character that the next chunk could still complete, so `add`
    // accepts it and only `finish` can refuse it.
    trailing.add(bytes({'a', 0xe2, 0x82}));
    EXPECT_THROW(trailing.finish(), FormatException) << "a character cut off by the end of the body";

    // Sixteen chunks of 1 MiB without a line end are still accepted; one more byte passes the 16
    // MiB limit for a single line.
    LineSplitter splitter;
    const QByteArray mebibyte(1024 * 1024, 'x');
    for (int i = 0; i < 16; ++i)
        splitter.add(mebibyte);
    EXPECT_THROW(splitter.add("y"), PowerSyncProtocolException);

    EXPECT_TRUE(isValidUtf8(QStringLiteral("Žluťoučký kůň 🐎").toUtf8()));
}

// Lines wait in the queue until the extension takes them; a consumer slower than the service lets
// them pile up to the limit, and the line that passes it ends the stream.
TEST(QueuedLineReader, LinesWaitingBeyondTheLimitEndTheStreamAndTakenLinesMakeRoom)
{
    // The reader adds to this counter and the consumer subtracts what it has taken, which the test
    // does by hand below. The limit is 10 bytes.
    auto queued = std::make_shared<qsizetype>(0);
    QueuedLineReader reader(false, queued, 10);
    AsyncQueue<SyncEvent> events;
    reader.add("abcd\nef", events);
    reader.add("gh\n", events);
    // "abcd" counts 4 and "efgh", joined from two chunks, counts 4; line ends are left out.
    EXPECT_EQ(*queued, 8) << "the bytes of the two complete lines wait";

    // The consumer takes one line: its bytes no longer count.
    const std::optional<SyncEvent> first = events.next().result();
    ASSERT_TRUE(first && std::holds_alternative<ReceivedLine>(*first));
    EXPECT_EQ(std::get<ReceivedLine>(*first).data, QByteArray("abcd"));
    *queued -= 4;
    // With 4 bytes taken, 4 remain and 4 are added. Without the subtraction this line would have
    // made 12 and ended the stream.
    reader.add("ijkl\n", events);
    EXPECT_EQ(*queued, 8);

    // Nobody takes more: three bytes over the limit end it.
    try {
        // 8 + 3 = 11, above the limit of 10.
        reader.add("mno\n", events);
        FAIL() << "no error past the limit";
    } catch (const PowerSyncProtocolException &error) {
        EXPECT_STREQ(error.what(), "SyncProtocolException: The sync service sent more than 10 bytes of lines that were not applied yet");
    }

    // BSON documents count alike.
    auto documents = std::make_shared<qsizetype>(0);
    QueuedLineReader bson(true, documents, 24);
    AsyncQueue<SyncEvent> binary;
    // 12 + 10 = 22 fits the limit of 24, and 9 more would make 31. Length prefixes are counted, as
    // they are part of the document.
    bson.add(document(12) + document(10), binary);
    EXPECT_EQ(*documents, 22);
    EXPECT_THROW(bson.add(document(9), binary), PowerSyncProtocolException);
}
