/*
 * Turns items and their labels into plain text rows and paints them by hand on the viewport, with
 * no widget per row. Rows are built ahead of time, location paths included, so painting only cuts
 * texts to the width. The vertical scroll bar's value is the one link between scrolling and
 * painting, so its range has to follow both the row count and the viewport height.
 */
#include "tovrik/presentation/pages/items/items_basic_list.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace tovrik {

namespace {

// Location paths of synced registers may be long or broken: the walk stops after this many steps.
constexpr int kMaxDepth = 32;
const QString kSeparator = QStringLiteral(" \u203A ");

} // namespace

ItemsBasicList::ItemsBasicList(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(rowHeight / 2);
}

QString ItemsBasicList::locationPath(const Label &location, const QHash<QString, Label> &labelsById)
{
    QStringList names{location.name};
    std::optional<QString> parent = location.parentId;
    // Ends at a root, at a parent id with no label, or on coming back to the starting label. A
    // loop further up that misses the start is cut only by the depth limit, its names repeating
    // until then.
    for (int depth = 0; parent && depth < kMaxDepth; ++depth) {
        const auto it = labelsById.constFind(*parent);
        if (it == labelsById.cend() || it->id == location.id)
            break;
        names.prepend(it->name);
        parent = it->parentId;
    }
    return names.join(kSeparator);
}

QList<ItemsBasicList::Row> ItemsBasicList::rowsOf(const QList<ItemWithLabels> &items, const QList<Label> &labels)
{
    QHash<QString, Label> byId;
    for (const Label &label : labels)
        byId.insert(label.id, label);
    QList<Row> rows;
    rows.reserve(items.size());
    for (const ItemWithLabels &item : items)
        rows.append(Row{item.item.name, item.item.itemId, item.location ? locationPath(*item.location, byId) : QString()});
    return rows;
}

// The scroll position is kept, and setRange pulls it back if the new list is shorter.
void ItemsBasicList::setRows(QList<Row> rows)
{
    m_rows = std::move(rows);
    updateScrollRange();
    viewport()->update();
}

void ItemsBasicList::updateScrollRange()
{
    // The 16 is 8 above the first row and 8 below the last: 3 rows take 208, so a viewport 150
    // high scrolls from 0 to 58.
    const int content = static_cast<int>(m_rows.size()) * rowHeight + 16;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
}

void ItemsBasicList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ItemsBasicList::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        viewport()->update();
}

void ItemsBasicList::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const tovrik_ui::CustomColorScheme &s = tovrik_ui::AppTheme::of(this);
    painter.fillRect(viewport()->rect(), s.background);
    const int top = verticalScrollBar()->value();
    // Boxes sit 8 lower than this division assumes, but nothing visible is lost: row 0's text ends
    // at 62, before row 1 becomes first at 64.
    const int first = std::max(0, top / rowHeight);
    // With no rows this is -1 and the loop is skipped.
    const int last = std::min(static_cast<int>(m_rows.size()) - 1, (top + viewport()->height()) / rowHeight);
    const tovrik_ui::TextStyle nameStyle = s.textStyles.bold16Primary();
    const tovrik_ui::TextStyle detailStyle = s.textStyles.regular14Secondary();
    for (int i = first; i <= last; ++i) {
        const Row &row = m_rows[i];
        const QRect box(16, i * rowHeight - top + 8, viewport()->width() - 32, rowHeight);
        painter.setPen(s.divider);
        if (i > 0)
            painter.drawLine(box.left(), box.top(), box.right(), box.top());
        const QRect text = box.adjusted(0, 10, 0, -10);
        painter.setFont(nameStyle.font());
        painter.setPen(nameStyle.color.value_or(s.textPrimary));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         nameStyle.metrics().elidedText(row.name, Qt::ElideRight, text.width()));
        QString detail = row.code;
        if (!row.locationPath.isEmpty())
            detail += (detail.isEmpty() ? QString() : QStringLiteral("  \u00B7  ")) + row.locationPath;
        painter.setFont(detailStyle.font());
        painter.setPen(detailStyle.color.value_or(s.textSecondary));
        // Cutting the middle keeps the code at the start and the innermost location at the end
        // readable.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                         detailStyle.metrics().elidedText(detail, Qt::ElideMiddle, text.width()));
    }
}

} // namespace tovrik
