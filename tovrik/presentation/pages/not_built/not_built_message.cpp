/*
 * Builds a free-standing widget with two centred lines, a title naming the screen and a hint,
 * which the not-built pages place in their own layouts.
 */
#include "tovrik/presentation/pages/not_built/not_built_message.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

QWidget *notBuiltMessage(const QString &screen)
{
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(12);
    // The free height is shared one to two: of 300 spare pixels 100 go above the lines and 200
    // below, so they sit above the middle.
    rows->addStretch(1);
    auto *title = TextSpanView::plain(localised([screen](const Translations &t) { return t.screenNotBuiltYet(screen); }),
                                      [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    title->setObjectName(QStringLiteral("notBuiltTitle"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rows->addWidget(title);
    auto *hint = TextSpanView::plain(localised(&Translations::screenNotBuiltYetHint),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rows->addWidget(hint);
    rows->addStretch(2);
    // The widget has no parent yet; the caller has to put it into a layout or give it one.
    return body;
}

} // namespace tovrik
