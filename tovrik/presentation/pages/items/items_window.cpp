/*
 * Keeps the ids of a long list and fetches its rows in batches through the reader. A wanted range
 * leads to a read of what is missing or stale; the answer is stored, the cache trimmed, the signal
 * sent, and another read started if the range or the ids changed meanwhile. One read runs at a
 * time. Each new set of ids raises a counter, and a cached row is fresh only if it carries the
 * current count.
 */
#include "tovrik/presentation/pages/items/items_window.h"

#include "foundation/on_settled.h"

#include <QSet>

#include <algorithm>

namespace tovrik {

ItemsWindow::ItemsWindow(QObject *parent) : QObject(parent) {}

void ItemsWindow::setReader(Reader reader)
{
    // The rows cached stay until the next reading of the ids marks them stale.
    m_reader = std::move(reader);
}

void ItemsWindow::setIds(QStringList ids, const QList<ItemWithLabels> &rows)
{
    m_ids = std::move(ids);
    ++m_reading;
    m_absent.clear();
    // The position in the rows is stored as the position in the list, so the rows must be in the
    // order of the leading ids.
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_rows.insert(rows.at(i).item.id, Entry{rows.at(i), m_reading, i});
    // A shorter list pulls the wanted range inside it. With 10 ids left, a range of 50 to 60
    // becomes 9 to 9; with none left it becomes 0 to -1, which is empty, and nothing is read.
    m_first = std::min(m_first, std::max<qsizetype>(0, m_ids.size() - 1));
    m_last = std::min(m_last, m_ids.size() - 1);
    evict();
    if (m_last >= m_first)
        want(m_first, m_last);
}

const ItemWithLabels *ItemsWindow::rowAt(qsizetype index) const
{
    if (index < 0 || index >= m_ids.size())
        return nullptr;
    const auto it = m_rows.constFind(m_ids.at(index));
    // The pointer leads into the cache, so use it at once: a later insert or removal may
    // invalidate it.
    return it == m_rows.cend() ? nullptr : &it->row;
}

bool ItemsWindow::isFresh(qsizetype first, qsizetype last) const
{
    for (qsizetype i = std::max<qsizetype>(0, first); i <= last && i < m_ids.size(); ++i) {
        const auto it = m_rows.constFind(m_ids.at(i));
        // Ids that a read did not find count as fresh, since they are not asked for again in this
        // reading and would otherwise keep the range from ever being fresh.
        if ((it == m_rows.cend() || it->reading != m_reading) && !m_absent.contains(m_ids.at(i)))
            return false;
    }
    return true;
}

void ItemsWindow::want(qsizetype first, qsizetype last)
{
    m_first = std::max<qsizetype>(0, first);
    m_last = std::min(last, m_ids.size() - 1);
    // Only the range is noted during a read. When that read ends, the next one uses the latest
    // range, and ranges in between are skipped.
    if (m_busy) {
        m_again = true;
        return;
    }
    readNext();
}

// Calls for rows 5, 9 and 7 in one pass become a single want of 5 to 9, which includes 6 and 8.
void ItemsWindow::wantIndex(qsizetype index)
{
    if (m_pending) {
        m_pendingFirst = std::min(m_pendingFirst, index);
        m_pendingLast = std::max(m_pendingLast, index);
        return;
    }
    m_pending = true;
    m_pendingFirst = m_pendingLast = index;
    QMetaObject::invokeMethod(this, [this] {
        m_pending = false;
        want(m_pendingFirst, m_pendingLast);
    }, Qt::QueuedConnection);
}

void ItemsWindow::readNext()
{
    m_again = false;
    if (!m_reader || m_last < m_first)
        return;
    // What is on screen first, then the margin below and above it.
    QStringList missing;
    QHash<QString, qsizetype> indexes;
    const quint64 reading = m_reading;
    const auto collect = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = std::max<qsizetype>(0, from); i <= to && i < m_ids.size(); ++i) {
            const auto it = m_rows.constFind(m_ids.at(i));
            if ((it == m_rows.cend() || it->reading != reading) && !m_absent.contains(m_ids.at(i))) {
                missing.append(m_ids.at(i));
                indexes.insert(m_ids.at(i), i);
            }
        }
    };
    // For a wanted range of 100 to 110 this asks for 100 to 110, then 111 to 134, then 76 to 99.
    collect(m_first, m_last);
    collect(m_last + 1, m_last + margin);
    collect(m_first - margin, m_first - 1);
    if (missing.isEmpty())
        return;
    m_busy = true;
    const QFuture<void> arrived = foundation::onSettled(m_reader(missing), this, [this, missing, indexes, reading](const QList<ItemWithLabels> &rows) {
        m_busy = false;
        QSet<QString> answered;
        for (const ItemWithLabels &row : rows) {
            // The rows carry the count from when they were asked for. If the ids were replaced
            // meanwhile, they are shown as stale rows and the check at the end reads again.
            m_rows.insert(row.item.id, Entry{row, reading, indexes.value(row.item.id)});
            answered.insert(row.item.id);
        }
        // An id the read did not find has just gone: its stale row (if any) stays until the next
        // reading of the ids drops it, and it is not asked for again until then.
        if (reading == m_reading)
            for (const QString &id : missing)
                if (!answered.contains(id))
                    m_absent.insert(id);
        evict();
        emit rowsArrived();
        if (m_again || reading != m_reading)
            readNext();
    });
    // A failed read is not repeated by itself, which avoids a loop of failures. The rows stay
    // missing until the next want, or are read now if one came in during the read.
    foundation::onFailed(arrived, this, [this] {
        m_busy = false;
        if (m_again)
            readNext();
    });
}

void ItemsWindow::evict()
{
    if (m_rows.size() <= capacity)
        return;
    // Keep what is wanted and its margin; drop the rest, furthest (by where it was read) first.
    const qsizetype from = std::max<qsizetype>(0, m_first - margin), to = std::min(m_ids.size() - 1, m_last + margin);
    // The wanted rows and their margin are never dropped, so the cache can exceed its capacity
    // when that range alone is larger.
    QSet<QString> kept;
    for (qsizetype i = from; i <= to; ++i)
        kept.insert(m_ids.at(i));
    QList<std::pair<qsizetype, QString>> order;
    order.reserve(m_rows.size());
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (kept.contains(it.key()))
            continue;
        const qsizetype at = it->index;
        // With 76 to 134 kept, a row read at 20 has distance 56 and one read at 300 has 166, so
        // the latter goes first. A row whose old position lies inside the range but whose id does
        // not gets 0 and goes last.
        order.append({at < from ? from - at : at > to ? at - to : 0, it.key()});
    }
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &entry : std::as_const(order)) {
        if (m_rows.size() <= capacity)
            break;
        m_rows.remove(entry.second);
    }
}

} // namespace tovrik
