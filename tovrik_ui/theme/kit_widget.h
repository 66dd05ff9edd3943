#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QWidget>

class QPainterPath;

namespace tovrik_ui {

// The base of the kit's self-painting widgets (and of a screen's own): it keeps its link to the
// tree's AppTheme, so reading the scheme or the texts costs no search, and it re-measures itself
// when the language changes. Paint from scheme(); show texts with textOf(text).
// While it holds a focus the keyboard gave it (Tab, Backtab, a shortcut), it draws a 2-pixel ring
// in `primary` (lined inside with the card colour) over what its paintEvent drew, inside
// focusRingShape(); a mouse click or code that gives it the focus shows no ring.
class KitWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    AppTheme *theme() const { return m_theme.get(this); }
    const CustomColorScheme &scheme() const { return theme()->scheme(); }
    const TextTable &texts() const { return theme()->texts(); }
    // A text in the tree's language.
    QString textOf(const UiText &text) const { return text.resolve(texts()); }
    bool showsFocusRing() const { return m_keyboardFocus && hasFocus(); }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Called when the tree's language changed, before the widget is re-measured and repainted
    // (e.g. to re-text the accessible name).
    virtual void languageChanged() {}
    // The outline the focus ring runs inside (the widget's rectangle unless overridden: the shape
    // of a button, the focused option of a segmented control).
    virtual QPainterPath focusRingShape() const;
    // Paints the focus ring; a widget drawn moved or scaled sets the painter up the same way first.
    virtual void paintFocusRing(QPainter &painter) const;

private:
    ThemeLink m_theme;
    bool m_keyboardFocus = false;
};

} // namespace tovrik_ui
