/*
 * Builds the name, colour, icon and parent blocks of the label form on one shared state, the label
 * draft. Each block reads the draft through its view's provider scope and writes changes back
 * through the draft's notifier, so the blocks need no link to each other. The icon picker and the
 * parent choice are pages pushed onto the same sheet; they write their result into the draft and
 * then pop themselves. The form state only decides whether the name's error shows. Saving is left
 * to the page that holds the blocks.
 */
#include "tovrik/presentation/dialogs/sheets/pages/create/label_create_edit_blocks.h"

#include "foundation/logging/log_error.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/repositories/label_hierarchy_repository.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/pickers/labeled_color_select.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/icon_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_common.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"
#include "tovrik/presentation/extensions/label_draft_ui_extensions.h"
#include "tovrik/presentation/extensions/label_list_to_selection_items.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/existing_labels.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik_ui/animation/c_animated_switcher.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik::LabelCreateEditBlocks {

using namespace tovrik_ui;

namespace {

constexpr int kLoadingRowHeight = 56;
constexpr int kParentFadeMs = 150;

// Looks the notifier up through the view at each call, so a change lands in the draft of the scope
// the view sits in.
LabelDraftNotifier &draftOf(QWidget *view)
{
    return ProviderScope::of(view).notifier(labelDraftProvider);
}

LoggingServicePtr loggingOf(QWidget *view)
{
    return ProviderScope::of(view).read(loggingServiceProvider);
}

// Upper-case hex without padding, for the log lines: code point 61483 becomes "F02B", logged as
// U+F02B.
QString codeText(const IconData &icon)
{
    return QString::number(quint32(icon.codePoint), 16).toUpper();
}

void openIconPicker(QWidget *view, const Page &page)
{
    // The picker can only be pushed onto a sheet, so a view outside one opens nothing.
    // `page.colorScheme` is dereferenced below and must be set by then, although its default is
    // null.
    PagedModalSheet *sheet = PagedModalSheet::of(view);
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(view);
    container.read(loggingServiceProvider)->info(QStringLiteral("Opening icon picker from label creation sheet"));
    const QPointer<PagedModalSheet> guard(sheet);
    const auto pop = [guard] {
        if (guard)
            guard->popPage();
    };
    // The choice callback goes through the container and not the view, so it can write the draft
    // without looking the view up again. The container has to outlive the pushed page.
    foundation::ProviderContainer *scope = &container;
    IconSelectionSheetPage picker(
        *page.colorScheme, true, page.onClose,
        [scope, pop](const IconData &icon) {
            scope->notifier(labelDraftProvider).updateIconCode(int(icon.codePoint));
            scope->read(loggingServiceProvider)->info(QStringLiteral("Selected icon U+%1 for new label").arg(codeText(icon)));
            pop();
        },
        LabelUIExtensions::icon(container.read(labelDraftProvider)), pop);
    // `picker` is a local captured by reference, so the builder has to run before push returns.
    SheetFrame::push(view, [&picker](const SheetOpening &opening) { return picker.build(opening.container); });
}

void openParentChoice(QWidget *view, const Page &page)
{
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    // A copy taken at the tap. The choice opens with the parent marked that was set at this
    // moment, even if reading the descendants takes a while.
    const LabelDraft draft = container.read(labelDraftProvider);
    logging->info(QStringLiteral("Opening parent label selection (current: %1)").arg(draft.parentId.value_or(QStringLiteral("none"))));

    const QPointer<QWidget> guard(view);
    // Shared by both ways below, one running at once and one after a read. The view, its sheet and
    // its scope are looked up again here because the page may have closed while the read was
    // running.
    const auto push = [guard, page, draft](const QSet<QString> &excluded) {
        if (!guard)
            return;
        PagedModalSheet *sheet = PagedModalSheet::of(guard);
        if (!sheet)
            return;
        foundation::ProviderContainer *scope = &ProviderScope::of(guard);
        const QPointer<PagedModalSheet> sheetGuard(sheet);
        LabelSelectionConfig config = LabelSelectionCommon::parentChoice(guard, page.labelType, excluded);
        config.sheetId = QStringLiteral("select_parent_label");
        config.colorScheme = page.colorScheme;
        config.onClose = page.onClose;
        config.initialIds = QStringList{draft.parentId.value_or(QString())};
        config.onConfirm = [scope, sheetGuard](const SelectedIds &chosen) {
            // nullopt stands for the "no parent" choice and clears the parent in the draft. The
            // draft is written before the page is popped, so the parent block below already has
            // the new value when it comes back into sight.
            const std::optional<QString> parent = LabelSelectionCommon::chosenParent(chosen);
            scope->notifier(labelDraftProvider).updateParentId(parent);
            scope->read(loggingServiceProvider)->info(QStringLiteral("Updated parent label to ") + parent.value_or(QStringLiteral("none")));
            if (sheetGuard)
                sheetGuard->popPage();
        };
        SheetFrame::push(guard, [&config](const SheetOpening &opening) { return LabelsSelectionSheetPage(config, true).build(opening.container); });
    };

    // A label that does not exist yet has no descendants, so nothing needs excluding and the
    // choice opens without a read.
    if (!page.label) {
        push({});
        return;
    }
    // The label itself always, whatever the stored pairs say.
    const QString id = page.label->id;
    // A label placed under itself or under one of its own descendants would form a loop: with A
    // above B above C, neither A, B nor C may become the parent of A.
    const QFuture<QStringList> reading = container.read(labelHierarchyRepositoryProvider)->getDescendantIds({id});
    // Tied to the container's lifetime and not to the view, so the log lines still come when the
    // page has gone; `push` then stops at its own guard.
    foundation::onSettled(reading, container.lifetime(), [push, logging, id](QFuture<QStringList> read) {
        QSet<QString> excluded{id};
        try {
            // result() rethrows what made the read fail. The failure is logged and the choice
            // still opens with just the label itself excluded; the page checks the hierarchy again
            // before it saves an edited label with a parent.
            for (const QString &descendant : read.result())
                excluded.insert(descendant);
        } catch (...) {
            logging->handle(foundation::LogError(std::current_exception()), {}, QStringLiteral("Failed to read label descendants"));
        }
        logging->info(QStringLiteral("Excluding %1 labels from parent selection (self + descendants)").arg(excluded.size()));
        push(excluded);
    });
}

// The row of the parent `parentId` among all labels, or none when it is not there.
std::optional<SelectionSheetItem> parentRow(const QList<Label> &labels, const QString &parentId)
{
    // The tree is flattened first so that a parent at any depth is found, not just one at the top
    // level.
    for (const SelectionSheetItem &row : SelectionItemListToBottomSheetItems::flatten(LabelSelectionRows::tree(labels)))
        if (row.id == parentId)
            return row;
    return std::nullopt;
}

CIconTile *rowTile(const SelectionSheetItem &row, std::function<void()> onTap)
{
    // A row without a background colour hands the tile an invalid QColor, and one without a
    // subtitle an empty text.
    auto *tile = new CIconTile(row.title, row.icon, row.iconBackgroundColor.value_or(QColor()),
                               {.subtitle = row.subtitle ? UiText(*row.subtitle) : UiText(), .onTap = std::move(onTap)});
    tile->setObjectName(QStringLiteral("parentRow"));
    return tile;
}

} // namespace

