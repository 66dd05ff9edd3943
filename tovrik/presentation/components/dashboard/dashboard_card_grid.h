#pragma once

#include <QList>
#include <QWidget>

namespace tovrik {

// The dashboard's grid of stat cards: 2 columns below a width of 500, 3 below 700, else 4; 12
// apart both ways; each card twice as wide as high. It does not scroll: it is exactly as high as
// its rows need.
class DashboardCardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;
    static int columnsFor(int width);
    // rows × cell width / 2 + (rows − 1) × 12 with rows = ⌈count / columns⌉.
    static int heightFor(int width, int count);

    explicit DashboardCardGrid(QList<QWidget *> cards, QWidget *parent = nullptr);

    const QList<QWidget *> &cards() const { return m_cards; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(width, int(m_cards.size())); }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_cards;
};

} // namespace tovrik
