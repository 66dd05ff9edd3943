/*
 * Turns "KEY=value" text into a hash of settings. load reads the whole file and hands its text to
 * parse, which goes line by line and leaves the part after the first "=" to parseValue.
 */
#include "tovrik/core/env_file.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace tovrik {

namespace {

QString unescapeDoubleQuoted(QStringView inner)
{
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // A backslash takes the next character with it, so \t gives a plain t; one at the very end
        // has nothing to escape and is kept.
        if (c == u'\\' && i + 1 < inner.size()) {
            const QChar next = inner[++i];
            out.append(next == u'n' ? QChar(u'\n') : next);
        } else {
            out.append(c);
        }
    }
    return out;
}

QString parseValue(QString raw)
{
    raw = raw.trimmed();
    // A single quote character alone must not count as both the opening and the closing quote.
    if (raw.size() >= 2) {
        const QChar quote = raw.front();
        if ((quote == u'"' || quote == u'\'') && raw.back() == quote) {
            const QStringView inner = QStringView(raw).mid(1, raw.size() - 2);
            return quote == u'"' ? unescapeDoubleQuoted(inner) : inner.toString();
        }
    }
    // The blank is part of the mark: abc#1 stays whole, while abc #1 becomes abc.
    const qsizetype comment = raw.indexOf(QStringLiteral(" #"));
    if (comment >= 0)
        raw.truncate(comment);
    return raw.trimmed();
}

} // namespace

EnvFile EnvFile::parse(const QString &text)
{
    EnvFile env;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // Also removes the carriage return left by Windows line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QStringLiteral("export ")))
            line = line.mid(7).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // Covers -1 (no "=") and 0 (nothing before it). Only the first "=" splits, so A=b=c gives
        // A the value b=c.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty())
            continue;
        env.m_values.insert(key, parseValue(line.mid(equals + 1)));
    }
    return env;
}

EnvFile EnvFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot read the environment file " + path + ": " + file.errorString()).toStdString());
    return parse(QString::fromUtf8(file.readAll()));
}

} // namespace tovrik
