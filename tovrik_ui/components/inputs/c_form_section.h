#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QWidget>

namespace tovrik_ui {

class CLabel;
class CSurface;

// A titled card of form rows: a CLabel with the title, 8 below it a card surface (with its
// shadow) holding the rows in a column as tall as they need; as wide as it is given.
class CFormSection : public QWidget {
    Q_OBJECT
public:
    CFormSection(const UiText &title, QList<QWidget *> rows, QWidget *parent = nullptr);

    CLabel *title() const { return m_title; }
    CSurface *card() const { return m_card; }

private:
    CLabel *m_title;
    CSurface *m_card;
};

} // namespace tovrik_ui
