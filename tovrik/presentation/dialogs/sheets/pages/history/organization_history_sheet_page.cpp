#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/history/changelog_card.h"
#include "tovrik/presentation/dialogs/sheets/models/item_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/changelog_filter_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/clock.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using History = QList<ChangelogWithRelatedData>;

struct HistoryPageContext {
    QPointer<QWidget> view;
    foundation::ProviderContainer *container;
    const CustomColorScheme *scheme;
};

void pushOntoHistorySheet(const HistoryPageContext &c, const SheetPageI &page)
{
    if (c.view)
        if (PagedModalSheet *sheet = PagedModalSheet::of(c.view))
            sheet->pushPage(page.build(*c.container));
}

std::function<void()> backOnePage(const QPointer<QWidget> &view)
{
    return [view] {
        if (view)
            if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                sheet->popPage();
    };
}

OrganizationHistoryFilter &historyFilter(foundation::ProviderContainer *container) { return container->notifier(organizationHistoryFilterProvider); }

QWidget *filterBar(const HistoryPageContext &c, const OrganizationHistoryFilterState &state)
{
    const auto back = backOnePage(c.view);
    foundation::ProviderContainer *container = c.container;
    const auto itemCount = state.selectedItemIds ? state.selectedItemIds->size() : 0;
    const auto userCount = state.selectedUserIds ? state.selectedUserIds->size() : 0;

    auto *items = new CFilterDropdownButton(
        IconData{0xE390},
        itemCount == 0 ? localised(&Translations::allItems) : localised([itemCount](const Translations &t) { return t.selectedItemsCount(double(itemCount)); }),
        [c, back, container, ids = state.selectedItemIds.value_or(QStringList{})] {
            ItemSelectionConfig config;
            config.sheetId = QStringLiteral("item_selection_sheet");
            config.colorScheme = c.scheme;
            config.multiSelect = true;
            config.onClose = back;
            config.onConfirm = [container, back](const QStringList &chosen) {
                historyFilter(container).setItemIds(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen));
                back();
            };
            pushOntoHistorySheet(c, ItemsSelectionSheetPage(config, true, back, ItemsFilter{}, ids));
        },
        itemCount > 0);
    items->setObjectName(QStringLiteral("itemsFilter"));

    auto *users = new CFilterDropdownButton(
        IconData{0xE4C2},
        userCount == 0 ? localised(&Translations::allUsers) : localised([userCount](const Translations &t) { return t.selectedUsersCount(double(userCount)); }),
        [c, back, container, ids = state.selectedUserIds.value_or(QStringList{})] {
            pushOntoHistorySheet(c, UserSelectionSheetPage(*c.scheme, back, ids, [container, back](const SelectedIds &chosen) {
                historyFilter(container).setUserIds(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen.values()));
                back();
            }));
        },
        userCount > 0);
    users->setObjectName(QStringLiteral("usersFilter"));

    auto *type = new CFilterDropdownButton(
        IconData{0xE266}, state.modificationType ? changelogModificationTypeName(*state.modificationType) : localised(&Translations::changelogFilterAll),
        [c, back, container, current = state.modificationType] {
            pushOntoHistorySheet(c, ChangelogTypeSelectionSheetPage(*c.scheme, true, back, [container, back](std::optional<ChangelogModificationType> chosen) {
                historyFilter(container).setModificationType(chosen);
                back();
            }, current));
        },
        state.modificationType.has_value());
    type->setObjectName(QStringLiteral("typeFilter"));

    auto *date = new CFilterDropdownButton(
        IconData{0xE108}, changelogDatePresetName(state.datePreset),
        [c, back, container, state] {
            pushOntoHistorySheet(c, ChangelogDateSelectionSheetPage(
                                        *c.scheme, back,
                                        [container, back](ChangelogDateFilterPreset preset, ChangelogDateSelectionSheetPage::Date after,
                                                          ChangelogDateSelectionSheetPage::Date before) {
                                            if (preset == ChangelogDateFilterPreset::custom)
                                                historyFilter(container).setCustomDateRange(after, before);
                                            else
                                                historyFilter(container).setDatePreset(preset);
                                            back();
                                        },
                                        state.datePreset, state.customAfterDate, state.customBeforeDate));
        },
        state.datePreset != ChangelogDateFilterPreset::none);
    date->setObjectName(QStringLiteral("dateFilter"));

    auto *bar = new QWidget;
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(16, 8, 16, 8);
    grid->setSpacing(8);
    grid->addWidget(items, 0, 0);
    grid->addWidget(users, 0, 1);
    grid->addWidget(type, 1, 0);
    grid->addWidget(date, 1, 1);
    return bar;
}

