#pragma once

#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik_ui {

// The base of the kit's self-painting components whose height follows their width and which may
// hold child components: arrange() answers the height the parts need at a width and, when asked
// to, moves the child components to their places. It runs again on a resize, a language change
// and a child's new size hint.
class ArrangedWidget : public TappableWidget {
    Q_OBJECT
public:
    explicit ArrangedWidget(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The height the parts need at `width`; with `place` set, the child components are moved.
    virtual int arrange(int width, bool place) const = 0;
    // The width asked for when nothing constrains it.
    virtual int preferredWidth() const { return 320; }
    // Re-measures and re-places the parts, and repaints (after a change of an option).
    void relayout();

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void languageChanged() override;
};

} // namespace tovrik_ui
