#include "tovrik/presentation/startup/startup_page.h"

#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

StartupPage::StartupPage(const QString &name, TextTable texts, bool dark, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    m_theme = AppTheme::install(this, dark ? darkColorScheme() : lightColorScheme(), std::move(texts));
}

void StartupPage::setCard(QWidget *card)
{
    card->setMaximumWidth(560);
    // Centred between stretches of a row, not by alignment: an aligned card is given the height
    // its texts need at the column's whole width, and at its own narrower width their last lines
    // were cut off.
    Column{stretch(1), Row{stretch(1), card, stretch(1)}, stretch(2)}.margins(32).attachTo(this);
}

void StartupPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_theme->scheme().background);
}

} // namespace tovrik