QWidget *centredMessage(const UiText &text, const QString &name, std::optional<char32_t> icon = std::nullopt)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 32, 16, 32);
    column->setSpacing(8);
    if (icon) {
        IconTextRowStyle style;
        style.iconSize = 32;
        style.iconColor = [](const CustomColorScheme &s) { return s.textTertiary; };
        style.text = [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); };  // the row measures its (empty) text
        style.gap = 0;
        column->addWidget(new IconTextRow(IconData{*icon}, QString(), style), 0, Qt::AlignHCenter);
    }
    auto *label = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); }, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setObjectName(name);
    column->addWidget(label);
    return box;
}

// What the list of one set of filters keeps across its rebuilds (a change arriving, a further
// page read): which cards of the first page have played their entry, the list shown last (shown
// on while a longer one is read), the longest list a further page was asked for, and the heights
// the cards took, so that a list built again places its rows where they stood.
struct HistoryListMemory {
    std::optional<OrganizationChangelogQuery> filters;
    QSet<int> played;
    std::optional<History> shown;
    int askedAt = 0;
    QHash<QString, std::pair<int, int>> heights;  // entry id: width, height
    std::optional<int> scrollTo;                  // the position to put back after a rebuild
};

// Keeps the height of a built card in the list's memory.
class HistoryCardHeightMemo : public QObject {
public:
    HistoryCardHeightMemo(QWidget *row, QString entryId, std::shared_ptr<HistoryListMemory> memory)
        : QObject(row), m_entryId(std::move(entryId)), m_memory(std::move(memory))
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QWidget *>(watched)->size();
            m_memory->heights.insert(m_entryId, {size.width(), size.height()});
        }
        return false;
    }

private:
    QString m_entryId;
    std::shared_ptr<HistoryListMemory> m_memory;
};

// The cards of a list: only those near the view exist. When the last cards come near the view
// of a list that filled its limit, the next page is asked for, once per length.
QWidget *historyCards(const History &entries, const HistoryPageContext &c, const OrganizationChangelogQuery &filters, int limit,
                      const std::shared_ptr<HistoryListMemory> &memory)
{
    const bool mayHaveMore = entries.size() >= limit;
    foundation::ProviderContainer *container = c.container;
    auto *list = new LazyColumn(
        int(entries.size()),
        [entries, memory, mayHaveMore, limit, filters, container](int index) -> QWidget * {
            if (mayHaveMore && index >= entries.size() - OrganizationHistorySheetPage::pageAheadCards && memory->askedAt < limit) {
                memory->askedAt = limit;
                // After the list has placed its rows: the answer builds the page again.
                QTimer::singleShot(0, [container, filters] { container->notifier(organizationHistoryWindowProvider).showMore(filters); });
            }
            QWidget *row = ChangelogCard::forEntry(entries.at(index));
            if (index < OrganizationHistorySheetPage::animatedCards && !memory->played.contains(index)) {
                memory->played.insert(index);
                row = CEntryWrapper::staggered(row, index);
            }
            new HistoryCardHeightMemo(row, entries.at(index).changelog.id, memory);
            return row;
        },
        [entries, memory](int index, int width) {
            const auto known = memory->heights.constFind(entries.at(index).changelog.id);
            return known != memory->heights.cend() && known->first == width ? known->second : OrganizationHistorySheetPage::estimatedCardHeight;
        },
        OrganizationHistorySheetPage::cardGap);
    list->setObjectName(QStringLiteral("historyCards"));
    return list;
}

