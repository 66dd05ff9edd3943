#pragma once

#include <QWidget>

namespace tovrik {

// The view of one printed page: a white page of a size in page units, painted at fractional
// positions. It is laid out at its size or smaller (the capture area decides); its page is then
// the part that fits, and the subclass lays its content out inside that page.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QSizeF pageSize, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The page as laid out: its size, but no larger than the view.
    QSizeF pageSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintPage(QPainter &painter, const QSizeF &page) const = 0;

private:
    QSizeF m_pageSize;
};

} // namespace tovrik
