#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

#include <array>

#include <QPointer>

namespace tovrik_ui {
class CBottomNavbarItem;
class CMultiToggleButton;
class CNavItem;
class COptionTile;
class CSwitch;
class CTextController;
class CTextInput;
struct CTextInputOptions;
class CustomColorScheme;
} // namespace tovrik_ui

namespace tovrik {

// "Buttons": every look of the kit's buttons side by side, and three segmented selectors each
// over a selected index of its own (all starting at 0).
class ButtonsSection : public ComponentsSection {
    Q_OBJECT
public:
    ButtonsSection();
    // The buttons for every type, size and icon, in their order.
    const QList<QWidget *> &allLooks() const { return m_looks; }
    QList<tovrik_ui::CMultiToggleButton *> toggles() const { return m_toggles; }
    int selectedIndex(int toggle) const { return m_indexes[toggle]; }

private:
    void chooseIndex(int toggle, int index);

    QList<QWidget *> m_looks;
    QList<tovrik_ui::CMultiToggleButton *> m_toggles;
    std::array<int, 3> m_indexes{0, 0, 0};
};

// "Navigation": two top bars, a bottom navigation bar and a column of sidebar entries, each of
// the last two over a selected index of its own (both starting at 0), and two collapsed entries.
class NavigationSection : public ComponentsSection {
    Q_OBJECT
public:
    NavigationSection();
    const QList<tovrik_ui::CBottomNavbarItem *> &barItems() const { return m_barItems; }
    const QList<tovrik_ui::CNavItem *> &navItems() const { return m_navItems; }

private:
    void selectBarItem(int index);
    void selectNavItem(int index);

    QList<tovrik_ui::CBottomNavbarItem *> m_barItems;
    QList<tovrik_ui::CNavItem *> m_navItems;
};

// "Tiles": icon tiles at four depths, option tiles in their looks, option select tiles and stat
// rows. All its switches show one on/off state (starting off): switching any flips them all.
class TilesSection : public ComponentsSection {
    Q_OBJECT
public:
    TilesSection();
    bool switchesOn() const { return m_on; }
    // The switches shown now.
    QList<tovrik_ui::CSwitch *> switches() const;

private:
    tovrik_ui::COptionTile *sailboat(const tovrik_ui::CustomColorScheme &s, char32_t icon);
    void setSwitches(bool on);

    bool m_on = false;
    QList<QPointer<tovrik_ui::CSwitch>> m_switches;
};

// "Text Input": the looks of the text input, the label and the dropdown. Most inputs share one
// text controller (made and dropped with the view), so text typed into one shows in all of them.
class TextInputSection : public ComponentsSection {
    Q_OBJECT
public:
    TextInputSection();
    tovrik_ui::CTextController *sharedText() const { return m_shared; }
    // The inputs in their order (the labelled one's input included).
    const QList<tovrik_ui::CTextInput *> &inputs() const { return m_inputs; }

private:
    tovrik_ui::CTextInput *input(const char *hint, tovrik_ui::CTextInputOptions options);

    tovrik_ui::CTextController *m_shared;
    QList<tovrik_ui::CTextInput *> m_inputs;
};

} // namespace tovrik
