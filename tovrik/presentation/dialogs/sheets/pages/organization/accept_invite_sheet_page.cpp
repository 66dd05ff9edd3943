/*
 * Builds a sheet with a code field, an error line and a confirm button that all meet in
 * acceptInviteProvider. The field writes the code there, the button reads it on a press and starts
 * the backend call, and the outcome goes back as the loading flag and the error text. Button and
 * field are kept while the state changes, the button by listening and the field by reading once;
 * the error line alone is rebuilt. A success resets the loading flag, closes the sheet and then
 * reports on the window, in that order.
 */
#include "tovrik/presentation/dialogs/sheets/pages/organization/accept_invite_sheet_page.h"

#include "tovrik/application/use_cases/organizations/organization_api_use_cases.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/accept_invite_state.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Used both for the button's look and as the guard on a press, so the two cannot disagree. The
// code is not trimmed: a single space already counts as a code and enables the button.
bool acceptInviteEnabled(const AcceptInviteState &state) { return !state.code.isEmpty() && !state.isLoading; }

UiText acceptInviteLabel(const AcceptInviteState &state)
{
    return state.isLoading ? localised(&Translations::loading) : localised(&Translations::confirm);
}

// "Title: description" of a failure, in the button's language.
QString acceptInviteFailureLine(const CButton *button, const std::exception_ptr &failure)
{
    // The text is resolved to a plain string here because the state stores the error as a string;
    // a line already showing keeps its language if the language changes later.
    return button->textOf(FailurePresenter::present(failure).line());
}

} // namespace

PagedSheetPage AcceptInviteSheetPage::build(foundation::ProviderContainer &) const
{
    const std::function<void()> close = onClose();
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // One button for the sheet's life (a task's button must outlive the task): its label and look
    // follow the state instead of a rebuild.
    options.stickyActionBarBuilder = [close](ViewRef &ref) -> QWidget * {
        const AcceptInviteState state = ref.read(acceptInviteProvider);
        auto *confirm = new SheetConfirmButton(acceptInviteLabel(state), {}, acceptInviteEnabled(state));
        const QPointer<CButton> button = confirm->button();
        // The first look comes from the state read above; this listener applies the later ones to
        // the same button.
        ref.listen(acceptInviteProvider, [button](const AcceptInviteState &now) {
            if (!button)
                return;
            button->setLabel(acceptInviteLabel(now));
            button->setType(acceptInviteEnabled(now) ? CButtonType::primary : CButtonType::primaryDisabled);
        });
        button->setOnPressed([button, close] {
            if (!button)
                return;
            foundation::ProviderContainer &container = ProviderScope::of(button);
            const AcceptInviteState now = container.read(acceptInviteProvider);
            // The state is read afresh and tested again, since the state captured at build time is
            // old by now. It also stops a double press: the first one sets loading to true, so a
            // second one before the answer returns here.
            if (!acceptInviteEnabled(now))
                return;
            AcceptInviteNotifier &notifier = container.notifier(acceptInviteProvider);
            notifier.setLoading(true);
            notifier.setError(std::nullopt);
            // Kept because the success bar is shown after the close, when the button can no longer
            // lead to its window.
            const QPointer<QWidget> window = button->window();
            // Ends the loading state and then applies the outcome. The notifier is looked up again
            // through the button instead of being held across the call, since the state is
            // released with the sheet; with the button gone there is nothing left to settle.
            const auto settle = [button](const std::function<void(AcceptInviteNotifier &)> &then) {
                if (!button)
                    return;
                AcceptInviteNotifier &n = ProviderScope::of(button).notifier(acceptInviteProvider);
                n.setLoading(false);
                then(n);
            };
            run(button.data(), container.read(acceptInvitationProvider)->call(now.code),
                [settle, close, window](const foundation::Unit &) {
                    // Must come before close(): afterwards the button may be gone, and settle
                    // would return without resetting the flag.
                    settle([](AcceptInviteNotifier &) {});
                    if (close)
                        close();
                    if (window)
                        CFlashBarExtension::showCSuccessBar(window, localised(&Translations::invitationAccepted));
                },
                [settle, button](const std::exception_ptr &failure) {
                    settle([line = acceptInviteFailureLine(button, failure)](AcceptInviteNotifier &n) { n.setError(line); });
                });
        });
        return confirm;
    };
    return EasySliverSheetPage(
        [](ViewRef &ref) {
            QWidget *view = ref.view();
            auto *description = TextSpanView::plain(localised(&Translations::invitationCodeDescription),
                                                    [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
            // The code is read, not watched. Watching it would rebuild the field at each keystroke
            // and cost it the cursor and focus; reading still restores a code already typed if the
            // content is built again.
            auto *input = new CTextInput({.hint = localised(&Translations::enterInvitationCode),
                                          .initialValue = ref.read(acceptInviteProvider).code,
                                          .onChanged = [view](const QString &code) { ProviderScope::of(view).notifier(acceptInviteProvider).updateCode(code); },
                                          .surfaceType = CSurfaceType::card,
                                          .autofocus = true,
                                          .keyboardType = CKeyboardType::text});
            input->setObjectName(QStringLiteral("invitationCode"));
            // Only the line follows the error, so the field keeps its text and focus.
            auto *error = new ConsumerView([](ViewRef &lineRef) -> QWidget * {
                const std::optional<QString> message = lineRef.watch(acceptInviteProvider).error;
                // Wrapped: a failure's description is often longer than the sheet is wide.
                auto *line = TextSpanView::plain(
                    message.value_or(QString()),
                    [](const CustomColorScheme &s) { return TextStyle{QStringLiteral("Nunito"), 400, 12, s.error}; },
                    true);
                line->setObjectName(QStringLiteral("invitationError"));
                line->setVisible(message.has_value());
                return line;
            });
            return QList<QWidget *>{Column{description, input, error}.spacing(Spacing::small).widget()};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::acceptInvitation)); }, options);
}

} // namespace tovrik
