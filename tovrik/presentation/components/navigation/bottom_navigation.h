#pragma once

#include <QWidget>

namespace tovrik_ui {
class ConsumerView;
}

namespace tovrik {

// The bottom bar of the narrow items screen: items (always selected), printing (dimmed without a
// valid organisation, then a tap only warns) and more (the navigation options sheet). On desktop
// widths it takes no space at all. It follows its window's width whenever that changes, built hidden
// or not.
class BottomNavigation : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavigation(QWidget *parent = nullptr);

private:
    void followWindowWidth();

    tovrik_ui::ConsumerView *m_bar;
    // Whether the last build saw a desktop width.
    bool m_builtForDesktop = false;
};

} // namespace tovrik
