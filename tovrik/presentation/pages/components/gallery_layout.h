#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QList>

#include <functional>

class QWidget;

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// Small layouts the gallery's sections are made of.
namespace gallery_layout {

// A fixed sample text (the gallery's samples are not in the texts table).
inline tovrik_ui::UiText text(const char *s) { return tovrik_ui::UiText(QString::fromUtf8(s)); }
// An empty action.
inline const std::function<void()> nothing = [] {};

// An empty box of `height`.
QWidget *gapBox(int height);
// The widgets side by side, `spacing` apart; with `equalWidths` they share the width equally,
// else they keep their own widths from the start.
QWidget *rowOf(const QList<QWidget *> &widgets, int spacing, bool equalWidths);
// The widgets in rows that wrap, `spacing` apart in a row and `runSpacing` between rows.
QWidget *wrapOf(const QList<QWidget *> &widgets, int spacing, int runSpacing);
// The widget at its own width at the start of the line.
QWidget *leftAligned(QWidget *widget);
// The widget on a card surface with 16 of padding.
QWidget *framed(QWidget *sample);
// An icon alone, `size` square, in a colour of the scheme shown.
QWidget *iconGlyph(tovrik_ui::IconData icon, int size, std::function<QColor(const tovrik_ui::CustomColorScheme &)> color);

} // namespace gallery_layout

} // namespace tovrik
