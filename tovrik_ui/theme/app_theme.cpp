#include "tovrik_ui/theme/app_theme.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/theme/c_material_theme_data.h"
#include "tovrik_ui/utils/color_lerp.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace tovrik_ui {

namespace {
quint64 currentGeneration = 1;

// The roots that carry an AppTheme: finding a widget's theme walks its ancestors and looks each up
// here, instead of searching every ancestor's children.
QHash<const QWidget *, AppTheme *> &roots()
{
    static QHash<const QWidget *, AppTheme *> map;
    return map;
}

// Watches the main thread's widgets for what a theme is not told of:
// - a widget getting another parent moves the generation on, so that kept theme links are looked
//   up again (a widget is not told when one of its ancestors moves);
// - a pop-up window (a text field's or the calendar's menu) takes the application's palette, not
//   its parent's, so as it shows it gets the palette of the themed tree it opened from.
class TreeWatcher : public QObject {
public:
    static void ensureInstalled()
    {
        static TreeWatcher *watcher = nullptr;
        if (!watcher && QCoreApplication::instance()) {
            watcher = new TreeWatcher;
            watcher->moveToThread(QCoreApplication::instance()->thread());
            QCoreApplication::instance()->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange) {
            ++currentGeneration;
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *popup = static_cast<QWidget *>(watched);
            if (popup->windowType() == Qt::Popup && popup->parentWidget()) {
                const AppTheme *theme = AppTheme::find(popup->parentWidget());
                if (theme->root())
                    popup->setPalette(theme->root()->palette());
            }
        }
        return false;
    }
};
QPalette lerpPalette(const QPalette &from, const QPalette &to, qreal t)
{
    QPalette blend = to;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            blend.setColor(g, r, lerpColor(from.color(g, r), to.color(g, r), t));
        }
    }
    return blend;
}
} // namespace

AppTheme::AppTheme(QWidget *root, const CustomColorScheme &scheme, TextTable texts)
    : QObject(root), m_root(root), m_scheme(&scheme), m_texts(std::move(texts))
{
    if (root)
        roots().insert(root, this);
    ++currentGeneration;
}

AppTheme::~AppTheme()
{
    // The root may already be half destroyed: find this theme by value.
    for (auto it = roots().begin(); it != roots().end(); ++it) {
        if (it.value() == this) {
            roots().erase(it);
            break;
        }
    }
    ++currentGeneration;
}

AppTheme *AppTheme::install(QWidget *root, const CustomColorScheme &scheme, TextTable texts)
{
    TreeWatcher::ensureInstalled();
    delete roots().value(root);
    auto *theme = new AppTheme(root, scheme, std::move(texts));
    theme->refreshTree();
    return theme;
}

AppTheme *AppTheme::find(const QWidget *widget)
{
    const auto &map = roots();
    if (!map.isEmpty()) {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (AppTheme *theme = map.value(w))
                return theme;
        }
    }
    return application();
}

AppTheme *AppTheme::application()
{
    static AppTheme *instance = new AppTheme(nullptr, lightColorScheme(), {});
    return instance;
}

quint64 AppTheme::generation() { return currentGeneration; }

void AppTheme::setScheme(const CustomColorScheme &scheme)
{
    if (&scheme == m_scheme)
        return;
    const QPalette from = m_root ? m_root->palette() : QPalette();
    m_scheme = &scheme;
    refreshTree();
    if (m_root && m_paletteTransitionMs > 0)
        animatePaletteFrom(from);
    emit changed();
}

void AppTheme::animatePaletteFrom(const QPalette &from)
{
    if (!m_paletteTransition) {
        m_paletteTransition = new TimedAnimation(m_paletteTransitionMs, curves::linear, this);
        connect(m_paletteTransition, &TimedAnimation::valueChanged, this, [this](qreal t) {
            if (!m_root)
                return;
            const QPalette to = CMaterialThemeData(*m_scheme).themeData();
            m_root->setPalette(t >= 1 ? to : lerpPalette(m_paletteFrom, to, t));
        });
    }
    // A switch during a switch starts from the colours shown now.
    m_paletteFrom = from;
    m_paletteTransition->setDuration(m_paletteTransitionMs);
    m_root->setPalette(from);
    m_paletteTransition->start();
}

void AppTheme::setTexts(TextTable texts)
{
    if (texts == m_texts && texts.languageCode() == m_texts.languageCode())
        return;
    m_texts = std::move(texts);
    QEvent change(QEvent::LanguageChange);
    if (m_root) {
        QCoreApplication::sendEvent(m_root, &change);
    } else {
        for (QWidget *w : QApplication::topLevelWidgets())
            QCoreApplication::sendEvent(w, &change);
    }
    refreshTree();
    emit textsChanged();
}

void AppTheme::refreshTree()
{
    // Repaint and re-measure: a scheme may set text in other faces (a status chip's label) and
    // another language has other widths.
    if (!m_root) {
        // The application-wide theme serves every widget outside a themed tree.
        for (QWidget *w : QApplication::allWidgets()) {
            w->updateGeometry();
            w->update();
        }
        return;
    }
    m_root->setPalette(CMaterialThemeData(*m_scheme).themeData());
    m_root->updateGeometry();
    m_root->update();
    for (QWidget *w : m_root->findChildren<QWidget *>()) {
        w->updateGeometry();
        w->update();
    }
}

} // namespace tovrik_ui
