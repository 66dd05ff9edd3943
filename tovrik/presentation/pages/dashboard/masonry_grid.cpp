/*
 * Packs widgets of differing heights into columns without a QLayout. A pure function picks each
 * section's column, and one arranging pass measures the sections, then either moves them or only
 * adds up the total height for size queries. Events from the sections start a new pass, and a flag
 * keeps a running pass from starting another through them.
 */
#include "tovrik/presentation/pages/dashboard/masonry_grid.h"

#include <QEvent>

#include <algorithm>

namespace tovrik {

// Works on heights alone. With two columns and spacing 48, the heights 100, 50, 0, 30 give 0, 1,
// -1, 1: the last goes under the 50, and that column then ends at 50 + 48 + 30 = 128.
QList<int> MasonryGrid::placement(const QList<int> &heights, int columns, int spacing)
{
    QList<int> ends(std::max(columns, 1), 0);
    QList<int> placed;
    placed.reserve(heights.size());
    for (const int height : heights) {
        if (height <= 0) { // an empty section takes no place and no gap
            placed.append(-1);
            continue;
        }
        // min_element returns the first of equal values, so ties go to the leftmost column.
        const int column = int(std::min_element(ends.begin(), ends.end()) - ends.begin());
        placed.append(column);
        ends[column] += (ends[column] > 0 ? spacing : 0) + height;
    }
    return placed;
}

MasonryGrid::MasonryGrid(QList<QWidget *> sections, QWidget *parent) : QWidget(parent), m_sections(std::move(sections))
{
    for (QWidget *section : m_sections) {
        // Reparenting makes the grid the sections' owner, and the filter lets it notice their
        // layout changes.
        section->setParent(this);
        section->installEventFilter(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MasonryGrid::setColumns(int columns)
{
    // At least one column is needed, since arrange divides by the count and takes the maximum over
    // the columns.
    columns = std::max(columns, 1);
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrange(width(), true);
    updateGeometry();
}

void MasonryGrid::setInsets(Insets insets)
{
    if (insets.top == m_insets.top && insets.bottom == m_insets.bottom)
        return;
    m_insets = insets;
    arrange(width(), true);
    updateGeometry();
}

int MasonryGrid::sectionHeight(QWidget *section, int width) const
{
    // isHidden is true only for a section hidden explicitly; one that is invisible just because a
    // parent is hidden still counts.
    if (section->isHidden())
        return 0;
    const int h = section->hasHeightForWidth() ? section->heightForWidth(width) : section->sizeHint().height();
    return std::max(h, 0);
}

// Returns the full height with insets, and moves sections only when place is true. The gap rule
// here must match the one in placement, or the columns chosen there would no longer fit the
// positions.
int MasonryGrid::arrange(int width, bool place)
{
    // Sections read their providers once shown in a window (in its provider scope): not before.
    if (!isVisible())
        return 0;
    // For a width of 848 and two columns this is (848 - 48) / 2 = 400, with columns at x = 0 and x
    // = 448. The fraction is kept until each position is truncated, so rounding doesn't add up
    // across columns.
    const double columnWidth = double(width - (m_columns - 1) * spacing) / m_columns;
    QList<int> heights;
    heights.reserve(m_sections.size());
    for (QWidget *section : m_sections)
        heights.append(sectionHeight(section, int(columnWidth)));
    const Insets insets = m_insets;
    const QList<int> columns = placement(heights, m_columns);
    QList<int> ends(m_columns, 0);
    for (int i = 0; i < m_sections.size(); ++i) {
        const int column = columns[i];
        // An empty section gets zero height instead of being hidden, so it takes no room yet can
        // still announce new content through the event filter.
        if (column < 0) {
            if (place)
                m_sections[i]->setGeometry(0, insets.top, int(columnWidth), 0);
            continue;
        }
        const int top = ends[column] + (ends[column] > 0 ? spacing : 0);
        if (place) {
            const int x = int(column * (columnWidth + spacing));
            m_sections[i]->setGeometry(x, insets.top + top, int(columnWidth), heights[i]);
        }
        ends[column] = top + heights[i];
    }
    return insets.top + *std::max_element(ends.begin(), ends.end()) + insets.bottom;
}

// The cast is sound because arrange changes no geometry when place is false.
int MasonryGrid::heightForWidth(int width) const { return const_cast<MasonryGrid *>(this)->arrange(width, false); }

QSize MasonryGrid::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void MasonryGrid::showEvent(QShowEvent *)
{
    m_arranging = true;
    arrange(width(), true);
    m_arranging = false;
    // While invisible the grid reported a height of 0, so the parent layout has to ask again now.
    updateGeometry();
}

void MasonryGrid::resizeEvent(QResizeEvent *)
{
    m_arranging = true;
    arrange(width(), true);
    m_arranging = false;
}

bool MasonryGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A section whose content changed its height: lay the grid out again.
    if (!m_arranging && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        m_arranging = true;
        arrange(width(), true);
        m_arranging = false;
        updateGeometry();
    }
    // The event is only observed, so the section still receives it.
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik
