#include "tovrik/presentation/startup/startup_failure_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

StartupFailurePage::StartupFailurePage(StepName step, const ShownError &error, TextTable texts, bool dark, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StartupFailurePage"));
    m_theme = AppTheme::install(this, dark ? darkColorScheme() : lightColorScheme(), std::move(texts));

    const auto line = [](const UiText &text, TextStyleBuilder style, const char *name) {
        auto *view = TextSpanView::plain(text, std::move(style), true);
        view->setObjectName(QLatin1String(name));
        return view;
    };
    QWidget *card =
        Column{line(localised(&Translations::startupFailedTitle), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, "title"),
               line(localised([step = std::move(step)](const Translations &t) { return t.startupFailedStep(step(t)); }),
                    [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, "step"),
               gap(8),
               line(error.title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary().copyWith(s.error); }, "errorTitle"),
               error.description.isUnset()
                   ? nullptr
                   : line(error.description, [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, "errorDescription"),
               gap(8),
               line(localised(&Translations::startupFailedDetailsHint), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); },
                    "detailsHint")}
            .spacing(12)
            .widget();
    card->setMaximumWidth(560);
    Column{stretch(1), aligned(card, Qt::AlignHCenter), stretch(2)}.margins(32).attachTo(this);
}

void StartupFailurePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_theme->scheme().background);
}

} // namespace tovrik
