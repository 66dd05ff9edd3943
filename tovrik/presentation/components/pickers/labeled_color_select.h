#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

namespace tovrik {

class ThemedColoredIconButton;

// The label colour palette (the scheme's ten accent colours) as one row of large coloured buttons
// under the label "Choose Color". The cells whose colour has the selected colour's hex text show
// a white check; a tap hands the colour to `onSelect` (the caller passes it back with
// setSelectedColor). A colour outside the palette marks no cell.
class LabeledColorSelect : public QWidget {
    Q_OBJECT
public:
    LabeledColorSelect(QColor selected, std::function<void(const QColor &)> onSelect, QWidget *parent = nullptr);

    void setSelectedColor(const QColor &color);
    QColor selectedColor() const { return m_selected; }
    const QList<ThemedColoredIconButton *> &cells() const { return m_cells; }
    // Whether a palette colour shows as chosen.
    bool isMarked(const QColor &color) const;

private:
    QColor m_selected;
    QList<ThemedColoredIconButton *> m_cells;
};

} // namespace tovrik
