/*
 * Builds a sheet page with one text field and a cancel and confirm row, used to write a new text
 * or edit an existing one. The draft lives in a provider: the field writes each change there, and
 * the action row watches it to decide whether confirming is enabled. A confirm on an empty draft
 * sets the submitted flag in a second provider, which makes the field show its error. A valid
 * confirm hands over the new and the old text and then resets that flag.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/text_creation_sheet_page.h"

#include "tovrik/domain/text/text_validators.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/text_draft_notifier.h"
#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Both conditions are needed: an empty field shows no error until a confirm has been tried, and
// the error goes away as soon as the draft is valid. An unset text means no error.
UiText errorFor(bool submitted, const QString &draft)
{
    return submitted && TextValidators::isEmpty(draft) ? localised(&Translations::validationTextCannotBeEmpty) : UiText();
}

} // namespace

TextCreationSheetPage::TextCreationSheetPage(bool canBack, TextEditRequest request, std::function<void()> onClose, OnConfirm onConfirm,
                                             const CustomColorScheme &colorScheme, std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_request(std::move(request)), m_onConfirm(std::move(onConfirm))
{
    // The field is inherited, so it is set here from the request already moved into m_request; the
    // request parameter has been moved from by now.
    contextItemName = m_request.contextItemName;
}

PagedSheetPage TextCreationSheetPage::build(foundation::ProviderContainer &container) const
{
    const SheetContextMixin context = *this;
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    // The draft provider has no page key, so text pages share one draft. This write replaces
    // whatever an earlier page left; a request without an initial value starts with an empty
    // string.
    const InitialWrite initial(
        [text = m_request.initialValue.value_or(QString())](foundation::ProviderContainer &c) { c.notifier(textDraftProvider).setState(text); });

    EasySliverSheetPage::Options options;
    if (hasContext())
        options.navBarHeight = contextNavBarHeight;
    // Everything the row needs is copied in, because the builder can run after the page object is
    // gone.
    options.stickyActionBarBuilder = [confirmText = m_request.confirmButtonText, onConfirm = m_onConfirm, oldText = m_request.initialValue, logging,
                                      canBack = canBack(), onClose = onClose()](ViewRef &ref) -> QWidget * {
        // Watched, so the row is built again as the draft changes and its enabled state follows
        // each edit.
        const QString draft = ref.watch(textDraftProvider);
        QWidget *view = ref.view();
        auto *row = new SheetCancelConformButtonRow(
            localised(&Translations::cancel), confirmText, !TextValidators::isEmpty(draft),
            [view, canBack, onClose] {
                // Cancel goes back one page when there is one to go back to, and otherwise closes
                // the sheet. A view outside a paged sheet gives null, and then nothing is popped.
                if (canBack) {
                    if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                        sheet->popPage();
                } else if (onClose) {
                    onClose();
                }
            },
            [view, onConfirm, oldText, logging](bool enabled) {
                foundation::ProviderContainer &c = ProviderScope::of(view);
                // A press on the disabled button still arrives here. It sets the flag, whose
                // listener below puts the error on the field, and nothing is handed over.
                if (!enabled) {
                    c.notifier(formStateProvider).markSubmitted();
                    logging->info(QStringLiteral("Validation failed for text creation sheet"));
                    return;
                }
                // The text is read at the press, so the latest draft goes out, together with the
                // initial value, which is absent for a new text.
                const QString text = c.read(textDraftProvider);
                if (onConfirm)
                    onConfirm(text, oldText);
                logging->info(QStringLiteral("Created text with value: %1").arg(text));
                // The flag is shared like the draft, so it is cleared after a confirm; otherwise
                // the next text page would start as already submitted. The container was looked up
                // before onConfirm ran, so the view is not needed again.
                c.notifier(formStateProvider).reset();
            });
        row->setObjectName(QStringLiteral("textSheetActions"));
        return row;
    };
    return EasySliverSheetPage(
        [initial, label = m_request.label, hint = m_request.hint, initialValue = m_request.initialValue, multiline = m_request.isMultiline](ViewRef &ref) {
            initial.schedule(ref);
            QWidget *view = ref.view();
            // Filled from the request and not from the draft, because the draft may still hold an
            // earlier text until the scheduled write lands.
            auto *controller = new CTextController(initialValue.value_or(QString()));
            CTextInputOptions input;
            input.hint = hint;
            input.controller = controller;
            input.multiline = multiline;
            input.surfaceType = CSurfaceType::elevated;
            input.keyboardType = CKeyboardType::text;
            // Opened to write the text (a rename among others): typing goes straight into it.
            input.autofocus = true;
            input.onChanged = [view](const QString &text) { ProviderScope::of(view).notifier(textDraftProvider).setState(text); };
            // Read without watching: a watch would create a new field while the user types. The
            // two listeners below keep the message current instead.
            input.errorText = errorFor(ref.read(formStateProvider), ref.read(textDraftProvider));
            auto *field = new CTextInput(std::move(input));
            field->setObjectName(QStringLiteral("textField"));
            // Makes the field the owner, so Qt deletes the controller together with it. The
            // pointer was copied into the options, so it is still valid after they were moved.
            controller->setParent(field);
            // The field takes a draft changed from outside; its message follows the draft and the flag.
            ref.listen(textDraftProvider, [controller, field, view](const QString &draft) {
                // Typing "ab" sets the draft to "ab", which comes back here equal to the field's
                // text, so the text is not set again. Only a draft changed elsewhere gets through.
                if (draft != controller->text())
                    controller->setText(draft);
                field->setErrorText(errorFor(ProviderScope::of(view).read(formStateProvider), draft));
            });
            // Covers the case where only the flag changes: a confirm on an empty field leaves the
            // draft as it was, so the draft listener would not run.
            ref.listen(formStateProvider, [field, view](const bool &submitted) {
                field->setErrorText(errorFor(submitted, ProviderScope::of(view).read(textDraftProvider)));
            });
            return QList<QWidget *>{formRows({{label, {}, field}})};
        },
        [header = header(), title = m_request.title, context, sufix = m_request.headerSufixWidgets, prefix = m_request.subtitlePrefix](ViewRef &) {
            // Without a prefix no subtitle is built, even when the page has a context name; the
            // header then gets a null subtitle.
            TextSpanView *subtitle = prefix.isUnset() ? nullptr : buildContextualSubtitle(localised(&Translations::andConnector), context, prefix);
            return header.build(title, sufix ? sufix() : QList<QWidget *>{}, subtitle);
        },
        options);
}

} // namespace tovrik
