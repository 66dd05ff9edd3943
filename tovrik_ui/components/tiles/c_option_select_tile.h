#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/utils/icon_data.h"

namespace tovrik_ui {

class COptionTile;
class IconGlyph;
class IconSquare;

// An option of a choice: on the selected surface while selected, else the elevated one, a bold
// COptionTile with the icon on a big square (primary light while selected, the scheme's gray
// otherwise) and, while selected, a bold checkmark at its end.
class COptionSelectTile : public CSurface {
    Q_OBJECT
public:

    COptionSelectTile(const UiText &title, IconData icon, bool selected, const UiText &subtitle = {}, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    COptionTile *tile() const { return m_tile; }
    IconSquare *square() const { return m_square; }
    IconGlyph *check() const { return m_check; }

private:
    bool m_selected;
    IconSquare *m_square;
    IconGlyph *m_check;
    COptionTile *m_tile;
};

} // namespace tovrik_ui
