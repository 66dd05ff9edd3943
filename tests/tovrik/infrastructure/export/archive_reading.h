/*
 * Lets export tests check an archive and its CSV text with readers independent of the exporter.
 * UnzippedArchive writes the bytes to a temporary file and runs unzip on it anew for each
 * question, and readRfc4180 splits an entry's bytes into rows and fields. Both report trouble as a
 * test failure and still return a value, so the caller's test goes on.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// An archive opened with the system's standard unzip program.
class UnzippedArchive {
public:
    // The file is closed before any query, since unzip is a separate process that sees just what
    // has been flushed to disk.
    explicit UnzippedArchive(const QByteArray &bytes)
    {
        m_path = m_directory.filePath(QStringLiteral("backup.zip"));
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    }

    // Whether unzip finds every entry intact.
    bool intact() const { return run({QStringLiteral("-tq"), m_path}).has_value(); }
    QStringList names() const
    {
        const auto listing = run({QStringLiteral("-Z1"), m_path});
        return listing ? QString::fromUtf8(*listing).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // zipinfo's line of each entry (method, date, name).
    QStringList details() const
    {
        const auto listing = run({QStringLiteral("-Z"), QStringLiteral("-s"), m_path});
        QStringList lines;
        // The listing also has header and summary lines. Keeping the lines that end in .csv drops
        // them, and would drop entries of another kind as well.
        for (const QString &line : QString::fromUtf8(listing.value_or(QByteArray())).split(u'\n'))
            if (line.endsWith(QLatin1String(".csv")))
                lines.append(line);
        return lines;
    }
    // With -p unzip prints the entry's content without its name, so the bytes can be compared
    // directly.
    QByteArray entry(const QString &name) const { return run({QStringLiteral("-p"), m_path, name}).value_or(QByteArray()); }

private:
    static std::optional<QByteArray> run(const QStringList &arguments)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), arguments);
        // waitForFinished is also false when the program could not be started. A nonzero exit code
        // counts as failure even where unzip means it as a warning.
        if (!unzip.waitForFinished(10000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
            ADD_FAILURE() << "unzip " << arguments.join(u' ').toStdString() << ": " << unzip.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return unzip.readAllStandardOutput();
    }

    // Deletes the directory with the archive on destruction, so m_path is valid just as long as
    // this object.
    QTemporaryDir m_directory;
    QString m_path;
};

// Rows of RFC 4180 text: CRLF between records, fields quoted only when they must be, a doubled
// quote inside quotes for a quote. Fails the test on anything else.
inline QList<QStringList> readRfc4180(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    qsizetype i = 0;
    const qsizetype size = text.size();
    // True once the current field has content or a closed quote, so a quote opens a quoted field
    // just at its very start.
    bool fieldStarted = false;
    while (i < size) {
        const QChar c = text.at(i);
        if (c == u'"' && !fieldStarted) {
            ++i;
            while (true) {
                if (i >= size) {
                    ADD_FAILURE() << "unclosed quote";
                    return rows;
                }
                if (text.at(i) == u'"') {
                    // A doubled quote adds one quote and reading goes on; a single one closes the
                    // field. Thus "a""b" in the text gives a"b.
                    if (i + 1 < size && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            fieldStarted = true;
            if (i < size && text.at(i) != u',' && text.at(i) != u'\r')
                ADD_FAILURE() << "text after a closing quote at " << i;
        } else if (c == u',') {
            row.append(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == u'\r') {
            EXPECT_TRUE(i + 1 < size && text.at(i + 1) == u'\n') << "a bare carriage return at " << i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            fieldStarted = false;
            // Steps over the carriage return and its line feed together, so a record's end never
            // reaches the bare line feed check below.
            i += 2;
        } else {
            EXPECT_NE(c, u'\n') << "a bare line feed outside quotes at " << i;
            EXPECT_NE(c, u'"') << "a quote inside an unquoted field at " << i;
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    // The last record has no line end to store it, so it is added here. Empty text therefore gives
    // one row with one empty field, and a trailing CRLF would give such an extra row.
    row.append(field);
    rows.append(row);
    return rows;
}

} // namespace testsupport
