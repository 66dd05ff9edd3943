#include "tovrik_ui/utils/focus_within.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace tovrik_ui {

void moveFocusWithin(QWidget *scope, bool next)
{
    QWidget *start = QApplication::focusWidget();
    if (!start || !scope->isAncestorOf(start))
        start = scope;
    for (QWidget *w = start;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        if (w != scope && scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

namespace {

bool reachedByTab(const QWidget *scope, const QWidget *w)
{
    // A widget that hands its focus to another (a field's editor) is reached as that one.
    return w != scope && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Where a control stands in reading order: its place in `scope`, or for a control in a scrolling
// area, the area's place followed by the control's place in the area's content.
struct ReadingPlace {
    QWidget *widget;
    QRect outer;
    QRect inner;
};

ReadingPlace readingPlaceOf(QWidget *scope, QWidget *w)
{
    QWidget *content = nullptr;
    QAbstractScrollArea *area = nullptr;
    for (QWidget *p = w; p && p != scope; p = p->parentWidget()) {
        QWidget *parent = p->parentWidget();
        auto *scroll = parent ? qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
        if (scroll && parent == scroll->viewport()) {
            content = p; // the outermost area wins
            area = scroll;
        }
    }
    if (!area)
        return {w, QRect(w->mapTo(scope, QPoint(0, 0)), w->size()), {}};
    return {w, QRect(area->mapTo(scope, QPoint(0, 0)), area->size()), QRect(w->mapTo(content, QPoint(0, 0)), w->size())};
}

// Sorts by rows (places whose heights overlap the row's first one), each row from the left.
void sortByRows(QList<ReadingPlace> &places, QRect ReadingPlace::*rect)
{
    std::stable_sort(places.begin(), places.end(), [rect](const ReadingPlace &a, const ReadingPlace &b) { return (a.*rect).top() < (b.*rect).top(); });
    for (qsizetype start = 0; start < places.size();) {
        const QRect first = places[start].*rect;
        qsizetype end = start + 1;
        while (end < places.size() && (places[end].*rect).top() < first.bottom())
            ++end;
        std::stable_sort(places.begin() + start, places.begin() + end,
                         [rect](const ReadingPlace &a, const ReadingPlace &b) { return (a.*rect).left() < (b.*rect).left(); });
        start = end;
    }
}

} // namespace

void moveFocusInReadingOrder(QWidget *scope, bool next)
{
    QList<ReadingPlace> places;
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (reachedByTab(scope, w))
            places.append(readingPlaceOf(scope, w));
    }
    if (places.isEmpty())
        return;
    // The outer places first; then, within each scrolling area, the places in its content.
    sortByRows(places, &ReadingPlace::outer);
    for (qsizetype start = 0; start < places.size();) {
        qsizetype end = start + 1;
        while (end < places.size() && places[end].outer == places[start].outer && places[start].inner.isValid())
            ++end;
        if (end - start > 1) {
            QList<ReadingPlace> group = places.mid(start, end - start);
            sortByRows(group, &ReadingPlace::inner);
            std::copy(group.begin(), group.end(), places.begin() + start);
        }
        start = end;
    }
    QWidget *focus = QApplication::focusWidget();
    while (focus && focus->focusProxy())
        focus = focus->focusProxy();
    qsizetype at = -1;
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places[i].widget == focus)
            at = i;
    }
    // Where the focus is elsewhere (or nowhere), Tab starts at the first control, Backtab at the last.
    const qsizetype count = places.size();
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    places[target].widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace tovrik_ui
