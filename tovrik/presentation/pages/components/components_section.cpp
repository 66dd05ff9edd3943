#include "tovrik/presentation/pages/components/components_section.h"

#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

ComponentsSection::ComponentsSection(const tovrik_ui::UiText &title, QWidget *parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)),
      m_title(tovrik_ui::TextSpanView::plain(title, [](const tovrik_ui::CustomColorScheme &s) { return s.textStyles.black24Primary(); }))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_title);
    m_column->addSpacing(gap);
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
    m_children += children;
}

} // namespace tovrik