const QList<IconData> &quickIcons()
{
    // Built on the first call and shared from then on. The order here is the order on the page.
    static const QList<IconData> icons = {CIcons::tag, screen_icons::wrench, screen_icons::house, screen_icons::star,
                                          screen_icons::heart, screen_icons::briefcase, screen_icons::shoppingCart,
                                          screen_icons::book, screen_icons::calendar, CIcons::check, screen_icons::flag,
                                          screen_icons::bell, screen_icons::phone, screen_icons::envelope,
                                          screen_icons::user, screen_icons::gear, screen_icons::folder,
                                          screen_icons::camera, screen_icons::coffee, screen_icons::gift};
    return icons;
}

QList<IconData> shownIcons(const IconData &selected)
{
    QList<IconData> icons = quickIcons();
    // Icons are compared by code point alone. A selected icon from the whole catalogue makes the
    // list 21 long with that icon first; choosing a quick icon again brings it back to 20.
    const bool listed = std::any_of(icons.begin(), icons.end(), [&](const IconData &icon) { return icon.codePoint == selected.codePoint; });
    if (!listed)
        icons.prepend(selected);
    return icons;
}

QWidget *nameBlock(const Page &page)
{
    return new ConsumerView([page](ViewRef &ref) -> QWidget * {
        // Read once and not watched: watching would build a new input on each keystroke and lose
        // the cursor. Later changes come in through the listeners below.
        const LabelDraft draft = ref.read(labelDraftProvider);
        auto *input = new CTextInput(
            {.hint = localised([type = page.labelType](const Translations &t) { return LabelTypeTranslations::labelTypeEnterName(t, type); }),
             .initialValue = draft.name.value_or(QString()),
             .onChanged = [view = ref.view()](const QString &text) { draftOf(view).updateName(text); },
             // Opened to name a location, type or tag: typing goes straight into the name.
             .autofocus = true});
        input->setObjectName(QStringLiteral("labelName"));
        // Two conditions have to hold for an error to show: the form was submitted and the draft
        // has a name error. An untouched empty field therefore shows none. Both are read afresh,
        // so either listener can call this.
        const auto showError = [input, view = ref.view()] {
            foundation::ProviderContainer &container = ProviderScope::of(view);
            const ValidationErrorPtr error = container.read(labelDraftProvider).nameError();
            if (container.read(formStateProvider) && error)
                input->setErrorText(localised([error](const Translations &t) { return error->message(t); }));
            else
                input->setErrorText({});
        };
        // Covers a field that is built when the form has already been submitted, before any
        // listener fires.
        showError();
        // The draft is loaded after the page is built, and may change from outside the field.
        ref.listen(labelDraftProvider, [input, showError](const LabelDraft &changed) {
            // Typing comes back here through the draft. After "Box" is typed the draft holds "Box"
            // too, the texts match and setText is skipped, which leaves the cursor where it is.
            // Only a change from elsewhere replaces the text.
            const QString name = changed.name.value_or(QString());
            if (input->text() != name)
                input->setText(name);
            showError();
        });
        // Submitting changes the form state but not the draft, so the listener above would miss
        // it.
        ref.listen(formStateProvider, [showError](const bool &) { showError(); });
        return formRows({{localised(&Translations::name), {}, input}});
    });
}

