#include "tovrik_ui/screen/run.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"

namespace tovrik_ui {

void showFailure(QWidget *context, const std::exception_ptr &failure, const QString &stackTrace)
{
    // Presented (and so logged) also when the view has gone meanwhile.
    const ShownError shown = FailurePresenter::present(failure, stackTrace);
    if (!context)
        return;
    // A failure without a description says its title as the bar's message.
    if (shown.description.isUnset())
        CFlashBarExtension::showCErrorBar(context, shown.title);
    else
        CFlashBarExtension::showCErrorBar(context, shown.description, {}, shown.title);
}

} // namespace tovrik_ui

namespace tovrik_ui::detail {

namespace {
// What a working button keeps of its resting state: its tap callback and leading view.
class ButtonTaskState : public QObject {
public:
    explicit ButtonTaskState(CButton *button) : QObject(button) {}
    std::function<void()> onTap;
    QPointer<QWidget> leading;
};

ButtonTaskState *stateOf(CButton *button)
{
    return button->findChild<ButtonTaskState *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

bool beginButtonTask(CButton *button)
{
    if (!button || stateOf(button))
        return false;
    auto *state = new ButtonTaskState(button);
    state->onTap = button->onTap();
    state->leading = button->takeLeading();
    button->setOnPressed({});
    auto *spinner = new ProgressSpinner(20);
    spinner->setObjectName(QStringLiteral("taskSpinner"));
    spinner->setColor([button](const CustomColorScheme &) { return button->style().content; });
    button->setLeading(spinner);
    return true;
}

void endButtonTask(const QPointer<CButton> &button)
{
    if (!button)
        return;
    ButtonTaskState *state = stateOf(button);
    if (!state)
        return;
    button->setLeading(state->leading); // deletes the spinner
    button->setOnPressed(state->onTap);
    delete state;
}

void showButtonFailure(const QPointer<CButton> &button, const std::exception_ptr &failure, const QString &stackTrace)
{
    showFailure(button, failure, stackTrace);
}

void reportButtonFailure(const QPointer<CButton> &button, const std::exception_ptr &failure,
                         const std::function<void(const std::exception_ptr &)> &onFailure)
{
    if (!onFailure)
        showButtonFailure(button, failure, {});
    else if (button)
        onFailure(failure);
}

} // namespace tovrik_ui::detail
