/*
 * Lays out a section as one column, the title first and the children appended below it. The public
 * constructor runs the protected one and then setChildren, so both ways of building a section
 * share the same path.
 */
#include "tovrik/presentation/pages/components/components_section.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>

namespace tovrik {

ComponentsSection::ComponentsSection(const tovrik_ui::UiText &title, QWidget *parent)
    : QWidget(parent),
      m_title(tovrik_ui::TextSpanView::plain(title, [](const tovrik_ui::CustomColorScheme &s) { return s.textStyles.black24Primary(); }))
{
    // The sections add their children after the title (setChildren).
    m_column = tovrik_ui::Column{m_title, tovrik_ui::gap(gap)}.attachTo(this);
}

ComponentsSection::ComponentsSection(const tovrik_ui::UiText &title, const QList<QWidget *> &children, QWidget *parent)
    : ComponentsSection(title, parent)
{
    setChildren(children);
}

void ComponentsSection::setChildren(const QList<QWidget *> &children)
{
    for (QWidget *child : children) {
        m_column->addWidget(child);
        m_column->addSpacing(gap);
    }
    // Appends, so a second call adds its children below the earlier ones, in the layout and in
    // sectionChildren() alike.
    m_children += children;
}

} // namespace tovrik