QWidget *colorBlock(const Page &page)
{
    return new ConsumerView([page](ViewRef &ref) -> QWidget * {
        // Only the colour is selected from the draft, so typing a name does not rebuild the
        // palette.
        const std::optional<QColor> color = ref.watch(labelDraftProvider.select([](const LabelDraft &d) { return LabelUIExtensions::color(d); }));
        QWidget *view = ref.view();
        // Without a colour the swatch marked is the one a save will give the label.
        const QColor shown = color.value_or(LabelUIExtensions::defaultLabelColor(AppTheme::of(view)));
        // A choice is stored as text in the draft, which then rebuilds this block with the new
        // swatch marked. The default shown for a draft without a colour is not written by being
        // shown.
        auto *palette = new LabeledColorSelect(shown, [view](const QColor &chosen) {
            const QString text = LabelUIExtensions::colorText(chosen);
            loggingOf(view)->debug(QStringLiteral("Updated label color to ") + text);
            draftOf(view).updateIconBackgroundColor(text);
        });
        palette->setObjectName(QStringLiteral("labelColor"));
        return palette;
    });
}

QWidget *iconBlock(const Page &page)
{
    return new ConsumerView([page](ViewRef &ref) -> QWidget * {
        // The icon is watched here for choices made in the pushed picker as well: both ways end in
        // updateIconCode, and this rebuild moves the mark.
        const IconData icon = ref.watch(labelDraftProvider.select([](const LabelDraft &d) { return LabelUIExtensions::icon(d); }));
        QWidget *view = ref.view();
        auto *header = new CLabel(localised(&Translations::selectIcon),
                                  {.actionLabel = localised(&Translations::moreIcons), .onAction = [view, page] { openIconPicker(view, page); }});
        header->setObjectName(QStringLiteral("iconHeader"));
        auto *icons = new LabeledIconSelect({.category = {localised(&Translations::selectIcon), shownIcons(icon)},
                                             .selectedIcon = icon,
                                             .header = header,
                                             .onSelect =
                                                 [view](const IconData &chosen) {
                                                     loggingOf(view)->debug(QStringLiteral("Updated label icon to U+%1").arg(codeText(chosen)));
                                                     draftOf(view).updateIconCode(int(chosen.codePoint));
                                                 },
                                             .horizontal = true});
        icons->setObjectName(QStringLiteral("labelIcons"));
        return icons;
    });
}

