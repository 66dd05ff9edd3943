#pragma once

class QWidget;

namespace tovrik_ui {

// Moves the keyboard focus to the next (or previous) control inside `scope`, in the window's
// focus order and going round at its ends, as Tab (or Backtab) does in a modal dialog or sheet:
// the focus never reaches what lies under it. Nothing moves when `scope` holds no control that
// Tab reaches.
void moveFocusWithin(QWidget *scope, bool next);

// The same in reading order rather than the order the controls were made in: top to bottom, and
// left to right among controls side by side (their heights overlap). The controls inside a
// scrolling area take the area's place, in their order within its content wherever it is
// scrolled. Goes round at the ends; nothing moves when `scope` holds no control.
void moveFocusInReadingOrder(QWidget *scope, bool next);

} // namespace tovrik_ui
