/*
 * Keeps a builder's widget in step with the theme: showing the view connects it to its theme's
 * change signal, and a rebuild follows when the scheme's address differs from the one last built
 * for.
 */
#include "tovrik/presentation/pages/components/scheme_built_view.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/box_shadow_caster.h"

#include <QLayout>

namespace tovrik {

SchemeBuiltView::SchemeBuiltView(Builder build, QWidget *parent) : KitWidget(parent), m_build(std::move(build))
{
    // Its content is made again for each scheme (rebuild).
    tovrik_ui::Column{}.attachTo(this);
}

void SchemeBuiltView::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The view may have been moved under another theme, so the old connection goes before the new
    // one is made. The QPointer reads null once its theme is destroyed, which also leads to a new
    // connection.
    if (m_watchedTheme != theme()) {
        if (m_watchedTheme)
            disconnect(m_watchedTheme, nullptr, this, nullptr);
        m_watchedTheme = theme();
        connect(m_watchedTheme, &tovrik_ui::AppTheme::changed, this, &SchemeBuiltView::rebuildIfSchemeChanged);
    }
    rebuildIfSchemeChanged();
}

void SchemeBuiltView::rebuildIfSchemeChanged()
{
    if (&scheme() != m_builtFor)
        rebuild();
}

SchemeBuiltView *SchemeBuiltView::passingShadows()
{
    tovrik_ui::BoxShadowCaster::letShadowsThrough(this);
    return this;
}

void SchemeBuiltView::rebuild()
{
    m_builtFor = &scheme();
    if (m_content) {
        // Its widgets may be in the middle of the same scheme change.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = m_build(*m_builtFor);
    layout()->addWidget(m_content);
}

} // namespace tovrik
