#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/texts/text_table.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace tovrik_ui {

// What a widget tree is shown in: its active colour scheme and its text table. An AppTheme is
// placed on a root widget (it becomes a child object of it); kit components read it through
// AppTheme::of(this), which finds the nearest AppTheme among the widget and its ancestors (kit
// widgets keep the answer, see ThemeLink). Changing the scheme or the texts to other objects
// repaints and re-measures the whole tree (a new table also sends QEvent::LanguageChange through
// it); setting what it already holds does nothing.
class AppTheme : public QObject {
    Q_OBJECT
public:
    // Places a new AppTheme with `scheme` (and `texts`) on `root`, replacing one already there.
    static AppTheme *install(QWidget *root, const CustomColorScheme &scheme, TextTable texts = {});
    // The AppTheme placed on `widget` or its nearest ancestor; none found: the application-wide
    // one (light, without texts, until changed).
    static AppTheme *find(const QWidget *widget);
    static const CustomColorScheme &of(const QWidget *widget) { return find(widget)->scheme(); }
    // The fallback for widgets that sit in no themed tree.
    static AppTheme *application();
    // Changes whenever find() may answer differently for some widget: a theme placed or removed,
    // or any widget given another parent.
    static quint64 generation();

    ~AppTheme() override;

    const CustomColorScheme &scheme() const { return *m_scheme; }
    void setScheme(const CustomColorScheme &scheme);
    const TextTable &texts() const { return m_texts; }
    void setTexts(TextTable texts);
    QWidget *root() const { return m_root; }

    // How long the toolkit's own controls (line edits, menus, scroll areas: the root's palette)
    // take to pass to another scheme, linearly on the animation clock; 0 (the default): at once.
    // The scheme that kit components read changes at once either way.
    void setPaletteTransition(int durationMs) { m_paletteTransitionMs = durationMs; }

signals:
    void changed();
    void textsChanged();

private:
    AppTheme(QWidget *root, const CustomColorScheme &scheme, TextTable texts);
    void refreshTree();
    void animatePaletteFrom(const QPalette &from);

    QPointer<QWidget> m_root;
    const CustomColorScheme *m_scheme;
    TextTable m_texts;
    int m_paletteTransitionMs = 0;
    TimedAnimation *m_paletteTransition = nullptr;
    QPalette m_paletteFrom;
};

// A widget's kept answer of AppTheme::find: looked up again only after AppTheme::generation()
// moved on (a reparenting anywhere, a theme placed or removed).
class ThemeLink {
public:
    AppTheme *get(const QWidget *owner) const
    {
        if (!m_theme || m_generation != AppTheme::generation()) {
            m_theme = AppTheme::find(owner);
            m_generation = AppTheme::generation();
        }
        return m_theme;
    }

private:
    mutable AppTheme *m_theme = nullptr;
    mutable quint64 m_generation = 0;
};

} // namespace tovrik_ui
