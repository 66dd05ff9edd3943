#pragma once

#include <QWidget>

class QScrollArea;

namespace tovrik {

class MasonryGrid;

// What the items screen shows while its list is not narrowed: one scrolling page of dashboard
// sections in a masonry grid, two columns from a window width of 768, else one. The sections are
// made once with the page and stay alive when scrolled out of view, so their choices (periods,
// tabs, ranges) last as long as the page.
class HomeDashboard : public QWidget {
    Q_OBJECT
public:
    explicit HomeDashboard(QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    MasonryGrid *grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateColumns();

    QScrollArea *m_scroll;
    MasonryGrid *m_grid;
};

} // namespace tovrik