QWidget *parentBlock(const Page &page)
{
    // One switcher for the life of the block, so that a new parent fades in.
    auto *switcher = new CAnimatedSwitcher(kParentFadeMs);
    switcher->setObjectName(QStringLiteral("parentSwitcher"));
    // Works without showing anything: it follows the draft and the labels and puts the visible row
    // into the switcher beside it. Were the switcher made in here, each rebuild would replace it
    // and there would be no old row to fade from.
    auto *follower = new ConsumerView([page, switcher](ViewRef &ref) -> QWidget * {
        QWidget *view = ref.view();
        const auto open = [view, page] { openParentChoice(view, page); };
        // A parent removed while chosen (on another device, by an undone upload) leaves the draft
        // too, so that the sheet saves the "no parent" it shows.
        ref.listen(
            watchLabelsCallProvider(std::optional<LabelsFilter>()),
            [view](const foundation::AsyncValue<QList<Label>> &labels) {
                LabelDraftNotifier &draft = draftOf(view);
                const std::optional<QString> parentId = draft.state().parentId;
                // Writes only when the check against the existing labels gives something else, so
                // an unchanged parent does not set off another draft update.
                if (parentId != onlyExisting(parentId, existingLabelIds(labels)))
                    draft.updateParentId(std::nullopt);
            },
            foundation::ListenOptions{false, [](const foundation::StreamError &) {}});
        const std::optional<QString> parentId = ref.watch(labelDraftProvider.select([](const LabelDraft &d) { return d.parentId; }));
        std::optional<SelectionSheetItem> row;
        if (parentId) {
            // Labels are needed here only to find the row of a chosen parent; without one the "no
            // parent" row shows at once, with no spinner.
            const foundation::AsyncValue<QList<Label>> labels = ref.watch(watchLabelsCallProvider(std::optional<LabelsFilter>()));
            // Neither a value nor an error means the first labels are still on their way. After an
            // error without a value the code goes on with no row, so the block falls back to "no
            // parent" and does not spin forever.
            if (!labels.hasValue() && !labels.hasError()) {
                auto *loading = new QWidget;
                loading->setFixedHeight(kLoadingRowHeight);
                Column{centred(new ProgressSpinner(24))}.attachTo(loading);
                switcher->setChild(QStringLiteral("loading"), loading);
                return new QWidget;
            }
            if (labels.hasValue())
                row = parentRow(*labels.valueOrNull(), *parentId);
        }
        // A parent that is not (or no longer) there shows as no parent.
        const SelectionSheetItem shown = row ? *row : LabelSelectionCommon::noParentRow(view, page.labelType);
        // The key is made of what the row says, so another parent or a renamed one counts as a new
        // child: id 7 going from "Shelf" to "Rack" changes "row:7:Shelf:" to "row:7:Rack:".
        switcher->setChild(QStringLiteral("row:") + shown.id + u':' + shown.title + u':' + shown.subtitle.value_or(QString()), rowTile(shown, open));
        // The builder must return a widget, but the row is already in the switcher, so an empty
        // one does.
        return new QWidget;
    });
    const UiText title = localised([type = page.labelType](const Translations &t) { return LabelTypeTranslations::labelTypeParentTitle(t, type); });
    // The follower shows nothing but has to sit in the layout, as its place in the widget tree
    // gives it its provider scope.
    return formRows({{title, {}, Column{switcher, follower}.spacing(12).widget()}});
}

} // namespace tovrik::LabelCreateEditBlocks
