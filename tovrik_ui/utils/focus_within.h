#pragma once

class QWidget;

namespace tovrik_ui {

// Moves the keyboard focus to the next (or previous) control inside `scope`, in the window's
// focus order and going round at its ends, as Tab (or Backtab) does in a modal dialog or sheet:
// the focus never reaches what lies under it. Nothing moves when `scope` holds no control that
// Tab reaches.
void moveFocusWithin(QWidget *scope, bool next);

} // namespace tovrik_ui
