#pragma once

#include <QAbstractScrollArea>

#include <memory>

namespace tovrik_ui {

class ScrollController;

// The scrolling view of a sheet page (and of the kit's scrolling lists): one content widget, as
// wide as the view and as high as it asks for at that width, scrolled vertically and clamped at
// both ends, with the kit's scrollbar showing while it scrolls. It follows the content's size
// hints as they change and reports its own content height, so the sheet can size itself. A control
// inside that takes the keyboard focus is scrolled into view.
class SegmentScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SegmentScrollView(QWidget *content, QWidget *parent = nullptr);
    ~SegmentScrollView() override;

    QWidget *content() const { return m_content; }
    // The content takes at least the view's height (what follows it is empty space).
    void setFillViewport(bool fill);
    // Lets `controller` read and move this view's position (none: the view's own scrollbar only).
    void setController(std::shared_ptr<ScrollController> controller);
    // The height the content asks for at `width`.
    int contentHeight(int width) const;
    int offset() const;
    // Scrolls as little as brings `widget` (inside the content) into view.
    void ensureVisible(QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    // The content asks for another height (at the view's width).
    void contentHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();

    QWidget *m_content;
    std::shared_ptr<ScrollController> m_controller;
    bool m_fillViewport = false;
    bool m_relayouting = false;
    int m_lastContentHeight = -1;
};

} // namespace tovrik_ui
