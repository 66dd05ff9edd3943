/*
 * Assembles the quick add sheet, with its header, form and sticky Create button, and carries out
 * the creation. The button watches name, count and validity; a press runs createItem, which sets
 * the creation type, waits for pending codes, writes the items and then reports the outcome.
 * Creating hangs on the container's lifetime and so does not depend on the sheet, whereas the
 * confirmation bar, the per-item callback and the closing need the action bar to be still there.
 * The header offers a way over to the advanced form with the same close callback.
 */
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_sheet_page.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_header_padding.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_form_content.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/facades/item_facade.h"
#include "tovrik/presentation/facades/item_facade_provider.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_submission.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/text_styles.h"

#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// What the button depends on, compared by value: an edit that leaves name, count and validity as
// they were, such as another tag, does not rebuild the bar.
struct ActionBarState {
    QString name;
    qint64 count = 1;
    bool valid = false;
    bool operator==(const ActionBarState &) const = default;
};

// "Create <name> with count <n>" (the name and the count in bold, the words in the regular face,
// all in the button's colour), or "Create item" without a name.
SheetConfirmButton *createButton(const QString &name, qint64 count, std::function<void(bool)> onConfirm, bool enabled)
{
    if (name.isEmpty())
        return new SheetConfirmButton(localised(&Translations::createItem), std::move(onConfirm), enabled);
    const RichTextSpan rich(
        [name, count](const Translations &t, const RichEmphasis &) {
            // Name and count go into the translated sentence as styled runs, so the translation
            // decides their place while they keep their bold face.
            return t.createNameWithCount([name](const QString &) { return styledRun(name, 0); }, styledRun(QString::number(count), 0));
        },
        {[](const CustomColorScheme &) { return AppTextStyles::bold16(); }});
    auto *button = new SheetConfirmButton(
        [inner = rich.builder()](const CustomColorScheme &s) {
            // The inner builder gives the span with its bold runs; replacing the outer style sets
            // the regular face for the words around them.
            TextSpan span = inner(s);
            span.style = AppTextStyles::regular16();
            return span;
        },
        std::move(onConfirm), enabled);
    rich.bindTo(button->button());
    return button;
}

void reportCreated(const QPointer<QWidget> &view, const ItemsCreation &created, const std::function<void()> &onClose,
                   const std::function<void(const Item &)> &onItemCreated)
{
    // Needs a live view and at least one item: the scope is looked up from the view, and first()
    // requires a non-empty list. createItem checks both before calling.
    Container &container = ProviderScope::of(view);
    const QString name = created.items.first().name;
    container.read(loggingServiceProvider)->info(QStringLiteral("Created item via quick add: ") + name);
    const ItemDraft &draft = created.state.itemDraft;
    const QFuture<QList<CFlashBarDetail>> gathered = buildCreationFlashBarDetails(
        container, created.pieces, draft.locationId, *container.read(translationsProvider), created.state.tagIds, draft.typeId);
    // What the callback uses is captured by value, as the details arrive after this function has
    // returned. The context here is the view, while createItem uses the container's lifetime.
    foundation::onSettled(gathered, view, [view, created, name, onClose, onItemCreated](const QList<CFlashBarDetail> &details) {
        // The bar comes first and closing last, because closing takes away the sheet this view
        // belongs to.
        showCreatedBar(view, details, name);
        if (onItemCreated)
            for (const Item &item : created.items)
                onItemCreated(item);
        if (onClose)
            onClose();
    });
}

} // namespace

QuickAddSheetPage::QuickAddSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                     std::function<void(const Item &)> onItemCreated)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_onItemCreated(std::move(onItemCreated))
{
}

