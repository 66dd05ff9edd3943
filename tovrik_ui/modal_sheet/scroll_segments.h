#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

namespace tovrik_ui {

// The content of a sheet page is a list of scroll segments: widgets stacked top to bottom in one
// scrolling view, each laying its own content out (a box, a lazily built list, a gap).

// An empty gap `height` high (nothing for 0 or less).
QWidget *gapSegment(int height);

// Segments laid out one below the other, each as wide as the group, inside `padding`; it is itself
// a segment, so groups nest.
class SegmentGroup : public QWidget {
    Q_OBJECT
public:
    explicit SegmentGroup(const QList<QWidget *> &segments, const QMargins &padding = {}, QWidget *parent = nullptr);
    QList<QWidget *> segments() const { return m_segments; }

private:
    QList<QWidget *> m_segments;
};

} // namespace tovrik_ui
