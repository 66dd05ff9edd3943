#include "tovrik/presentation/root_placeholder_page.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik {

RootPlaceholderPage::RootPlaceholderPage(QWidget *parent) : QWidget(parent)
{
    tovrik_ui::AppTheme::install(this, tovrik_ui::lightColorScheme());
}

void RootPlaceholderPage::paintEvent(QPaintEvent *)
{
    const tovrik_ui::CustomColorScheme &scheme = tovrik_ui::AppTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), scheme.background);
    tovrik_ui::TextPainter::paintLine(painter, rect(), QStringLiteral("Ordova"), scheme.textStyles.black24Primary(),
                                      Qt::AlignCenter);
}

} // namespace tovrik
