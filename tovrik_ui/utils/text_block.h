#pragma once

#include "tovrik_ui/theme/text_span.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>

class QPainter;

namespace tovrik_ui {

// A block of styled plain text that keeps its layout. A widget holds one per text it shows and
// hands it the runs it wants drawn (setRuns, cheap when nothing changed); the block lays the text
// out again only when its texts or faces change, or when it is asked for another width. Colours
// are drawn as given, so a change of scheme costs no layout. Measuring and painting use the same
// layout, so a text is always drawn the way it was measured. Copies share their layouts.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const QString &text, const TextStyle &style) { setText(text, style); }

    // Replaces the runs; the layouts are kept when the texts and faces are the same.
    void setRuns(QList<TextSpan::Run> runs);
    void setText(const QString &text, const TextStyle &style) { setRuns({{text, style}}); }
    const QList<TextSpan::Run> &runs() const { return m_runs; }
    QString plainText() const;
    bool isEmpty() const { return m_runs.isEmpty(); }

    // One line: the natural size (rounded up), and painting inside `rect` (vertically centred by
    // default), cut with "…" where the width runs out. Answers the width drawn. A text longer
    // than any screen's line is measured and drawn from its first 2048 characters and "…".
    QSizeF lineSize() const;
    qreal paintLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;

    // Wrapped to a width, at word boundaries where it can and anywhere where a word is longer
    // than the width (a text holding a run of thousands of characters without a blank wraps
    // anywhere). A text longer than any screen shows wrapped is laid out from its first 16384
    // characters and "…".
    qreal heightForWidth(qreal width) const;
    int lineCount(qreal width) const;
    void paintWrapped(QPainter &painter, const QRectF &rect, Qt::Alignment alignment = Qt::AlignLeft) const;

    // How many times this block (or the block it was copied from) laid its text out.
    int layoutCount() const { return m_layouts ? m_layouts->count : 0; }

    struct Layout;

private:
    // The layouts of the current runs: the natural line, the last cut line and the last few
    // wraps (a layout asks for a height at one width and the widget paints at another, or with
    // another alignment).
    struct Wrap {
        std::shared_ptr<const Layout> layout;
        qreal width = -1;
        Qt::Alignment alignment;
    };
    struct Layouts {
        std::shared_ptr<const Layout> line;
        std::shared_ptr<const Layout> cut;
        qreal cutWidth = -1;
        std::array<Wrap, 3> wraps;
        int nextWrap = 0;
        int count = 0;
    };
    const Layout &line() const;
    const Layout &cutTo(qreal width) const;
    const Layout &wrappedTo(qreal width, Qt::Alignment alignment) const;
    void draw(QPainter &painter, const Layout &layout, QPointF origin) const;
    Layouts &layouts() const;

    QList<TextSpan::Run> m_runs;
    mutable std::shared_ptr<Layouts> m_layouts;
};

} // namespace tovrik_ui
