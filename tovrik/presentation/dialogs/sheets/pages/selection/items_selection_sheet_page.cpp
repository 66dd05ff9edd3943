/*
 * Builds the two sheet pages for choosing items: a searchable, filterable list and a list of the
 * chosen ones. Both work on the selection kept under config.sheetId, which they read and change
 * through ItemSelectionBridge. Providers yield the ids, an ItemsWindow holds them with the rows
 * read so far, and entriesOf() turns a row into a list entry on demand, asking the window for what
 * is missing. Search text and applied filters go to itemsFilterSelectionProvider, whose change
 * rebuilds the first page's list. The window is created outside the rebuilt view, so its rows
 * survive a rebuild as long as the ids stay the same.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/components/filters/active_filters_row.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/item_selection_bridge.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/items_window.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Ids = foundation::AsyncValue<ItemIdsReading>;
using Bridge = std::function<void()>;

// Builds `ref`'s view again when the tree's colours or language change: the rows carry colours
// of the scheme and texts of the language they were made in.
void rebuildOnThemeChange(ViewRef &ref, QWidget *content)
{
    // Without a theme in the tree, or when the view isn't a ConsumerView, nothing is connected and
    // the content stays as built.
    AppTheme *theme = AppTheme::find(ref.view());
    auto *view = qobject_cast<ConsumerView *>(ref.view());
    if (!theme || !view)
        return;
    // `content` is the connection's context object, so the connection ends with the list it was
    // made for, and rebuilds don't pile up connections once the replaced lists are deleted. Queued
    // delivery lets the signal's emission finish before the rebuild replaces widgets.
    QObject::connect(theme, &AppTheme::changed, content, [view] { view->rebuild(); }, Qt::QueuedConnection);
}

// The entries of a list held by `window`, for the tree's scheme and language, chosen as `selected`
// says; a row not read yet (or stale) is asked of the window.
EntryAt entriesOf(ItemsWindow *window, const SelectedIds &selected, QWidget *view)
{
    // The returned function is kept by the list and may be called later, so theme and window are
    // held by QPointer, which turns null when its object is deleted. `selected` is copied: a
    // changed selection shows only through a new function, which the callers make by watching the
    // selection and rebuilding.
    const QPointer<AppTheme> theme = AppTheme::find(view);
    const QPointer<ItemsWindow> held = window;
    return [held, theme, selected](int index) -> std::optional<CBottomSheetSelectItem> {
        const Translations *t = theme ? theme->texts().as<Translations>() : nullptr;
        if (!held || !t)
            return std::nullopt;
        const ItemWithLabels *row = held->rowAt(index);
        // A stale row is asked for again but still returned below, so its old content stays
        // visible until the new row arrives. Only a row that was not read yet gives no entry.
        if (!row || !held->isFresh(index, index))
            held->wantIndex(index);
        if (!row)
            return std::nullopt;
        // Scheme, texts and locale are taken from the theme at each call, so an entry made after a
        // language change is in the new language even if this function is older.
        const QLocale locale(theme->texts().languageCode());
        return ItemSelectionBridge::row(ItemWithLabelsExtensions::toSelectionSheetItem(*row, theme->scheme(), *t, locale), selected);
    };
}

// The ids of the items `filter` selects, of the config's organisation.
Ids watchIds(ViewRef &ref, const ItemSelectionConfig &config, const std::optional<ItemsFilter> &filter)
{
    // An organisation's query carries its id together with the filter; without one the filter
    // alone is the provider's argument. A null filter selects everything, which is how the page of
    // chosen items uses this.
    if (config.organizationId)
        return ref.watch(organizationItemIdsProvider(OrganizationItemsQuery{*config.organizationId, filter}));
    return ref.watch(watchItemIdsCallProvider(filter));
}

// The reader of the rows of the config's organisation's items.
ItemRowsReader watchRows(ViewRef &ref, const ItemSelectionConfig &config)
{
    // The same test as in watchIds() picks the source, so the ids and the reader that loads their
    // rows belong together. Change the two functions as a pair.
    if (config.organizationId)
        return ref.watch(organizationItemRowsReaderProvider(*config.organizationId));
    return ref.watch(itemRowsReaderProvider);
}

// Hands a reading of ids to the window once (a rebuild for the selection keeps the rows read).
void showReading(ItemsWindow *window, const Ids &ids, const QStringList &listed)
{
    // 0 stands for "no usable reading" and sets the ids on every call, which empties the window
    // while loading or after an error. For successive serials 0, 7, 7, 8 the ids are set at the
    // first, second and fourth call; the third, such as a rebuild after a tap, leaves the window
    // as it is.
    const quint64 serial = ids.hasValue() && !ids.hasError() ? ids.valueOrNull()->serial : 0;
    if (serial == 0 || window->property("serial").toULongLong() != serial) {
        window->setIds(listed);
        // Kept as a property on the window because the window outlives the list's rebuilds, while
        // the builder's local variables don't.
        window->setProperty("serial", serial);
    }
}

// The sheet's lists need the whole list (its count, the chosen ones in it) as soon as it can be
// read, so the rest of a first page's list is read at once.
void readWholeList(const Ids &ids)
{
    // The callback is tested as well as the reading, since a reading may carry none.
    if (ids.hasValue() && !ids.hasError() && ids.valueOrNull()->readWholeList)
        ids.valueOrNull()->readWholeList();
}

// Rows that arrive are built again in the list.
void refreshOnArrival(ItemsWindow *window, CSliverBottomSheetSelect *select)
{
    // The column is the receiver, so the connection ends with the list it belongs to although the
    // window lives on and serves the next one.
    if (LazyColumn *column = select->list())
        QObject::connect(window, &ItemsWindow::rowsArrived, column, &LazyColumn::refresh);
}

// The sections builder places this field beside the list's view and not inside it, so the rebuild
// that follows a new query replaces the list but leaves the field, with its text and cursor, in
// place.
QWidget *searchField()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("itemsSearch"));
    auto *input = new CTextInput({.hint = localised(&Translations::searchItems),
                                  .prefixIcon = screen_icons::magnifyingGlass,
                                  .onChanged = [box](const QString &text) {
                                      // The scope is looked up from the box when text changes and
                                      // not up front, because the box has no parent yet while this
                                      // function runs.
                                      ProviderScope::of(box).notifier(itemsFilterSelectionProvider).updateSearchQuery(text);
                                  },
                                  .surfaceType = CSurfaceType::elevated,
                                  .size = CTextInputSize::medium});
    input->setObjectName(QStringLiteral("searchItems"));
    Column{input}.margins(Spacing::large, Spacing::large, Spacing::large, 0).attachTo(box);
    return box;
}

// Above the list: the active filters, "Search Results (n):" and "Add all below to selection".
// No count (and nothing to add) while only the first page of the list has been read.
QWidget *listHeader(const ItemsFilter &filter, std::optional<int> count, bool canAddAll, std::function<void()> addAll)
{
    auto *header = new QWidget;
    // Takes the complete changed filter and replaces the provider's state with it, which rebuilds
    // the list and this header. onFilterApplied isn't called on this path, only after a confirm on
    // the filter page.
    auto *filters = new ActiveFiltersRow(filter, [header](const ItemsFilter &changed) {
        ProviderScope::of(header).notifier(itemsFilterSelectionProvider).setState(changed);
    });
    // The optional is tested for presence and not for its number: 12 gives "(12):" after the text,
    // 0 gives "(0):", and no count gives just the colon.
    auto *results = TextSpanView::plain(localised([count](const Translations &t) {
                                            return count ? t.searchResults() + QStringLiteral(" (%1):").arg(*count) : t.searchResults() + u':';
                                        }),
                                        [](const CustomColorScheme &s) { return s.textStyles.bold16Tertiary(); });
    results->setObjectName(QStringLiteral("searchResults"));
    auto *add = new CSmallOutlinedButton(localised(&Translations::addAllBelowToSelection), std::move(addAll), false, CIcons::plusBold);
    add->setObjectName(QStringLiteral("addAllBelow"));
    add->setEnabled(canAddAll);
    Column{filters, results, aligned(add, Qt::AlignLeft)}.spacing(Spacing::medium).attachTo(header);
    return header;
}

} // namespace

// The initial filter and ids are merely stored here; they take effect through the opening write
// that build() prepares.
ItemsSelectionSheetPage::ItemsSelectionSheetPage(ItemSelectionConfig config, bool canBack, std::function<void()> onClose,
                                                 ItemsFilter initialFilter, QStringList initialIds,
                                                 std::function<void(const ItemsFilter &)> onFilterApplied)
    : ItemSelectionI(std::move(config), canBack, std::move(onClose)), m_initialFilter(std::move(initialFilter)),
      m_initialIds(std::move(initialIds)), m_onFilterApplied(std::move(onFilterApplied))
{
}

PagedSheetPage ItemsSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    // The builders and handlers below run after build() has returned, so they capture copies of
    // the page's data and not `this`. The colour scheme is the exception: its address is captured,
    // so the scheme must outlive the page's views.
    const ItemSelectionConfig config = this->config();
    const SheetHeader header = this->header();
    const auto onFilterApplied = m_onFilterApplied;
    const tovrik_ui::CustomColorScheme *scheme = &colorScheme();
    const std::function<void()> close = onClose();

    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = config.suggestedNavBarHeight();
    options.extraBottomSpacing = 0;
    options.stickyActionBarBuilder = [config](ViewRef &) { return ItemSelectionBridge::chooseBar(config.sheetId, config.onConfirm); };

    // The opening write, right after the page is built: whatever an earlier selection left is
    // replaced by the caller's filter and ids.
    const InitialWrite opening([config, logging, filter = m_initialFilter, ids = m_initialIds](foundation::ProviderContainer &c) {
        c.notifier(itemsFilterSelectionProvider).setState(filter);
        ItemSelectionBridge::select(c, config.sheetId, ids);
        logging->info(QStringLiteral("Opened item selection sheet (multiSelect: %1, initial: %2, filter: %3)")
                          .arg(config.multiSelect ? QStringLiteral("true") : QStringLiteral("false"))
                          .arg(ids.size())
                          .arg(filter.toString()));
    });
    auto sections = [config, logging, opening](ViewRef &ref) -> QList<QWidget *> {
        QWidget *search = searchField();
        opening.schedule(ref);
        // The list by window: the ids of all found items, the rows near the view.
        auto *window = new ItemsWindow;
        // This inner view is what rebuilds when the filter, the selection or the ids change. It
        // captures the window as a plain pointer, which holds because the window is made once out
        // here and becomes the view's child below.
        auto *list = new ConsumerView([config, logging, window](ViewRef &ref) -> QWidget * {
            const ItemsFilter filter = ref.watch(itemsFilterSelectionProvider);
            // Watching the selection rebuilds the list after a tap, so that entriesOf() gets the
            // new ids; showReading() keeps that cheap by leaving the rows already read.
            const SelectedIds selected = ItemSelectionBridge::watchSelection(ref, config.sheetId);
            const Ids ids = watchIds(ref, config, filter);
            readWholeList(ids);
            window->setReader(watchRows(ref, config));
            // Loading means neither a value nor an error has come. After an error the list is
            // therefore empty but not loading.
            const bool loading = !ids.hasValue() && !ids.hasError();
            // An error outranks a value: a reading that has both lists nothing, just as
            // showReading() takes its serial as 0.
            const QStringList listedIds = ids.hasError() || !ids.hasValue() ? QStringList() : ids.valueOrNull()->ids;
            // Also true without a value, which is why the header below tests `loading` as well
            // before it lets everything be added. A first page of 50 ids with more to come gives
            // false: the 50 rows are listed, but the header shows no count and the add button is
            // disabled.
            const bool complete = ids.hasError() || !ids.hasValue() || ids.valueOrNull()->complete;
            showReading(window, ids, listedIds);
            foundation::ProviderContainer *c = &ref.container();
            // Captures the ids listed at this build, so it adds exactly what the header counts.
            // They replace the selection instead of joining it: with 3 chosen and 12 listed the
            // result is the 12, and a chosen item outside the list is dropped.
            auto addAll = [c, config, logging, listedIds] {
                ItemSelectionBridge::select(*c, config.sheetId, listedIds);
                logging->info(QStringLiteral("Added all %1 items from current filter to selection").arg(listedIds.size()));
            };
            auto onTap = [c, config, logging](const CBottomSheetSelectItem &entry) {
                // Must be read before the toggle, which changes the answer. It asks the container
                // for the current selection and not the copy taken when the list was built.
                const bool wasSelected = ItemSelectionBridge::readSelection(*c, config.sheetId).contains(entry.id);
                ItemSelectionBridge::toggle(*c, config.sheetId, entry.id, config.multiSelect);
                logging->info(QStringLiteral("Toggled item %1 (wasSelected: %2, multiSelect: %3)")
                                  .arg(entry.id, wasSelected ? QStringLiteral("true") : QStringLiteral("false"),
                                       config.multiSelect ? QStringLiteral("true") : QStringLiteral("false")));
            };
            // The count and the indexes passed to entryAt must refer to the same list, so
            // showReading() has to hand the ids to the window before this point.
            auto *select = new CSliverBottomSheetSelect({.count = int(listedIds.size()),
                                                         .entryAt = entriesOf(window, selected, ref.view()),
                                                         .onTap = onTap,
                                                         .header = listHeader(filter, complete ? std::optional<int>(int(listedIds.size())) : std::nullopt,
                                                                              complete && !loading && !listedIds.isEmpty(), addAll),
                                                         .searchInput = nullptr,
                                                         .bottomPadding = bottomSpace,
                                                         .isLoading = loading,
                                                         .emptyText = localised(&Translations::itemEmptyState)});
            select->setObjectName(QStringLiteral("itemsList"));
            refreshOnArrival(window, select);
            rebuildOnThemeChange(ref, select);
            return select;
        });
        // The window has to exist before the view whose builder captures it, so it gets its parent
        // afterwards; from here on it is deleted together with the view.
        window->setParent(list);
        return {search, list};
    };

    auto topBar = [config, header, logging, onFilterApplied, scheme, close](ViewRef &ref) -> QWidget * {
        QWidget *view = ref.view();
        // Both counts are watched, so the bar is rebuilt when a filter is applied or an item is
        // toggled, and the handlers below capture the fresh values.
        const int activeFilters = ref.watch(activeFilterSelectionCountProvider);
        const int chosen = ItemSelectionBridge::watchSelection(ref, config.sheetId).size();
        const auto openFilter = [view, activeFilters, logging, config, onFilterApplied, scheme, close] {
            logging->info(QStringLiteral("Opening item filter selection sheet (selected: %1)").arg(activeFilters));
            // Without a surrounding paged sheet there is nothing to push the filter page on, and
            // the tap does nothing more.
            PagedModalSheet *sheet = PagedModalSheet::of(view);
            if (!sheet)
                return;
            foundation::ProviderContainer &container = ProviderScope::of(view);
            // The confirm comes later, when the sheet may already be gone, so it is held by
            // QPointer. The container is captured by reference and has to outlive the filter page.
            const QPointer<PagedModalSheet> owner = sheet;
            // The selection keeps its own filter: an applied filter replaces it and the filter page goes.
            const auto onConfirm = [&container, logging, onFilterApplied, owner](const ItemsFilter &filter) {
                // The provider is set before the caller is told, so a callback that reads the
                // provider finds the new filter there.
                container.notifier(itemsFilterSelectionProvider).setState(filter);
                if (onFilterApplied)
                    onFilterApplied(filter);
                logging->info(QStringLiteral("Applied item filter selection: ") + filter.toString());
                // Popping comes last and is skipped if the sheet has been deleted meanwhile, for
                // example by the callback just called.
                if (owner)
                    owner->popPage();
            };
            // The builder captures this handler's locals by reference, so it relies on push()
            // calling it before the handler returns.
            SheetFrame::push(view, [&](const SheetOpening &opening) {
                // The draft starts from the selection's filter as it is now, including changes
                // made in the active filters row, and not from the filter this page was opened
                // with.
                return ItemsFilterSelectionSheetPage(*scheme, true, close, container.read(itemsFilterSelectionProvider), onConfirm, config.filterContext)
                    .build(opening.container);
            });
        };
        QList<QWidget *> controls;
        // With an organisation set the filter page can't be opened from here, but the search field
        // and the active filters row still change the same filter.
        if (!config.organizationId) {
            // Three active filters give a chip reading "3", none gives the plain funnel button;
            // both open the filter page. The cast is needed because the two branches of the
            // conditional have different pointer types.
            QWidget *filterControl = activeFilters > 0 ? static_cast<QWidget *>(new CChip(CChipType::big, QString::number(activeFilters),
                                                                                          screen_icons::funnel, std::nullopt, openFilter))
                                                       : new CIconButton(screen_icons::funnel, openFilter, CIconButtonSize::medium);
            filterControl->setObjectName(QStringLiteral("filterControl"));
            controls.append(filterControl);
        }
        // With nothing chosen there is no chip, and so no way from this bar to the page of chosen
        // items.
        if (chosen > 0) {
            auto *count = new CChip(CChipType::big, QString::number(chosen), {}, std::nullopt, [view, config] {
                // The pushed page gets the same config and thus the same sheetId, so what is
                // unchosen there is unchosen in this list too.
                SheetFrame::push(view, [&config](const SheetOpening &opening) {
                    return ItemsSelectionSelectedSheetPage(config, true, config.onClose).build(opening.container);
                });
            });
            count->setObjectName(QStringLiteral("selectedCount"));
            controls.append(count);
        }
        return header.build(config.title.value_or(localised(&Translations::chooseItems)), controls,
                                    ItemSelectionBridge::filterContextSubtitle(config.filterContext));
    };
    return SliverModalSheetPage(std::nullopt, sections, topBar, options);
}

// Finds the chosen items by going through the unfiltered ids, so an item chosen under one filter
// is still listed after the filter has changed.
PagedSheetPage ItemsSelectionSelectedSheetPage::build(foundation::ProviderContainer &) const
{
    const ItemSelectionConfig config = this->config();
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.extraBottomSpacing = 0;
    // Uses the same sheetId and confirm as the first page, so the choice can be confirmed from
    // here without going back.
    options.stickyActionBarBuilder = [config](ViewRef &) { return ItemSelectionBridge::chooseBar(config.sheetId, config.onConfirm); };

    auto sections = [config](ViewRef &) -> QList<QWidget *> {
        auto *window = new ItemsWindow;
        auto *list = new ConsumerView([config, window](ViewRef &ref) -> QWidget * {
            ref.watch(itemsFilterSelectionProvider);
            const SelectedIds selected = ItemSelectionBridge::watchSelection(ref, config.sheetId);
            // Every item of the register, newest created first; the chosen ones in that order.
            const Ids ids = watchIds(ref, config, std::nullopt);
            readWholeList(ids);
            window->setReader(watchRows(ref, config));
            // The first page read ahead of the register's whole list is not enough to find the
            // chosen ones in it: the list waits for the whole one.
            const bool read = ids.hasValue() && !ids.hasError() && ids.valueOrNull()->complete;
            const QStringList all = read ? ids.valueOrNull()->ids : QStringList();
            // Walking the register's ids and testing each against the selection gives the
            // register's order, not the order of choosing: ids a, b, c, d with d and then b chosen
            // give b, d. A chosen id that the register doesn't contain is left out.
            QStringList chosen;
            for (const QString &id : all)
                if (selected.contains(id))
                    chosen.append(id);
            // A new reading of the register, or another selection, is a new list.
            const quint64 serial = read ? ids.valueOrNull()->serial : 0;
            // Unlike showReading() this compares the ids too, because unchoosing a row shortens
            // the list while the serial stays the same: with serial 7, going from b, d to d must
            // still reach the window. The serial catches the other case, equal ids from a new
            // reading.
            if (window->ids() != chosen || window->property("serial").toULongLong() != serial) {
                window->setIds(chosen);
                window->setProperty("serial", serial);
            }
            foundation::ProviderContainer *c = &ref.container();
            auto *select = new CSliverBottomSheetSelect({.count = int(chosen.size()),
                                                         .entryAt = entriesOf(window, selected, ref.view()),
                                                         .onTap = [c, config](const CBottomSheetSelectItem &entry) {
                                                             // The tap changes just the selection; the list loses
                                                             // the row because the view watches that selection
                                                             // and is built again.
                                                             ItemSelectionBridge::remove(*c, config.sheetId, entry.id);
                                                         },
                                                         .header = nullptr,
                                                         .searchInput = nullptr,
                                                         .bottomPadding = bottomSpace,
                                                         .isLoading = !read && !ids.hasError(),
                                                         .emptyText = std::nullopt});
            select->setObjectName(QStringLiteral("selectedList"));
            refreshOnArrival(window, select);
            rebuildOnThemeChange(ref, select);
            return select;
        });
        // Ties the window's life to the view that uses it, as on the first page.
        window->setParent(list);
        return {list};
    };
    auto topBar = [config, header = header()](ViewRef &ref) -> QWidget * {
        foundation::ProviderContainer *c = &ref.container();
        // Empties the selection without popping the page, so the user stays on an empty list and
        // leaves it by the header or the action bar.
        auto *unselect = new CTextButton(localised(&Translations::clearAll), [c, config] { ItemSelectionBridge::clear(*c, config.sheetId); });
        unselect->setObjectName(QStringLiteral("unselectAll"));
        return header.build(localised(&Translations::selected), {unselect}, nullptr);
    };
    return SliverModalSheetPage(std::nullopt, sections, topBar, options);
}

} // namespace tovrik
