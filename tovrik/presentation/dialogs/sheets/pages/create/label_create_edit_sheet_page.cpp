/*
 * Puts the label form together from the four blocks, a header and a bar with cancel and confirm.
 * build() schedules a first write that loads the draft, and from then on the draft drives the bar
 * and the title. A press on the confirm button runs confirm(), which turns the draft into a label,
 * checks the parent of an edited label and hands over to save(), which writes through the facade,
 * reports the id and pops the page. Deleting asks first and then closes the whole sheet.
 */
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_sheet_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_blocks.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/extensions/label_draft_ui_extensions.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/facades/label_edit_facade.h"
#include "tovrik/presentation/facades/label_edit_facade_provider.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/app_theme.h"

#include "foundation/enum_names.h"
#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"

#include <QCoreApplication>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using foundation::enumName;

namespace {


// What the page's callbacks need (the page object itself may go once built).
struct PageData {
    LabelType labelType;
    // The label as it was when the page was opened, empty for a new one. An update needs it as the
    // old state, and deleting takes the id from it.
    std::optional<Label> label;
    bool canBack;
    std::function<void()> onClose;
    std::function<void(const QString &)> onSaved;
};

// Does nothing for a view that sits in no sheet.
void popPage(QWidget *view)
{
    if (PagedModalSheet *sheet = PagedModalSheet::of(view))
        sheet->popPage();
}

// Writes the label and reports it: the saved callback, a log line, and back to the page below.
QFuture<void> save(QWidget *view, const PageData &page, const Label &label, bool editing)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const auto facade = container.read(labelEditFacadeProvider);
    // The write may settle after the page was closed, so what touches the view is tested against
    // this guard, while `page` and `logging` are copied into the report.
    const QPointer<QWidget> guard(view);
    // The saved callback and the log line come also once the page has gone.
    const auto report = [guard, page, logging](const foundation::Either<RepositoryErrorPtr, Label> &result) {
        // A refused write leaves the page open with the draft as it was, so the user can try
        // again. onSaved is not called.
        if (result.isLeft()) {
            if (guard)
                showFailure(guard, FailurePresenter::wrap(result.left()));
            return;
        }
        const QString id = result.right().id;
        if (page.onSaved)
            page.onSaved(id);
        logging->info(QStringLiteral("Label created with id ") + id);
        // The page is leaving: it takes no further tap. A write that settles at once (a fast
        // database) gives the button back before a second tap of the same gesture arrives.
        if (guard) {
            // Disabled before the pop, so that the page takes no input while it is on its way out.
            guard->setEnabled(false);
            popPage(guard);
        }
    };
    if (editing) {
        logging->info(QStringLiteral("Updating label \"%1\"").arg(label.name));
        // An update is written against the original label, so without one nothing is written and
        // the future is ready at once.
        if (!page.label)
            return QtFuture::makeReadyFuture();
        // The label keeps when it was created; the rest is the draft's.
        const Label updated = label.copyWith({.createdAt = page.label->createdAt});
        // Tied to the container and not to the view, so that the report still comes for a page
        // closed during the write.
        return foundation::onSettled(facade->updateLabel(updated, *page.label, true, true).run(), container.lifetime(), report);
    }
    logging->info(QStringLiteral("Creating label \"%1\"").arg(label.name));
    return foundation::onSettled(facade->createLabel(label).run(), container.lifetime(), report);
}

