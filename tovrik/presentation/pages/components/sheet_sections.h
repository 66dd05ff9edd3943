#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

namespace tovrik_ui {
class CButton;
class PagedModalSheet;
} // namespace tovrik_ui

namespace tovrik {

// "Bottom Sheet": two buttons opening modal bottom sheets, a plain one over an empty block and
// one with the searchable sample entries, a "New Item" button and the selected-items card.
class BottomSheetSection : public ComponentsSection {
    Q_OBJECT
public:
    BottomSheetSection();
    tovrik_ui::CButton *plainButton() const { return m_buttons[0]; }
    tovrik_ui::CButton *selectButton() const { return m_buttons[1]; }
    // The sheet opened last (null before or once it has gone).
    tovrik_ui::PagedModalSheet *openSheet() const;

private:
    QList<tovrik_ui::CButton *> m_buttons;
};

// "Modal Sheet": two buttons opening the paged modal sheet on the sample entries, one with the
// sheet's own page and its default look, one with a three-part sheet page whose entries close it.
class ModalSheetSection : public ComponentsSection {
    Q_OBJECT
public:
    ModalSheetSection();
    tovrik_ui::CButton *defaultPageButton() const { return m_buttons[0]; }
    tovrik_ui::CButton *builtPageButton() const { return m_buttons[1]; }

private:
    QList<tovrik_ui::CButton *> m_buttons;
};

} // namespace tovrik