PagedSheetPage QuickAddSheetPage::build(Container &) const
{
    // Local copies let the builders run without referring to this page object.
    const auto onClose = this->onClose();
    const auto onItemCreated = m_onItemCreated;
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.stickyActionBarBuilder = [onClose, onItemCreated](ViewRef &ref) -> QWidget * {
        const std::shared_ptr<foundation::Clock> clock = ref.watch(clockProvider);
        const ActionBarState bar = ref.watch(itemCreationStateProvider.select([clock](const ItemCreationState &state) {
            return ActionBarState{state.itemDraft.name.value_or(QString()), state.count, state.itemDraft.isValid(*clock)};
        }));
        QWidget *view = ref.view();
        const QPointer<QWidget> guard(view);
        // Made with an empty handler because the real one needs a pointer to the finished button,
        // which it passes to run.
        auto *button = createButton(bar.name, bar.count, {}, bar.valid);
        button->setObjectName(QStringLiteral("quickAddCreate"));
        const QPointer<CButton> pressed(button->button());
        // The enabled flag is the validity at build time; a change of validity rebuilds the bar
        // and with it this handler. The guards cover a press that arrives once the bar or the
        // button is gone.
        button->button()->setOnPressed([guard, pressed, onClose, onItemCreated, enabled = bar.valid] {
            if (enabled && guard && pressed)
                run(pressed.data(), foundation::Task<bool>([guard, onClose, onItemCreated] {
                        // Checked again when the task body runs; without a bar it finishes with
                        // true and creates nothing.
                        if (!guard)
                            return QtFuture::makeReadyFuture(true);
                        // The task has to yield a bool, so the void future is mapped to true, also
                        // after a failure that createItem has reported itself.
                        return createItem(guard, onClose, onItemCreated).then([] { return true; });
                    }));
        });
        return button;
    };
    EasySliverSheetPage page(
        [onClose](ViewRef &) { return QList<QWidget *>{new QuickAddFormContent(onClose)}; },
        [header = header(), onClose](ViewRef &ref) {
            const QPointer<QWidget> view(ref.view());
            // One handler serves both the menu entry and the icon button, and does nothing once
            // the header is gone.
            const auto advanced = [view, onClose] {
                if (view)
                    navigateToAdvancedCreate(view, onClose);
            };
            auto *menu = new CContextMenu({{localised(&Translations::advanced), advanced, screen_icons::fadersHorizontal}}, new SheetMoreButton);
            auto *open = new CIconButton(screen_icons::fadersHorizontal, advanced, CIconButtonSize::medium, sheetHeaderButtonPadding);
            open->setObjectName(QStringLiteral("quickAddAdvanced"));
            return header.build(localised(&Translations::createItem), {menu, open});
        },
        options);
    page.schemeBackground = true; // the scheme's background, also after a theme switch
    return page;
}

QFuture<void> QuickAddSheetPage::createItem(QWidget *actionBar, const std::function<void()> &onClose,
                                            const std::function<void(const Item &)> &onItemCreated)
{
    // The raw widget is used just for the lookup and the guard; later steps go through the
    // container and the guarded view, as the bar may vanish while the futures run.
    Container *container = &ProviderScope::of(actionBar);
    const QPointer<QWidget> view(actionBar);
    const LoggingServicePtr logging = container->read(loggingServiceProvider);
    ItemCreationStateNotifier &notifier = container->notifier(itemCreationStateProvider);
    // The count becomes the number of pieces (sharing one code unless the full form chose unique codes).
    notifier.updateItemCreationType(ItemCreationType::multiple);
    // Codes still being suggested for the name are waited for, so every piece gets one. The item is
    // created, and its outcome felt, also once the sheet has gone.
    const QFuture<ItemsCreation> creating =
        foundation::onSettled(notifier.settlePendingRegeneration(), container->lifetime(), [container, view, logging]() -> QFuture<ItemsCreation> {
            // Read after the wait and not before it, otherwise the state would lack codes that
            // were still being suggested.
            const ItemCreationState state = container->read(itemCreationStateProvider);
            // Without a full set of ids nothing is written: the log gets an entry, a sheet that is
            // still there shows the message, and a result without items goes on to the next step.
            if (state.hasAllItemIds())
                return createItemsFromCreationState(*container, state);
            logging->error(QStringLiteral("No valid drafts to create"));
            if (view)
                CFlashBarExtension::showCErrorBar(view, localised(&Translations::validationItemIdRequired));
            return QtFuture::makeReadyFuture(ItemsCreation{state, nullptr, {}, 0});
        }).unwrap();
    // The previous step returns a future itself, so unwrap flattens it and this callback receives
    // the finished ItemsCreation.
    return foundation::onSettled(creating, container->lifetime(), [container, view, logging, onClose, onItemCreated](const ItemsCreation &created) {
        if (!created.succeeded()) {
            logging->error(QStringLiteral("Failed to create item via quick add: ") + created.error->toString());
            container->read(itemFacadeProvider)->playErrorFeedback();
            // The failure is shown in the root view because the sheet may have gone by now. The
            // provider yields a function, and its result is checked for null.
            if (QWidget *root = container->read(rootFeedbackViewProvider)())
                showFailure(root, FailurePresenter::wrap(created.error));
            return;
        }
        // The missing-codes case ends here, so no success feedback is played for it.
        if (created.items.isEmpty())
            return;
        // One confirmation for the whole write, items and tag links together.
        playCreationFeedback(*container, true);
        // The items exist by now, so a vanished sheet skips just the bar, the per-item callback
        // and the closing.
        if (view)
            reportCreated(view, created, onClose, onItemCreated);
    });
}

void QuickAddSheetPage::navigateToAdvancedCreate(QWidget *header, const std::function<void()> &onClose)
{
    create_items_navigation::openFromSheet(header, onClose, onClose);
}

} // namespace tovrik
