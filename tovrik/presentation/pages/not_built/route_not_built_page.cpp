#include "tovrik/presentation/pages/not_built/route_not_built_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

QString RouteNotBuiltPage::screenName(const QString &routeName)
{
    QString base = routeName;
    if (base.endsWith(QLatin1String("Route")))
        base.chop(5);
    QString name;
    for (qsizetype i = 0; i < base.size(); ++i) {
        if (i > 0 && base.at(i).isUpper())
            name += u' ';
        name += base.at(i);
    }
    return name;
}

RouteNotBuiltPage::RouteNotBuiltPage(const QString &routeName, bool canPop, QWidget *parent) : PageScaffold(parent)
{
    const QString screen = screenName(routeName);
    column()->addWidget(new CAppBar({.title = UiText(screen), .leading = canPop ? pageBackButton(this) : nullptr}));

    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(12);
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
    column()->addWidget(body, 1);
}

} // namespace tovrik
