/*
 * Fills the widget with the theme's background and centres the program's name on it; the
 * constructor installs the light scheme, and each paint reads the scheme again for both colour and
 * text style.
 */
#include "tovrik/presentation/root_placeholder_page.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_block.h"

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
    m_name.setText(QStringLiteral("Ordova"), scheme.textStyles.black24Primary());
    m_name.paintLine(painter, rect(), Qt::AlignCenter);
}

} // namespace tovrik