// Puts the scrolling position back once the content is high enough for it (a few passes at most).
void restoreHistoryScroll(const QPointer<QScrollBar> &bar, int value, const std::weak_ptr<HistoryListMemory> &memory, int passes)
{
    QTimer::singleShot(0, bar, [bar, value, memory, passes] {
        if (!bar)
            return;
        if (bar->maximum() < value && passes > 0)
            return restoreHistoryScroll(bar, value, memory, passes - 1);
        bar->setValue(value);
        if (const auto kept = memory.lock(); kept && kept->scrollTo == value)
            kept->scrollTo.reset();
    });
}

// A list built again for the same filters (a change arriving, a further page read) stands where
// the old one stood: while the new content is laid out the scrolling view shrinks for a moment,
// so its position is put back once the content is high enough again.
void keepHistoryScrollPosition(QWidget *view, const std::shared_ptr<HistoryListMemory> &memory)
{
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = view ? view->parentWidget() : nullptr; w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    if (!area)
        return;
    const int value = memory->scrollTo.value_or(area->verticalScrollBar()->value());
    if (value == 0)
        return;
    memory->scrollTo = value;
    restoreHistoryScroll(area->verticalScrollBar(), value, memory, 8);
}

} // namespace

PagedSheetPage OrganizationHistorySheetPage::build(foundation::ProviderContainer &) const
{
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.extraBottomSpacing = 64;
    return SliverModalSheetPage(
        std::nullopt,  // the sheet's own: the scheme's sheetBackground, following a theme switch
        [scheme = &colorScheme(), memory = std::make_shared<HistoryListMemory>()](ViewRef &ref) {
            const HistoryPageContext c{ref.view(), &ref.container(), scheme};
            const OrganizationHistoryFilterState state = ref.watch(organizationHistoryFilterProvider);
            const auto clock = ref.read(clockProvider);
            const OrganizationChangelogQuery filters{.afterDate = state.effectiveAfterDate(*clock),
                                                     .beforeDate = state.effectiveBeforeDate(),
                                                     .itemIds = state.selectedItemIds,
                                                     .limit = std::nullopt,
                                                     .modificationType = state.modificationType,
                                                     .userIds = state.selectedUserIds};
            if (memory->filters != filters)
                *memory = HistoryListMemory{.filters = filters};  // new filters start at the top
            else
                keepHistoryScrollPosition(ref.view(), memory);
            // The newest pages read so far, in SQL with the filters.
            OrganizationChangelogQuery query = filters;
            query.limit = ref.watch(organizationHistoryWindowProvider).limitFor(filters);
            const foundation::AsyncValue<History> history = ref.watch(watchOrganizationChangelogCallProvider(query));
            const foundation::AsyncValue<int> total = ref.watch(watchOrganizationChangelogCountProvider(filters));
            // While a longer list is read, the shorter one stays.
            const std::optional<History> shown = history.hasValue() ? std::optional<History>(history.requireValue()) : memory->shown;
            if (history.hasValue())
                memory->shown = shown;
            QList<QWidget *> sections{filterBar(c, state)};
            QList<QWidget *> result;
            if (history.isLoading() && !shown) {
                auto *spinner = new ProgressSpinner(24);
                spinner->setObjectName(QStringLiteral("historyLoading"));
                result.append(spinner);
            } else {
                // Failures show the general message, never the failure's own text; a failure
                // after a list keeps that list.
                if (history.hasError())
                    result.append(centredMessage(localised(&Translations::errorLoadingData), QStringLiteral("historyError")));
                if (shown) {
                    const History &entries = *shown;
                    if (entries.isEmpty() && !history.hasError()) {
                        result.append(centredMessage(localised(&Translations::changelogNoChanges), QStringLiteral("noChanges"), 0xE34A));
                    } else if (!entries.isEmpty()) {
                        // The whole list's length, counted in SQL; the pages read so far until it is known.
                        const qsizetype count = total.hasValue() ? qsizetype(total.requireValue()) : entries.size();
                        auto *line = TextSpanView::plain(localised([count](const Translations &t) { return t.showingLatestChanges(double(count)) + u':'; }),
                                                         [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
                        line->setObjectName(QStringLiteral("showingLatest"));
                        result.append(line);
                        result.append(historyCards(entries, c, filters, *query.limit, memory));
                    }
                }
            }
            sections.append(new SegmentGroup(result, QMargins(16, 8, 16, 0)));
            return sections;
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::organizationHistory)); }, options);
}

} // namespace tovrik
