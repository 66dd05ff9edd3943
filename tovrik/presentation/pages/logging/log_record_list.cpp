/*
 * Draws log records as rows of varying height in a scroll area without a widget for each. A layout
 * pass adds up the row heights into a table of tops, and scrolling, clicks and painting use that
 * table to get from a position to a row. Whatever changes a height or the viewport must run the
 * layout pass again, or the table and the scroll range no longer match the rows.
 */
#include "tovrik/presentation/pages/logging/log_record_list.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace tovrik {

namespace {

QColor colourOf(foundation::LogLevel level)
{
    using Style = LogRecordList::Style;
    switch (level) {
    case foundation::LogLevel::critical:
    case foundation::LogLevel::error: return QColor::fromRgba(Style::error);
    case foundation::LogLevel::warning: return QColor::fromRgba(Style::warning);
    case foundation::LogLevel::info: return QColor::fromRgba(Style::info);
    case foundation::LogLevel::debug:
    case foundation::LogLevel::verbose: break;
    }
    return QColor::fromRgba(Style::debug);
}

QFont monospace()
{
    QFont font(QStringLiteral("Roboto Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    return font;
}

} // namespace

LogRecordList::LogRecordList(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(lineHeight);
    m_tops = {0};
}

void LogRecordList::setRecords(QList<foundation::LogRecord> records)
{
    QScrollBar *bar = verticalScrollBar();
    // This has to be read before the layout pass changes the range. An empty list counts as being
    // at the end, so the first records come up with the newest in view.
    const bool atEnd = bar->value() >= bar->maximum();
    m_rows.clear();
    m_rows.reserve(records.size());
    for (foundation::LogRecord &record : records) {
        // The text is taken before the record is moved into its row. The rows are built anew, so
        // records that were open are closed again.
        QStringList lines = record.displayText().split(u'\n');
        m_rows.append(Row{std::move(record), std::move(lines), false});
    }
    relayout();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void LogRecordList::toggle(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].open = !m_rows[index].open;
    relayout();
}

int LogRecordList::heightOf(const Row &row) const
{
    const int lines = row.open ? std::min<int>(static_cast<int>(row.lines.size()), maxOpenLines) : 1;
    return lines * lineHeight + 8;
}

void LogRecordList::relayout()
{
    m_tops.resize(m_rows.size() + 1);
    int y = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_tops[i] = y;
        y += heightOf(m_rows[i]);
    }
    m_tops[m_rows.size()] = y;
    verticalScrollBar()->setPageStep(viewport()->height());
    // The range ends where the last row meets the bottom edge: 50 closed rows are 1400 high, so a
    // viewport of 600 scrolls to 800. If the rows all fit, the range is 0.
    verticalScrollBar()->setRange(0, std::max(0, y - viewport()->height()));
    viewport()->update();
}

int LogRecordList::indexAt(int y) const
{
    // Finds the first top beyond y; the row before it holds y. With tops 0, 68 and 96, a y of 68
    // gives row 1, while 96 is past the last row and gives -1.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    const int index = static_cast<int>(it - m_tops.begin()) - 1;
    return index >= 0 && index < m_rows.size() ? index : -1;
}

void LogRecordList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void LogRecordList::mouseReleaseEvent(QMouseEvent *event)
{
    // The click is relative to the viewport, so the scroll offset is added to get a position among
    // the rows. A click below the last row gives -1, which toggle ignores.
    if (event->button() == Qt::LeftButton)
        toggle(indexAt(event->position().toPoint().y() + verticalScrollBar()->value()));
}

void LogRecordList::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor::fromRgba(Style::ground));
    static const QFont font = monospace();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int top = verticalScrollBar()->value();
    const int width = viewport()->width() - 24;
    // Starts at the row that crosses the top edge, which may begin above it, and ends at the first
    // row below the viewport. For an empty list the index becomes 0 and the size check ends the
    // loop.
    for (int i = std::max(0, indexAt(top)); i >= 0 && i < m_rows.size() && m_tops[i] < top + viewport()->height(); ++i) {
        const Row &row = m_rows[i];
        const int y = m_tops[i] - top;
        painter.setPen(QColor::fromRgba(Style::divider));
        painter.drawLine(12, y + heightOf(row) - 1, 12 + width, y + heightOf(row) - 1);
        painter.setPen(colourOf(row.record.level));
        // This count must match the one in heightOf, or the text would run into the next row or
        // leave a gap.
        const int lines = row.open ? std::min<int>(static_cast<int>(row.lines.size()), maxOpenLines) : 1;
        for (int line = 0; line < lines; ++line) {
            const QRect box(12, y + 4 + line * lineHeight, width, lineHeight);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             metrics.elidedText(row.lines[line], Qt::ElideRight, width));
        }
    }
}

} // namespace tovrik