// Settles once the label is written (or refused), so that the button ignores taps until then.
QFuture<void> confirm(QWidget *view, const PageData &page, bool enabled)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    // A press on an incomplete form comes here too. Marking the form submitted is what makes the
    // name block show its error, since it listens to the form state.
    if (!enabled) {
        container.notifier(formStateProvider).markSubmitted();
        logging->warning(QStringLiteral("Label creation validation failed for type ") + enumName(page.labelType));
        return QtFuture::makeReadyFuture();
    }
    // The form is valid now, so the submitted mark goes and the name block shows no error while
    // the label is being written.
    container.notifier(formStateProvider).reset();
    const LabelDraft draft = container.read(labelDraftProvider);
    // The draft's id decides between update and create, not the page's label, so this matches the
    // wording of the confirm button.
    const bool editing = draft.id.has_value();
    Label label;
    try {
        // Fills in what the user left open, such as the colour, before converting. toLabel() may
        // throw; that is logged, and the future is returned ready so that the button works again.
        label = LabelUIExtensions::prependDefaultValuesOnNull(draft, AppTheme::of(view)).toLabel();
    } catch (...) {
        logging->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("Failed to build label from draft"));
        return QtFuture::makeReadyFuture();
    }
    // Only an edited label that has a parent can close a loop in the hierarchy: a new one has
    // nothing below it, and one without a parent is a root. Both go straight to the write.
    if (!editing || !label.parentId)
        return save(view, page, label, editing);
    const QPointer<QWidget> guard(view);
    const auto checking = container.read(validateLabelHierarchyProvider)->call(label.id, label.parentId).run();
    // Tied to the view, since both outcomes need it: a refusal is shown on it, and save() takes
    // the scope from it. The continuation returns a future itself, so unwrap() turns the nested
    // result into one future that settles when the write does and not already after the check.
    return foundation::onSettled(checking, view, [guard, page, label, logging](const foundation::Either<LabelHierarchyErrorPtr, foundation::Unit> &checked) -> QFuture<void> {
        if (checked.isLeft()) {
            const LabelHierarchyErrorPtr error = checked.left();
            showFailure(guard, FailurePresenter::wrap(error));
            // The log line uses the English text whatever language the app shows, while the
            // message on the page goes through the failure presenter.
            logging->warning(QStringLiteral("Hierarchy validation failed for label %1: %2")
                                 .arg(label.name, error->errorMessage(*AppLocale(AppLocale::en).buildSync()).title()));
            return QtFuture::makeReadyFuture();
        }
        return save(guard, page, label, true);
    }).unwrap();
}

void cancel(QWidget *view, const PageData &page)
{
    // A pushed page goes back to the one below; a page with nothing below it asks its owner to
    // close. The draft is not written either way.
    if (page.canBack)
        popPage(view);
    else if (page.onClose)
        page.onClose();
    ProviderScope::of(view).read(loggingServiceProvider)->info(QStringLiteral("Cancelled label creation sheet for type ") + enumName(page.labelType));
}

// Asks, deletes, and closes this page's own sheet 100 ms later (once, and only while it is open).
void deleteLabel(QWidget *view, const PageData &page)
{
    if (!page.label)
        return;
    // Copied because the dialog's callback runs later, when the page data may be gone.
    const Label label = *page.label;
    foundation::ProviderContainer *container = &ProviderScope::of(view);
    // Sheet and window are taken now, while the view is sure to be there. A failure is shown on
    // the window because the page may have closed by the time the deletion settles.
    const QPointer<PagedModalSheet> sheet = PagedModalSheet::of(view);
    const QPointer<QWidget> window = view->window();
    DeleteDialog::show(view, localised(&Translations::delete_), label.name, [container, label, sheet, window] {
        const auto deleting = container->read(labelEditFacadeProvider)->deleteLabel(label.id, true, true).run();
        foundation::onSettled(deleting, container->lifetime(), [sheet, window](const foundation::Either<RepositoryErrorPtr, foundation::Unit> &deleted) {
            if (deleted.isLeft()) {
                if (window)
                    showFailure(window, FailurePresenter::wrap(deleted.left()));
                return;
            }
            // The application object is the timer's context, so the delayed close does not depend
            // on the page living that long.
            AnimationClock::current()->singleShot(LabelCreateEditSheetPage::closeAfterDeleteMs, QCoreApplication::instance(), [sheet] {
                // The user may have closed the sheet during the delay; dismissing it a second time
                // is avoided.
                if (sheet && !sheet->isClosing())
                    sheet->dismiss();
            });
        });
    });
}

} // namespace

LabelCreateEditSheetPage::LabelCreateEditSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                   std::function<void(const QString &id)> onSaved, LabelType labelType,
                                                   std::optional<Label> label, std::function<void()> onBackOverride)
    : CreationSheetPageI(colorScheme, canBack, std::move(onClose), std::move(onSaved), std::move(onBackOverride)), m_labelType(labelType),
      m_label(std::move(label))
{
}

