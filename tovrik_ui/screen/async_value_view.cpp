/*
 * Builds the widgets that stand in for data while a value loads or after it has failed.
 * FailureView asks the presenter for its texts once, in its constructor, and lays them out as a
 * centred column; loadingView does the same for a spinner.
 */
#include "tovrik_ui/screen/async_value_view.h"

#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

FailureView::FailureView(const foundation::StreamError &failure, QWidget *parent) : QWidget(parent)
{
    // Presenting also reports the failure, so each FailureView constructed reports it again.
    const ShownError shown = FailurePresenter::present(failure.error, failure.stackTrace);
    auto *title = TextSpanView::plain(shown.title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, true);
    title->setObjectName(QStringLiteral("failureTitle"));
    title->setAlignment(Qt::AlignHCenter);
    TextSpanView *description = nullptr;
    // The description gets a label only when it is set; the default presenter, for one, gives just
    // a title.
    if (!shown.description.isUnset()) {
        description = TextSpanView::plain(shown.description, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, true);
        description->setObjectName(QStringLiteral("failureDescription"));
        description->setAlignment(Qt::AlignHCenter);
    }
    Column{title, description}.spacing(4).margins(16).attachTo(this);
}

QWidget *loadingView(QWidget *parent)
{
    QWidget *view = Column{centred(new ProgressSpinner(32))}.margins(16).widget(parent);
    view->setObjectName(QStringLiteral("loading"));
    return view;
}

} // namespace tovrik_ui
