#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tovrik_ui {

// The active colour scheme of a widget tree. An AppTheme is placed on a root widget (it becomes a
// child object of it); every kit component reads its colours through AppTheme::of(this), which
// finds the nearest AppTheme among the widget and its ancestors. Changing the scheme to another
// object repaints the whole tree and updates the palette of the toolkit's own controls; setting
// the scheme it already holds does nothing.
class AppTheme : public QObject {
    Q_OBJECT
public:
    // Places a new AppTheme with `scheme` on `root` (replacing one already there).
    static AppTheme *install(QWidget *root, const CustomColorScheme &scheme);
    // The AppTheme placed on `widget` or its nearest ancestor; none found: the application-wide
    // one (light until changed).
    static AppTheme *find(const QWidget *widget);
    static const CustomColorScheme &of(const QWidget *widget) { return find(widget)->scheme(); }
    // The fallback for widgets that sit in no themed tree.
    static AppTheme *application();

    const CustomColorScheme &scheme() const { return *m_scheme; }
    void setScheme(const CustomColorScheme &scheme);
    QWidget *root() const { return m_root; }

signals:
    void changed();

private:
    AppTheme(QWidget *root, const CustomColorScheme &scheme);
    void applyToTree();

    QPointer<QWidget> m_root;
    const CustomColorScheme *m_scheme;
};

} // namespace tovrik_ui
