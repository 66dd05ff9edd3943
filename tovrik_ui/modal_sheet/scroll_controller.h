#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

namespace tovrik_ui {

// Reads and moves the scroll position of the view it is attached to (a sheet page's scrolling
// view). Made by a page that wants to restore or follow its position; without a view attached it
// reports offset 0 and ignores jumps.
class ScrollController : public QObject {
    Q_OBJECT
public:
    bool hasClients() const { return !m_area.isNull(); }
    int offset() const;
    int maxScrollExtent() const;
    // Scrolls to `offset`, clamped to the scroll range.
    void jumpTo(int offset);

    // Called by the scrolling view that this controller drives.
    void attach(QAbstractScrollArea *area);
    void detach(QAbstractScrollArea *area);

signals:
    void scrolled(int offset);
    // A view has attached: its position can be read and moved from now on (its content may not
    // be laid out yet; rangeChanged follows when it is).
    void attached();
    // The scroll range of the attached view changed (its content was laid out or resized).
    void rangeChanged(int maximum);

private:
    QPointer<QAbstractScrollArea> m_area;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_rangeConnection;
};

} // namespace tovrik_ui
