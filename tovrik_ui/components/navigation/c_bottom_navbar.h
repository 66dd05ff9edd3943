#pragma once

#include <QWidget>

namespace tovrik_ui {

class CBottomNavbarItem;

// The bottom navigation of the mobile layout: its items side by side in equal shares of the width,
// 8 apart, centred vertically.
class CBottomNavbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 8;

    explicit CBottomNavbar(const QList<CBottomNavbarItem *> &items, QWidget *parent = nullptr);
    const QList<CBottomNavbarItem *> &items() const { return m_items; }

private:
    QList<CBottomNavbarItem *> m_items;
};

} // namespace tovrik_ui
