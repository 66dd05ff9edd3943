#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

namespace tovrik {

// A long items list held by window: the ids of the whole list in its order, and a bounded cache of
// the rows around what is on screen, read again as the view moves. A new reading of the ids (a
// write or a sync changed the tables) keeps the cached rows on screen until they are read again,
// so a row that left the list goes at once and the rest do not blink.
class ItemsWindow : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<QFuture<QList<ItemWithLabels>>(const QStringList &ids)>;
    // Rows read beyond each end of what is wanted.
    static constexpr int margin = 24;
    // Rows kept at most; the ones furthest from what is wanted go first.
    static constexpr int capacity = 400;

    explicit ItemsWindow(QObject *parent = nullptr);

    void setReader(Reader reader);
    // A reading of the whole list's ids; every cached row counts as stale from now, but `rows`:
    // the rows of its leading ids, read with them.
    void setIds(QStringList ids, const QList<ItemWithLabels> &rows = {});
    const QStringList &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }
    // The row at `index` as last read, or null while it has never been read.
    const ItemWithLabels *rowAt(qsizetype index) const;
    // Whether every row of [first, last] has been read since the last reading of the ids.
    bool isFresh(qsizetype first, qsizetype last) const;
    // Rows [first, last] are on screen: the missing and stale ones among them, plus the margin,
    // are read (one read at a time; a later want replaces a waiting one).
    void want(qsizetype first, qsizetype last);
    // Row `index` is wanted: the rows wanted so in one pass of the event loop are read together.
    void wantIndex(qsizetype index);
    qsizetype cachedRows() const { return m_rows.size(); }

signals:
    // Rows asked for have arrived.
    void rowsArrived();

private:
    struct Entry {
        ItemWithLabels row;
        quint64 reading = 0;
        qsizetype index = 0; // where it stood when read
    };
    void readNext();
    void evict();

    Reader m_reader;
    QStringList m_ids;
    QHash<QString, Entry> m_rows;
    quint64 m_reading = 1;
    qsizetype m_first = 0, m_last = -1; // the wanted range
    bool m_busy = false;
    bool m_again = false;
    // Ids of this reading that a read did not find (gone since): not asked for again.
    QSet<QString> m_absent;
    bool m_pending = false;
    qsizetype m_pendingFirst = 0, m_pendingLast = -1;
};

} // namespace tovrik
