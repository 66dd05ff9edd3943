/*
 * Carries a button through its task on behalf of run(): beginButtonTask sets the tap callback and
 * leading view aside and shows a spinner, endButtonTask puts both back, and a failure then goes to
 * the caller's handler or to an error bar. The saved state is a child object of the button, so it
 * is destroyed with it. Once the task has started, the button is reached through a ButtonGuard,
 * because the task may outlive it.
 */
#include "tovrik_ui/screen/run.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik_ui {

void showFailure(QWidget *where, const std::exception_ptr &failure, const QString &stackTrace)
{
    // Comes before the null check, so the failure is presented even when there is no widget to
    // show a bar on.
    const ShownError shown = FailurePresenter::present(failure, stackTrace);
    if (!where)
        return;
    // A failure without a description says its title as the bar's message.
    const AppTheme *theme = AppTheme::find(where);
    // A description read from the text table can be set and still resolve to empty, which
    // isUnset() does not notice; without a theme, being set is enough.
    const bool described = !shown.description.isUnset() && !(theme && shown.description.resolve(theme->texts()).isEmpty());
    if (described)
        CFlashBarExtension::showCErrorBar(where, shown.description, {}, shown.title);
    else
        CFlashBarExtension::showCErrorBar(where, shown.title);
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

ButtonGuard::ButtonGuard(CButton *button) : m_object(button) {}

CButton *ButtonGuard::button() const { return qobject_cast<CButton *>(m_object.data()); }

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
    // Ignores the scheme passed in and reads the button's own content colour when called, so the
    // colour is not fixed here.
    spinner->setColor([button](const CustomColorScheme &) { return button->style().content; });
    button->setLeading(spinner);
    return true;
}

void endButtonTask(const ButtonGuard &guard)
{
    CButton *button = guard.button();
    if (!button)
        return;
    ButtonTaskState *state = stateOf(button);
    if (!state)
        return;
    button->setLeading(state->leading); // deletes the spinner
    button->setOnPressed(state->onTap);
    // Goes last, since both restoring calls read from it.
    delete state;
}

void showButtonFailure(const ButtonGuard &guard, const std::exception_ptr &failure, const QString &stackTrace)
{
    if (CButton *button = guard.button())
        showFailure(button, failure, stackTrace);
    else
        FailurePresenter::present(failure, stackTrace);
}

// With a handler and the button gone, the failure is dropped; without a handler it is still
// presented.
void reportButtonFailure(const ButtonGuard &guard, const std::exception_ptr &failure,
                         const std::function<void(const std::exception_ptr &)> &onFailure)
{
    if (!onFailure)
        showButtonFailure(guard, failure, {});
    else if (guard)
        onFailure(failure);
}

} // namespace tovrik_ui::detail
