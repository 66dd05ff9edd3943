#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tovrik_ui {

// Calls `onChange` when `widget` is shown and whenever the window it stands in is resized: a widget
// laid out by the window's width is not told when that width changes while its own does not, nor
// when it was built hidden in a window of another width. Owned by the widget.
class WindowResizeFollower : public QObject {
public:
    WindowResizeFollower(QWidget *widget, std::function<void()> onChange);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QPointer<QWidget> m_window;
    std::function<void()> m_onChange;
};

} // namespace tovrik_ui
