#pragma once

#include <QWidget>

namespace tovrik {

// The bottom bar of the narrow items screen: items (always selected), printing (dimmed without a
// valid organisation, then a tap only warns) and more (the navigation options sheet). On desktop
// widths it takes no space at all.
class BottomNavigation : public QWidget {
    Q_OBJECT
public:
    explicit BottomNavigation(QWidget *parent = nullptr);
};

} // namespace tovrik
