#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QWidget>

namespace tovrik_ui {

// The base of the kit's self-painting widgets (and of a screen's own): it keeps its link to the
// tree's AppTheme, so reading the scheme or the texts costs no search, and it re-measures itself
// when the language changes. Paint from scheme(); show texts with textOf(text).
class KitWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    AppTheme *theme() const { return m_theme.get(this); }
    const CustomColorScheme &scheme() const { return theme()->scheme(); }
    const TextTable &texts() const { return theme()->texts(); }
    // A text in the tree's language.
    QString textOf(const UiText &text) const { return text.resolve(texts()); }

protected:
    void changeEvent(QEvent *event) override;
    // Called when the tree's language changed, before the widget is re-measured and repainted
    // (e.g. to re-text the accessible name).
    virtual void languageChanged() {}

private:
    ThemeLink m_theme;
};

} // namespace tovrik_ui
