#include "tovrik_ui/theme/app_theme.h"

#include "tovrik_ui/theme/c_material_theme_data.h"

#include <QApplication>
#include <QWidget>

namespace tovrik_ui {

AppTheme::AppTheme(QWidget *root, const CustomColorScheme &scheme)
    : QObject(root), m_root(root), m_scheme(&scheme)
{
}

AppTheme *AppTheme::install(QWidget *root, const CustomColorScheme &scheme)
{
    if (auto *old = root->findChild<AppTheme *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    auto *theme = new AppTheme(root, scheme);
    theme->applyToTree();
    return theme;
}

AppTheme *AppTheme::find(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *theme = w->findChild<AppTheme *>(QString(), Qt::FindDirectChildrenOnly))
            return theme;
    }
    return application();
}

AppTheme *AppTheme::application()
{
    static AppTheme *instance = new AppTheme(nullptr, lightColorScheme());
    return instance;
}

void AppTheme::setScheme(const CustomColorScheme &scheme)
{
    if (&scheme == m_scheme)
        return;
    m_scheme = &scheme;
    applyToTree();
    emit changed();
}

void AppTheme::applyToTree()
{
    if (!m_root) {
        // The application-wide theme serves every widget outside a themed tree.
        for (QWidget *w : QApplication::allWidgets())
            w->update();
        return;
    }
    m_root->setPalette(CMaterialThemeData(*m_scheme).themeData());
    m_root->update();
    for (QWidget *w : m_root->findChildren<QWidget *>())
        w->update();
}

} // namespace tovrik_ui
