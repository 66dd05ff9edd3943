/*
 * Checks how a DateTime is written as text and read back, in an ISO form, a log form with a space
 * between date and time, and a stored form that adds the offset to local values. The parsers
 * differ on zones: without one, parseIso() reads local wall clock and parseStoredText() reads UTC;
 * with a numeric offset, parseIso() gives UTC and parseStoredText() a local value. Failures come
 * back on the left as a message, results on the right. Expected local values rely on the tests
 * running in the Prague time zone.
 */
#include "foundation/date_time.h"
#include "support/date_time_parts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::local;
using testsupport::utc;

TEST(DateTimeTextTest, WritesIsoLogAndStoredFormsAndReadsThemBack)
{
    struct Case {
        DateTime value;
        const char *iso;
        const char *text;
        const char *stored;
    };
    // The fraction has three digits for whole milliseconds and six otherwise: 123'000 microseconds
    // give .123, while 1 gives .000001. A year beyond four digits gets a sign and six digits in
    // the ISO and stored forms, but stays plain in the log form.
    const Case cases[] = {
        {utc(2024, 1, 2, 3, 4, 5, 123'000), "2024-01-02T03:04:05.123Z", "2024-01-02 03:04:05.123Z",
         "2024-01-02T03:04:05.123Z"},
        {utc(2024, 1, 2, 3, 4, 5, 123'456), "2024-01-02T03:04:05.123456Z", "2024-01-02 03:04:05.123456Z",
         "2024-01-02T03:04:05.123456Z"},
        {utc(2024, 1, 2, 3, 4, 5, 1), "2024-01-02T03:04:05.000001Z", "2024-01-02 03:04:05.000001Z",
         "2024-01-02T03:04:05.000001Z"},
        {local(2024, 6, 1, 10), "2024-06-01T10:00:00.000", "2024-06-01 10:00:00.000", "2024-06-01T10:00:00.000 +02:00"},
        {local(2024, 12, 24, 18, 30, 0, 500'000), "2024-12-24T18:30:00.500", "2024-12-24 18:30:00.500",
         "2024-12-24T18:30:00.500 +01:00"},
        // The second 02:30 of the autumn change: only the offset tells it from the first.
        {local(2026, 10, 25, 2, 30).addSeconds(3600), "2026-10-25T02:30:00.000", "2026-10-25 02:30:00.000",
         "2026-10-25T02:30:00.000 +01:00"},
        {DateTime::fromMicrosecondsSinceEpoch(-1, true), "1969-12-31T23:59:59.999999Z", "1969-12-31 23:59:59.999999Z",
         "1969-12-31T23:59:59.999999Z"},
        {local(1965, 7, 1, 12, 0, 0, 250), "1965-07-01T12:00:00.000250", "1965-07-01 12:00:00.000250",
         "1965-07-01T12:00:00.000250 +01:00"},
        {utc(-1, 3, 4), "-0001-03-04T00:00:00.000Z", "-0001-03-04 00:00:00.000Z", "-0001-03-04T00:00:00.000Z"},
        {utc(12345, 1, 1), "+012345-01-01T00:00:00.000Z", "12345-01-01 00:00:00.000Z", "+012345-01-01T00:00:00.000Z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(c.value.toIsoString(), c.iso);
        EXPECT_EQ(c.value.toText(), c.text);
        const auto stored = c.value.toStoredText();
        ASSERT_TRUE(stored.isRight()) << stored.left().toStdString();
        EXPECT_EQ(stored.right(), c.stored);

        const auto fromStored = DateTime::parseStoredText(stored.right());
        ASSERT_TRUE(fromStored.isRight()) << fromStored.left().toStdString();
        // Equality also compares the UTC mark, so the stored text has to bring back both the
        // instant and whether the value was local.
        EXPECT_EQ(fromStored.right(), c.value);

        const auto fromIso = DateTime::parseIso(c.value.toIsoString());
        ASSERT_TRUE(fromIso.isRight()) << fromIso.left().toStdString();
        // Parts and mark are compared here instead of whole values, because the ISO text of a
        // local value has no offset. The second 02:30 of the autumn change reads back as the first
        // one, an hour earlier but with the same parts.
        EXPECT_EQ(fromIso.right().parts(), c.value.parts());
        EXPECT_EQ(fromIso.right().isUtc(), c.value.isUtc());
    }
}

TEST(DateTimeTextTest, StoredTextWithoutZoneReadsAsUtcAndWithOffsetAsLocal)
{
    struct Case {
        const char *stored;
        DateTime expected;
    };
    // The offset fixes the instant, and the result then shows Prague time, not the offset that was
    // written. 10:00 +03:00 is 07:00 UTC and so 09:00 local in summer; 10:00 -05:30 is 15:30 UTC
    // and so 17:30 local.
    const Case cases[] = {
        {"2024-06-01T10:00:00.000 +02:00", local(2024, 6, 1, 10)},
        {"2024-06-01T10:00:00.000+0200", local(2024, 6, 1, 10)},
        {"2024-06-01T10:00:00.000 +02", local(2024, 6, 1, 10)},
        {"2024-06-01T10:00:00.000 +03:00", local(2024, 6, 1, 9)},
        {"2024-06-01T10:00:00.000 -05:30", local(2024, 6, 1, 17, 30)},
        {"2024-06-01T10:00:00.000Z", utc(2024, 6, 1, 10)},
        {"2024-06-01T10:00:00.000", utc(2024, 6, 1, 10)},
        {"2024-06-01 10:00:00", utc(2024, 6, 1, 10)},
        {"2024-06-01", utc(2024, 6, 1)},
        {"1969-12-31T23:59:59.999999", DateTime::fromMicrosecondsSinceEpoch(-1, true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const auto read = DateTime::parseStoredText(QString::fromLatin1(c.stored));
        ASSERT_TRUE(read.isRight()) << read.left().toStdString();
        EXPECT_EQ(read.right(), c.expected);
    }
}

TEST(DateTimeTextTest, IsoTextWithZoneReadsAsUtcAndWithoutAsLocalWallClock)
{
    struct Case {
        const char *text;
        DateTime expected;
    };
    // The offset is subtracted to reach UTC, so 03:04:05 -0130 becomes 04:34:05. A comma may
    // introduce the fraction, and its seventh digit is cut off, not rounded: .1234567 gives
    // 123'456 microseconds, not 123'457.
    const Case cases[] = {
        {"2024-01-02T03:04:05.123456Z", utc(2024, 1, 2, 3, 4, 5, 123'456)},
        {"2024-01-02T03:04:05.123+02:00", utc(2024, 1, 2, 1, 4, 5, 123'000)},
        {"2024-01-02 03:04:05,5 -0130", utc(2024, 1, 2, 4, 34, 5, 500'000)},
        {"20240102T030405z", utc(2024, 1, 2, 3, 4, 5)},
        {"+002024-01-02T00:00Z", utc(2024, 1, 2)},
        {"2024-01-02T03:04:05.1234567Z", utc(2024, 1, 2, 3, 4, 5, 123'456)},
        {"1960-02-29T23:59:59.000001Z", utc(1960, 2, 29, 23, 59, 59, 1)},
        {"2024-01-02T03:04:05", local(2024, 1, 2, 3, 4, 5)},
        {"2024-01-02T03", local(2024, 1, 2, 3)},
        {"2024-01-02", local(2024, 1, 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = DateTime::parseIso(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.isRight()) << read.left().toStdString();
        EXPECT_EQ(read.right(), c.expected);
    }
}

TEST(DateTimeTextTest, MalformedTextsFailWithAMessageNamingThem)
{
    // The parsers check ranges where building from parts rolls over: month 13 or hour 24 is an
    // error here, although as a part it would lead into the next year or day. The whole text has
    // to match, so a leading space or trailing words fail as well.
    const char *texts[] = {"",
                           "today",
                           "2024-1-2",
                           "2024-13-01",
                           "2023-02-29",
                           "2024-01-02T24:00",
                           "2024-01-02T12:60",
                           "2024-01-02T03:04:05.Z",
                           "2024-01-02T03:04:05+",
                           "2024-01-02T03:04:05+2400",
                           "2024-01-02X03:04",
                           "2024-01-02T03:04:05Z trailing",
                           " 2024-01-02"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const auto iso = DateTime::parseIso(QString::fromLatin1(text));
        ASSERT_TRUE(iso.isLeft());
        EXPECT_EQ(iso.left(), QStringLiteral("Invalid date format: \"%1\"").arg(QLatin1String(text)));
        EXPECT_TRUE(DateTime::parseStoredText(QString::fromLatin1(text)).isLeft());
    }
    // This text is well formed and fails for its year alone, which is why the message differs from
    // the one above.
    const auto far = DateTime::parseIso(u"+300000-01-01T00:00:00Z");
    ASSERT_TRUE(far.isLeft());
    EXPECT_EQ(far.left(), "Date-time out of range: \"+300000-01-01T00:00:00Z\"");
}

TEST(DateTimeTextTest, LocalOffsetWithSecondsCannotBeStored)
{
    // Prague kept its mean solar time (+0:57:44) until 1891.
    const DateTime meanTime = local(1850, 1, 1, 12);
    EXPECT_EQ(meanTime.offsetFromUtcSeconds(), 3464);
    // The stored form writes offsets as hours and minutes. 3464 seconds are 57 minutes and 44
    // seconds, which do not fit, so writing fails and no shifted instant is stored. In UTC the
    // value is 12:00:00 less 0:57:44, which is 11:02:16.
    const auto stored = meanTime.toStoredText();
    ASSERT_TRUE(stored.isLeft());
    EXPECT_EQ(stored.left(), "Cannot be mapped to SQL: Invalid UTC offset 0:57:44.000000");
    // The same instant in UTC has no offset to write.
    EXPECT_EQ(meanTime.toUtc().toStoredText().right(), "1850-01-01T11:02:16.000Z");
}
