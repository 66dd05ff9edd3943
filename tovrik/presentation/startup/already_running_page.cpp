#include "tovrik/presentation/startup/already_running_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

AlreadyRunningPage::AlreadyRunningPage(TextTable texts, bool dark, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlreadyRunningPage"));
    m_theme = AppTheme::install(this, dark ? darkColorScheme() : lightColorScheme(), std::move(texts));
    auto *title = TextSpanView::plain(localised(&Translations::alreadyRunningTitle),
                                      [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, true);
    title->setObjectName(QStringLiteral("title"));
    auto *message = TextSpanView::plain(localised(&Translations::alreadyRunning),
                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    message->setObjectName(QStringLiteral("message"));
    QWidget *card = Column{title, message}.spacing(12).widget();
    card->setMaximumWidth(560);
    Column{stretch(1), aligned(card, Qt::AlignHCenter), stretch(2)}.margins(32).attachTo(this);
}

void AlreadyRunningPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_theme->scheme().background);
}

} // namespace tovrik
