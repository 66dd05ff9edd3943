#pragma once

#include <QWidget>

namespace tovrik {

// The items that still lack a location, a type, tags or all three, one stat card per non-empty
// group; a card opens exactly its items. Nothing at all (no size) while no item lacks a label.
class DashboardMissingLabelsCard : public QWidget {
    Q_OBJECT
public:
    explicit DashboardMissingLabelsCard(QWidget *parent = nullptr);
};

} // namespace tovrik
