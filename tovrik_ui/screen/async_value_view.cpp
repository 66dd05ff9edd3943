#include "tovrik_ui/screen/async_value_view.h"

#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik_ui {

FailureView::FailureView(const foundation::StreamError &failure, QWidget *parent) : QWidget(parent)
{
    const ShownError shown = FailurePresenter::present(failure.error, failure.stackTrace);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    auto *title = TextSpanView::plain(shown.title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, true);
    title->setObjectName(QStringLiteral("failureTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    if (shown.description.isUnset())
        return;
    auto *description = TextSpanView::plain(shown.description, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
    description->setObjectName(QStringLiteral("failureDescription"));
    description->setAlignment(Qt::AlignHCenter);
    column->addWidget(description);
}

QWidget *loadingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("loading"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new ProgressSpinner(32), 0, Qt::AlignCenter);
    return view;
}

} // namespace tovrik_ui
