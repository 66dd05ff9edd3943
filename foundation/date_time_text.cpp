// Text forms of DateTime: ISO 8601 for records, the log text form and the database form.
#include "foundation/date_time.h"

#include "foundation/civil_calendar.h"

#include <cstdlib>

namespace foundation {

namespace {

// A coarse limit on the parsed year, tested before an instant is built; inRange then checks the
// exact microsecond count.
constexpr int kMaxYear = 275'760;

QString padded(std::int64_t value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString fourDigitYear(int year)
{
    // The sign is written apart from the digits, since padding a negative number would count the
    // minus in the width: -44 gives "-0044". Longer years keep all their digits.
    return (year < 0 ? QStringLiteral("-") : QString()) + padded(std::abs(year), 4);
}

QString isoYear(int year)
{
    if (year >= -9999 && year <= 9999)
        return fourDigitYear(year);
    // Outside four digits the year takes a sign and six digits, so 12345 becomes "+012345".
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + padded(std::abs(year), 6);
}

// Date, separator and time with milliseconds (microseconds when not zero) and "Z" for UTC.
QString format(const DateTime &value, const QString &year, QChar separator)
{
    const DateTimeParts p = value.parts();
    QString text = year + u'-' + padded(p.month, 2) + u'-' + padded(p.day, 2) + separator + padded(p.hour, 2) + u':'
        + padded(p.minute, 2) + u':' + padded(p.second, 2) + u'.' + padded(p.microsecond / 1000, 3);
    // The second group of three digits is written only when it isn't zero: 123456 gives ".123456",
    // 123000 stays ".123".
    if (p.microsecond % 1000 != 0)
        text += padded(p.microsecond % 1000, 3);
    if (value.isUtc())
        text += u'Z';
    return text;
}

// An elapsed time as hours, minutes, seconds and microseconds: "0:57:44.000000".
QString durationText(int seconds)
{
    // Dividing the magnitude keeps the minus out of the parts: -3464 gives "-0:57:44.000000".
    const int magnitude = std::abs(seconds);
    return (seconds < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 3600) + u':'
        + padded(magnitude / 60 % 60, 2) + u':' + padded(magnitude % 60, 2) + QStringLiteral(".000000");
}

enum class Zone { None, Utc, Offset };

struct IsoFields {
    std::int64_t year = 0;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
    Zone zone = Zone::None;
    // Kept apart from the hours because "-00:30" has zero hours, which can't carry a sign.
    bool offsetNegative = false;
    int offsetHours = 0, offsetMinutes = 0;

    int offsetSeconds() const { return (offsetHours * 3600 + offsetMinutes * 60) * (offsetNegative ? -1 : 1); }
};

// A single forward pass over the text: m_pos is never reset to the beginning, so read() is meant
// to be called once per reader. It checks only the shape; readIso checks the ranges.
class IsoReader {
public:
    explicit IsoReader(QStringView text) : m_text(text) {}

    std::optional<IsoFields> read()
    {
        IsoFields f;
        if (!readDate(f))
            return std::nullopt;
        if (atEnd())
            return f;
        if (!take(u'T') && !take(u't') && !take(u' '))
            return std::nullopt;
        if (!readTime(f))
            return std::nullopt;
        readZone(f);
        if (!atEnd())
            return std::nullopt;
        return f;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool isDigitAt(qsizetype i) const { return i < m_text.size() && m_text[i] >= u'0' && m_text[i] <= u'9'; }
    bool peek(char16_t c) const { return !atEnd() && m_text[m_pos] == c; }
    bool take(char16_t c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }

    qsizetype digitRun() const
    {
        qsizetype n = 0;
        while (isDigitAt(m_pos + n))
            ++n;
        return n;
    }

    // The caller must already know that `count` digits follow, as nothing is checked here.
    std::int64_t number(qsizetype count)
    {
        std::int64_t value = 0;
        for (qsizetype i = 0; i < count; ++i)
            value = value * 10 + (m_text[m_pos++].unicode() - u'0');
        return value;
    }

    bool twoDigits(int &out)
    {
        if (!isDigitAt(m_pos) || !isDigitAt(m_pos + 1))
            return false;
        out = static_cast<int>(number(2));
        return true;
    }

    // Two digits, optionally after a colon; leaves the position unchanged when absent.
    bool optionalColonPair(int &out)
    {
        const qsizetype start = m_pos;
        take(u':');
        if (twoDigits(out))
            return true;
        m_pos = start;
        return false;
    }

    bool readDate(IsoFields &f)
    {
        const bool negative = peek(u'-');
        if (negative || peek(u'+'))
            ++m_pos;
        const qsizetype run = digitRun();
        const bool extended = m_pos + run < m_text.size() && m_text[m_pos + run] == u'-';
        // Without a dash after the first digits, the run also holds month and day, so its last
        // four digits are set aside: "20240315" has a run of 8 and a 4-digit year. With a dash,
        // the whole run is the year.
        const qsizetype yearDigits = extended ? run : run - 4;
        if (yearDigits < 4 || yearDigits > 6)
            return false;
        f.year = number(yearDigits) * (negative ? -1 : 1);
        if (extended && !take(u'-'))
            return false;
        if (!twoDigits(f.month) || (extended && !take(u'-')) || !twoDigits(f.day))
            return false;
        return true;
    }

    bool readTime(IsoFields &f)
    {
        if (!twoDigits(f.hour))
            return false;
        // Missing minutes or seconds are no error and stay zero, so "10" reads as 10:00:00.
        // Whatever is left goes to readZone, and read() fails if that doesn't consume it.
        if (!optionalColonPair(f.minute) || !optionalColonPair(f.second))
            return true;
        if (take(u'.') || take(u',')) {
            const qsizetype run = digitRun();
            if (run == 0)
                return false;
            // Scales the fraction to exactly six digits: "5" becomes 500000 and "1234567" is cut
            // to 123456. The whole run is skipped afterwards, including the digits not used.
            for (qsizetype i = 0; i < 6; ++i)
                f.microsecond = f.microsecond * 10 + (i < run ? m_text[m_pos + i].unicode() - u'0' : 0);
            m_pos += run;
        }
        return true;
    }

    void readZone(IsoFields &f)
    {
        const qsizetype start = m_pos;
        take(u' ');
        if (take(u'Z') || take(u'z')) {
            f.zone = Zone::Utc;
            return;
        }
        f.offsetNegative = peek(u'-');
        // The comma steps over the sign before the hours are read. The minutes may be missing, so
        // "+05" and "+0530" both work.
        if ((f.offsetNegative || peek(u'+')) && (++m_pos, twoDigits(f.offsetHours))) {
            optionalColonPair(f.offsetMinutes);
            f.zone = Zone::Offset;
            return;
        }
        // Going back to the start makes a malformed zone, or a lone trailing space, fail the end
        // check in read().
        m_pos = start;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

QString invalid(QStringView text)
{
    return QStringLiteral("Invalid date format: \"%1\"").arg(text);
}

// Reads the fields and checks their ranges; the instant is built by the caller.
Either<QString, IsoFields> readIso(QStringView text)
{
    const std::optional<IsoFields> f = IsoReader(text).read();
    if (!f)
        return Left(invalid(text));
    // Two digits can give 0 to 99, hence these checks. The month comes first so that daysInMonth
    // only sees 1 to 12.
    if (f->month < 1 || f->month > 12 || f->day < 1 || f->day > civil::daysInMonth(f->year, f->month) || f->hour > 23
        || f->minute > 59 || f->second > 59 || f->offsetHours > 23 || f->offsetMinutes > 59)
        return Left(invalid(text));
    if (std::abs(f->year) > kMaxYear)
        return Left(QStringLiteral("Date-time out of range: \"%1\"").arg(text));
    return Right(*f);
}

// Needed besides the year limit, because applying an offset can move the instant.
Either<QString, DateTime> inRange(const DateTime &value, QStringView text)
{
    if (!DateTime::isInRange(value.microsecondsSinceEpoch()))
        return Left(QStringLiteral("Date-time out of range: \"%1\"").arg(text));
    return Right(value);
}

// The instant named by fields that carry a zone, as a UTC value.
DateTime zonedInstant(const IsoFields &f)
{
    // Local time minus offset is UTC: 10:00 at +02:00 gives 08:00. Without a zone the offset is
    // zero and the fields count as UTC.
    return DateTime::fromUtcParts(static_cast<int>(f.year), f.month, f.day, f.hour, f.minute, f.second, f.microsecond)
        .addSeconds(-f.offsetSeconds());
}

} // namespace

QString DateTime::toIsoString() const
{
    return format(*this, isoYear(year()), u'T');
}

QString DateTime::toText() const
{
    return format(*this, fourDigitYear(year()), u' ');
}

Either<QString, QString> DateTime::toStoredText() const
{
    if (m_utc)
        return Right(toIsoString());
    const int offset = offsetFromUtcSeconds();
    // The stored form holds only hours and minutes, so an offset with odd seconds is refused
    // rather than rounded.
    if (offset % 60 != 0)
        return Left(QStringLiteral("Cannot be mapped to SQL: Invalid UTC offset ") + durationText(offset));
    const int minutes = std::abs(offset) / 60;
    // An offset of -19800 seconds is written as " -05:30"; readZone accepts the space before the
    // sign.
    return Right(toIsoString() + (offset < 0 ? QStringLiteral(" -") : QStringLiteral(" +")) + padded(minutes / 60, 2)
                 + u':' + padded(minutes % 60, 2));
}

Either<QString, DateTime> DateTime::parseIso(QStringView text)
{
    ORDOVA_TRY(const IsoFields f, readIso(text));
    // Text with "Z" or an offset gives a UTC value, and the offset itself is not kept; text
    // without a zone is read as local time.
    if (f.zone != Zone::None)
        return inRange(zonedInstant(f), text);
    return inRange(
        fromLocalParts(static_cast<int>(f.year), f.month, f.day, f.hour, f.minute, f.second, f.microsecond), text);
}

Either<QString, DateTime> DateTime::parseStoredText(QStringView text)
{
    ORDOVA_TRY(const IsoFields f, readIso(text));
    const DateTime instant = zonedInstant(f); // no zone: the wall-clock time read as UTC
    // Mirrors toStoredText, which writes an offset only for local values: text with an offset
    // comes back as local, text with "Z" as UTC.
    return inRange(f.zone == Zone::Offset ? instant.toLocal() : instant, text);
}

} // namespace foundation
