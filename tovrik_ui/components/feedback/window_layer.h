#pragma once

#include <QEvent>

#include <functional>

class QObject;
class QWidget;

namespace tovrik_ui::window_layer {

// Takes `event` when it is input, so that nothing reaches the window below the layer: a press, a
// wheel turn, a key, a shortcut, a touch or a context menu. Answers whether it took it.
bool takeInput(QEvent *event);

// For a layer's filter on the window it covers: places the layer again when the window is resized,
// and raises it above a child the window gains meanwhile (a sheet's page, a menu) while `open`.
void followWindow(QWidget *layer, QObject *watched, QEvent *event, std::function<bool()> open,
                  const std::function<void()> &place);

// Takes `layer` off its window: no more filtering of the window's events, hidden, deleted later.
void leave(QWidget *layer);

} // namespace tovrik_ui::window_layer
