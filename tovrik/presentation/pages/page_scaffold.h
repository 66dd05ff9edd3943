#pragma once

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/kit_widget.h"

class QBoxLayout;

namespace tovrik {

// A full page: the scheme's background with a column of the page's parts (its top bar first).
// Tab and Backtab walk its controls in reading order (top to bottom), whatever order they were
// made in.
class PageScaffold : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    explicit PageScaffold(QWidget *parent = nullptr);
    // Lays the page's parts out one under another, its top bar first; once, from the page's constructor.
    void setParts(std::initializer_list<tovrik_ui::LayoutItem> parts);
    // The column of a page that adds its parts one by one.
    QBoxLayout *column();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QBoxLayout *m_column = nullptr;
};

} // namespace tovrik
