/*
 * Fills the start-up card with a title above a message, handing over both texts as translation
 * lookups and their styles as functions of the colour scheme instead of finished strings and
 * fonts.
 */
#include "tovrik/presentation/startup/already_running_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"


namespace tovrik {

using namespace tovrik_ui;

AlreadyRunningPage::AlreadyRunningPage(TextTable texts, bool dark, QWidget *parent)
    : StartupPage(QStringLiteral("AlreadyRunningPage"), std::move(texts), dark, parent)
{
    auto *title = TextSpanView::plain(localised(&Translations::alreadyRunningTitle),
                                      [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, true);
    // The object names let findChild tell the two texts apart, as both are of one class.
    title->setObjectName(QStringLiteral("title"));
    auto *message = TextSpanView::plain(localised(&Translations::alreadyRunning),
                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    message->setObjectName(QStringLiteral("message"));
    setCard(Column{title, message}.spacing(12).widget());
}

} // namespace tovrik
