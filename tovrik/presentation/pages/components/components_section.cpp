#include "tovrik/presentation/pages/components/components_section.h"

#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

ComponentsSection::ComponentsSection(const tovrik_ui::UiText &title, const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent),
      m_title(tovrik_ui::TextSpanView::plain(title, [](const tovrik_ui::CustomColorScheme &s) { return s.textStyles.black24Primary(); })),
      m_children(children)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(gap);
    for (QWidget *child : m_children) {
        column->addWidget(child);
        column->addSpacing(gap);
    }
}

QWidget *gapBox(int height)
{
    auto *box = new QWidget;
    box->setFixedHeight(height);
    return box;
}

} // namespace tovrik
