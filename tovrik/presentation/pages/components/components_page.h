#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

class QScrollArea;

namespace tovrik_ui {
class CIconButton;
}

namespace tovrik {

class ComponentsSection;

// The developer gallery of the kit's components (route "ComponentsRoute", developer builds only):
// a top bar titled "Components" whose sun button switches the stored theme to the other scheme
// than the one shown, over a scrolling column of titled sections with sample data. Nothing on it
// reads or writes the register.
class ComponentsPage : public PageScaffold {
    Q_OBJECT
public:
    static constexpr int sidePadding = 12;

    // With `canPop` the top bar has a back button.
    explicit ComponentsPage(bool canPop = true, QWidget *parent = nullptr);

    tovrik_ui::CIconButton *themeButton() const { return m_themeButton; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The sections in the order shown.
    QList<QWidget *> sections() const { return m_sections; }

private:
    void switchThemeMode();

    tovrik_ui::CIconButton *m_themeButton;
    QScrollArea *m_scroll;
    QList<QWidget *> m_sections;
};

} // namespace tovrik
