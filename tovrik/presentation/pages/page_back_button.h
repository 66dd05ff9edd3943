#pragma once

namespace tovrik_ui {
class CIconButton;
}
class QWidget;

namespace tovrik {

// The top bar's back button of a routed page: pops the page's route (a pop the router refuses
// on the last route).
tovrik_ui::CIconButton *pageBackButton(QWidget *page);

} // namespace tovrik
