/*
 * Looks up, replaces and removes header lines by scanning them front to back, and shortens long
 * text for the log.
 */
#include "tovrik/infrastructure/backend/http/http_message.h"

namespace tovrik {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QByteArray> HttpHeaders::value(QByteArrayView name) const
{
    for (const Line &line : m_lines) {
        if (sameName(line.first, name))
            return line.second;
    }
    return std::nullopt;
}

QList<QByteArray> HttpHeaders::values(QByteArrayView name) const
{
    QList<QByteArray> found;
    for (const Line &line : m_lines) {
        if (sameName(line.first, name))
            found.append(line.second);
    }
    return found;
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    // Every old line goes first, so the replacement lands at the end: A:1, B:2, A:3 with A set to
    // 4 becomes B:2, A:4.
    remove(name);
    m_lines.append({name, value});
}

void HttpHeaders::remove(QByteArrayView name)
{
    m_lines.removeIf([name](const Line &line) { return sameName(line.first, name); });
}

QString logExcerpt(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // Never split a surrogate pair.
    qsizetype cut = limit;
    // With limit 2048 and a high surrogate at index 2047, cut drops to 2047 and the whole pair
    // counts as left out.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("… (%1 more characters)").arg(text.size() - cut);
}

} // namespace tovrik
