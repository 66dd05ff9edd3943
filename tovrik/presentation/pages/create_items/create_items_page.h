#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

class QScrollArea;

namespace tovrik {

// The create-items screen of narrow windows (the route CreateItemsRoute): the top bar with its
// back button, the title and the menu ("Duplicate from existing", "Unselect"), and the form in a
// scrolling body that starts at the top each time the screen is pushed. A tap beside the fields
// drops the keyboard focus.
class CreateItemsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit CreateItemsPage(bool canPop = true, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScrollArea *m_scroll;
};

} // namespace tovrik