PagedSheetPage LabelCreateEditSheetPage::build(foundation::ProviderContainer &) const
{
    // Copies of everything the callbacks use, so that none of them refers to `this`.
    const PageData page{m_labelType, m_label, canBack(), onClose(), onSaved()};
    // The colour scheme is passed as a pointer, so it has to outlive the built page; the pushed
    // pickers use it as well.
    const LabelCreateEditBlocks::Page blocks{m_labelType, m_label, onClose(), &colorScheme()};
    // Kept apart from the builders because it writes to providers that the page's own views watch;
    // the content builder only schedules it.
    const InitialWrite open([page](foundation::ProviderContainer &container) {
        // The page's type goes in first and the label is loaded last, so for an existing label the
        // label's own values are the ones that stay. The form state is reset so that no error is
        // left showing from an earlier submit.
        container.notifier(labelDraftProvider).updateType(page.labelType);
        container.notifier(formStateProvider).reset();
        container.read(loggingServiceProvider)->info(QStringLiteral("Opened label creation sheet (type: %1)").arg(enumName(page.labelType)));
        if (page.label)
            container.notifier(labelDraftProvider).loadFromLabel(*page.label);
    });

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.stickyActionBarBuilder = [page](ViewRef &ref) -> QWidget * {
        const LabelDraft draft = ref.watch(labelDraftProvider);
        QWidget *view = ref.view();
        // Validated with the defaults filled in, as confirm() will do it. A draft without a colour
        // is therefore no obstacle, because a save gives it one. The check runs again on each
        // change of the draft, since the whole draft is watched.
        const bool enabled = LabelUIExtensions::prependDefaultValuesOnNull(draft, AppTheme::of(view)).validationErrors().isEmpty();
        // The confirm callback is left empty here and set on the button itself below, because
        // run() needs the button.
        auto *row = new SheetCancelConformButtonRow(
            localised(&Translations::cancel), draft.id ? localised(&Translations::save) : localised(&Translations::create), enabled,
            [view, page] { cancel(view, page); }, {});
        row->setObjectName(QStringLiteral("labelActions"));
        const QPointer<CButton> button(row->confirmButton()->button());
        const QPointer<QWidget> guard(view);
        // Set whether or not the form is valid: `enabled` travels along to confirm(), which
        // answers an invalid press by showing the error. The lambda is replaced with each rebuild
        // of the bar, so the flag belongs to the draft on show.
        button->setOnPressed([button, guard, page, enabled] {
            if (button && guard)
                run(button.data(), foundation::Task<bool>([guard, page, enabled] {
                        // The task has to give a value, so the void future is mapped to true. That
                        // means the attempt has settled and not that the label was saved, as a
                        // refused write ends here too.
                        return confirm(guard, page, enabled).then([] { return true; });
                    }));
        });
        return row;
    };
    return EasySliverSheetPage(
        [blocks, open](ViewRef &ref) {
            open.schedule(ref);
            // The numbers set the blocks' places in the staggered entry and follow the order on
            // the page.
            return QList<QWidget *>{CEntryWrapper::staggered(LabelCreateEditBlocks::nameBlock(blocks), 0), CEntryWrapper::staggered(LabelCreateEditBlocks::colorBlock(blocks), 1),
                                    CEntryWrapper::staggered(LabelCreateEditBlocks::iconBlock(blocks), 2), CEntryWrapper::staggered(LabelCreateEditBlocks::parentBlock(blocks), 3)};
        },
        [page, header = header()](ViewRef &ref) {
            // Follows the draft's id, so the title turns from create to edit once the scheduled
            // first write has loaded the label.
            const bool editing = ref.watch(labelDraftProvider.select([](const LabelDraft &d) { return d.id.has_value(); }));
            QList<QWidget *> controls;
            // Both are needed: the id says that the draft is an existing label, and deleteLabel()
            // works on the page's label and returns at once without it.
            if (editing && page.label) {
                QWidget *view = ref.view();
                auto *remove = new CIconButton(screen_icons::trash, [view, page] { deleteLabel(view, page); });
                remove->setObjectName(QStringLiteral("deleteLabel"));
                controls.append(remove);
            }
            const LabelType type = page.labelType;
            return header.build(localised([type, editing](const Translations &t) {
                                    return editing ? LabelTypeTranslations::labelTypeEditTitle(t, type)
                                                   : LabelTypeTranslations::labelTypeCreateTitle(t, type);
                                }),
                                controls);
        },
        options);
}

} // namespace tovrik
