#include "tovrik/presentation/startup/startup_failure_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

StartupFailurePage::StartupFailurePage(StepName step, const ShownError &error, TextTable texts, bool dark, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StartupFailurePage"));
    m_theme = AppTheme::install(this, dark ? darkColorScheme() : lightColorScheme(), std::move(texts));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch(1);
    auto *card = new QWidget;
    card->setMaximumWidth(560);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    const auto add = [rows](const UiText &text, TextStyleBuilder style, const char *name) {
        auto *view = TextSpanView::plain(text, std::move(style), true);
        view->setObjectName(QLatin1String(name));
        rows->addWidget(view);
    };
    add(localised(&Translations::startupFailedTitle), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, "title");
    add(localised([step = std::move(step)](const Translations &t) { return t.startupFailedStep(step(t)); }),
        [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, "step");
    rows->addSpacing(8);
    add(error.title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary().copyWith(s.error); }, "errorTitle");
    if (!error.description.isUnset())
        add(error.description, [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, "errorDescription");
    rows->addSpacing(8);
    add(localised(&Translations::startupFailedDetailsHint), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); },
        "detailsHint");
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(2);
}

void StartupFailurePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_theme->scheme().background);
}

} // namespace tovrik
