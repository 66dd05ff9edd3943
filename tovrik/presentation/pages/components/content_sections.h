#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

namespace tovrik_ui {
class CButton;
class CCard;
} // namespace tovrik_ui

namespace tovrik {

// "Feedback": buttons that show each kind of flash bar over the gallery, the three info banners
// and the loading indicator in its three sizes.
class FeedbackSection : public ComponentsSection {
    Q_OBJECT
public:
    FeedbackSection();
};

// "Data": progress bars, a stats row, preview rows, a code preview and two tables (one wrapping
// its cells, one cutting them with an ellipsis).
class DataSection : public ComponentsSection {
    Q_OBJECT
public:
    DataSection();
};

// "Cards": two plain cards, two cards over one expanded state (so expanding either turns the
// caret of both), two rows of selectable cards with the texts of the creation form, and two
// figure cards.
class CardsSection : public ComponentsSection {
    Q_OBJECT
public:
    CardsSection();
    bool expanded() const { return m_expanded; }
    // "Overene" and "Neovereno".
    tovrik_ui::CCard *verifiedCard() const { return m_verified; }
    tovrik_ui::CCard *unverifiedCard() const { return m_unverified; }

private:
    void setExpanded(bool expanded);

    bool m_expanded = false;
    tovrik_ui::CCard *m_verified = nullptr;
    tovrik_ui::CCard *m_unverified = nullptr;
};

// "Dialogs": five buttons, each opening a sample dialog over the gallery. The first four close
// only from their close buttons (their actions do nothing); both actions of the fifth close it.
class DialogsSection : public ComponentsSection {
    Q_OBJECT
public:
    DialogsSection();
    const QList<tovrik_ui::CButton *> &openButtons() const { return m_buttons; }

private:
    QList<tovrik_ui::CButton *> m_buttons;
};

} // namespace tovrik
