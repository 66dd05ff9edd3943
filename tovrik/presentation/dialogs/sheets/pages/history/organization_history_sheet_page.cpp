/*
 * Shows an organisation's changes as a grid of four filter buttons above a paged list of cards.
 * The filter lives in a provider: each button pushes a selection page onto the same sheet, and
 * that page's callback stores the pick and pops the page. The watch on the filter then rebuilds
 * the content, and a new query decides both the pages read and the total count. An organisation id
 * may be given; when it differs from the current one, the item and user selections and the cards
 * are told so.
 */
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/history/paged_history_list.h"
#include "tovrik/presentation/dialogs/sheets/models/item_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/changelog_filter_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/extensions/failure_text.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/clock.h"

#include <QGridLayout>
#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using History = QList<ChangelogWithRelatedData>;

// What the buttons need to open a page. It is copied into their tap handlers, which run after the
// build has ended. The view may be gone by then and reads as null; the container and the scheme
// are plain pointers and must outlive the sheet.
struct HistoryPageContext {
    QPointer<QWidget> view;
    foundation::ProviderContainer *container;
    const CustomColorScheme *scheme;
    // The organisation whose history this is when it is not the current one: its items and users
    // are the ones to choose from.
    std::optional<QString> otherOrganizationId;
};

// The lambda only borrows its arguments, and callers pass the page as a temporary, so it is good
// only during this call. What `build` returns must therefore hold copies of all it needs.
void pushOntoHistorySheet(const HistoryPageContext &c, const SheetPageI &page)
{
    SheetFrame::push(c.view, [&c, &page](const SheetOpening &) { return page.build(*c.container); });
}

// Makes the function that returns to the history from a selection page. It pops a single page, so
// the selection page must be on top when it runs. It does nothing once the view is gone or is in
// no sheet.
std::function<void()> backOnePage(const QPointer<QWidget> &view)
{
    return [view] {
        if (view)
            if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                sheet->popPage();
    };
}

OrganizationHistoryFilter &historyFilter(foundation::ProviderContainer *container) { return container->notifier(organizationHistoryFilterProvider); }

// Made anew in every build. The handlers keep the filter values of that build, so a selection page
// opens on the choice its button shows.
QWidget *filterBar(const HistoryPageContext &c, const OrganizationHistoryFilterState &state)
{
    const auto back = backOnePage(c.view);
    foundation::ProviderContainer *container = c.container;
    // No list and an empty list both count as zero, which gives the "all" label and an inactive
    // button. With two chosen ids the count is 2, the label names that number and the button is
    // active.
    const auto itemCount = state.selectedItemIds ? state.selectedItemIds->size() : 0;
    const auto userCount = state.selectedUserIds ? state.selectedUserIds->size() : 0;

    auto *items = new CFilterDropdownButton(
        CIcons::package,
        itemCount == 0 ? localised(&Translations::allItems) : localised([itemCount](const Translations &t) { return t.selectedItemsCount(double(itemCount)); }),
        [c, back, container, ids = state.selectedItemIds.value_or(QStringList{})] {
            ItemSelectionConfig config;
            config.sheetId = QStringLiteral("item_selection_sheet");
            config.colorScheme = c.scheme;
            config.multiSelect = true;
            // Closing the selection also goes back one page, so it returns to the history and does
            // not close the whole sheet.
            config.onClose = back;
            // Empty for the current organisation; otherwise the items on offer come from the
            // organisation whose history is shown.
            config.organizationId = c.otherOrganizationId;
            config.onConfirm = [container, back](const QStringList &chosen) {
                // An empty choice is stored as no filter at all. Kept as an empty list it could be
                // taken for a filter that lets nothing through.
                historyFilter(container).setItemIds(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen));
                back();
            };
            pushOntoHistorySheet(c, ItemsSelectionSheetPage(config, true, back, ItemsFilter{}, ids));
        },
        itemCount > 0);
    items->setObjectName(QStringLiteral("itemsFilter"));

    auto *users = new CFilterDropdownButton(
        screen_icons::user,
        userCount == 0 ? localised(&Translations::allUsers) : localised([userCount](const Translations &t) { return t.selectedUsersCount(double(userCount)); }),
        [c, back, container, ids = state.selectedUserIds.value_or(QStringList{})] {
            // Works as the item selection does, except that the chosen ids arrive as a set of
            // their own type and are turned into a string list before they are stored.
            pushOntoHistorySheet(c, UserSelectionSheetPage(
                                        *c.scheme, back, ids,
                                        [container, back](const SelectedIds &chosen) {
                                            historyFilter(container).setUserIds(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen.values()));
                                            back();
                                        },
                                        {}, c.otherOrganizationId));
        },
        userCount > 0);
    users->setObjectName(QStringLiteral("usersFilter"));

    auto *type = new CFilterDropdownButton(
        screen_icons::funnel, state.modificationType ? changelogModificationTypeName(*state.modificationType) : localised(&Translations::changelogFilterAll),
        [c, back, container, current = state.modificationType] {
            // The optional type is stored as it comes, since an empty one already means all kinds.
            pushOntoHistorySheet(c, ChangelogTypeSelectionSheetPage(*c.scheme, true, back, [container, back](std::optional<ChangelogModificationType> chosen) {
                historyFilter(container).setModificationType(chosen);
                back();
            }, current));
        },
        state.modificationType.has_value());
    type->setObjectName(QStringLiteral("typeFilter"));

    auto *date = new CFilterDropdownButton(
        screen_icons::calendar, changelogDatePresetName(state.datePreset),
        [c, back, container, state] {
            // The stored custom dates go in with any preset, so that the page can show them when
            // the user turns to the custom range.
            pushOntoHistorySheet(c, ChangelogDateSelectionSheetPage(
                                        *c.scheme, back,
                                        [container, back](ChangelogDateFilterPreset preset, ChangelogDateSelectionSheetPage::Date after,
                                                          ChangelogDateSelectionSheetPage::Date before) {
                                            // Dates count only for `custom`. Any other preset
                                            // arrives with empty dates and is stored by name, and
                                            // its period is worked out when the query is made.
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

    // The layout gives all four buttons to `bar` as children, so whoever takes the bar owns them
    // too.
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

// The block shown in place of cards: the failure text comes without an icon, the empty list with
// one.
QWidget *centredMessage(const UiText &text, const QString &name, std::optional<IconData> icon = std::nullopt)
{
    QWidget *glyph = nullptr;
    if (icon) {
        IconTextRowStyle style;
        style.iconSize = 32;
        style.iconColor = [](const CustomColorScheme &s) { return s.textTertiary; };
        style.text = [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); };  // the row measures its (empty) text
        style.gap = 0;
        // A text row with an empty text serves as a bare icon; the zero gap keeps the missing text
        // from pushing the icon off centre.
        glyph = new IconTextRow(*icon, QString(), style);
    }
    auto *label = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); }, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setObjectName(name);
    return Column{aligned(glyph, Qt::AlignHCenter), label}.spacing(Spacing::small).margins(Spacing::large, 32, Spacing::large, 32).widget();
}

// The name of the organisation the history was opened for, once known: under the title, where a
// long name is not cut as it would be in the title's one line.
std::optional<UiText> organizationName(ViewRef &ref, const std::optional<QString> &organizationId)
{
    // Without a given id there is nothing to look up, and the header does not depend on the list
    // of organisations.
    if (!organizationId)
        return std::nullopt;
    // While the list is loading or has failed it counts as empty and no name is shown. The watch
    // builds the header again once the list is there.
    const auto organizations = ref.watch(watchOrganizationsCallProvider);
    for (const Organization &organization : organizations.valueOrNull().value_or(QList<Organization>()))
        if (organization.id == *organizationId)
            return UiText(organization.name);
    // Also reached when the id is not in the list, in which case the title stands alone.
    return std::nullopt;
}

} // namespace

// The builders copy the id and the scheme's address instead of keeping `this`, so the page object
// may be a temporary while the scheme must live on.
PagedSheetPage OrganizationHistorySheetPage::build(foundation::ProviderContainer &) const
{
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.extraBottomSpacing = 64;
    // Depends on the id being given, not on the name being known, so the bar keeps its height when
    // the name arrives later.
    if (m_organizationId)
        options.navBarHeight = organizationNavBarHeight;
    return SliverModalSheetPage(
        std::nullopt,  // the sheet's own: the scheme's sheetBackground, following a theme switch
        [scheme = &colorScheme(), list = PagedHistoryList(), organizationId = m_organizationId](ViewRef &ref) {
            // Set only for a foreign organisation: with "a" given and "b" current it is "a"; with
            // "a" for both, or none given, it is empty. The current id is watched because a switch
            // can change the answer.
            const std::optional<QString> other =
                organizationId && *organizationId != ref.watch(currentOrganizationIdProvider) ? organizationId : std::nullopt;
            const HistoryPageContext c{ref.view(), &ref.container(), scheme, other};
            const OrganizationHistoryFilterState state = ref.watch(organizationHistoryFilterProvider);
            // Read and not watched: the clock is needed for its value now and is no reason to
            // rebuild.
            const auto clock = ref.read(clockProvider);
            // Presets such as the last three months move with the present, so the lower bound is
            // worked out against the clock. The query has no limit because it describes the whole
            // list: the pages are derived from it and the count uses it as it stands. It takes the
            // id as given, even when that is the current organisation.
            const OrganizationChangelogQuery filters{.afterDate = state.effectiveAfterDate(*clock),
                                                     .beforeDate = state.effectiveBeforeDate(),
                                                     .itemIds = state.selectedItemIds,
                                                     .limit = std::nullopt,
                                                     .modificationType = state.modificationType,
                                                     .userIds = state.selectedUserIds,
                                                     .organizationId = organizationId};
            // Takes the same query as the read below and comes before `shown` and `cards`, so that
            // an earlier list is kept only where it belongs to this query.
            list.beginBuild(ref.view(), filters);
            // The newest pages read so far, in SQL with the filters.
            const PagedHistoryList::Pages pages = PagedHistoryList::read(
                ref.watch(organizationHistoryWindowProvider).pagesOf(filters), OrganizationHistoryWindow::pageSize,
                [&ref](const OrganizationChangelogQuery &page) { return ref.watch(watchOrganizationChangelogCallProvider(page)); });
            const foundation::AsyncValue<History> &history = pages.history;
            // While a longer list is read, the shorter one stays.
            const std::optional<History> shown = list.shown(history);
            // The whole list is counted on the database's thread, asked once a page is there so
            // that the count's longer read does not compete with the page's; the page does not
            // wait for it.
            const foundation::AsyncValue<int> total =
                shown ? ref.watch(watchOrganizationChangelogCountProvider(filters)) : foundation::AsyncValue<int>::loading();
            // The filter bar is a section of its own and is there in every state, so a filter that
            // leads to an error or to no entries can still be changed.
            QList<QWidget *> sections{filterBar(c, state)};
            QList<QWidget *> result;
            // Loading alone is not enough for the spinner: while an earlier list can be shown,
            // that list stays.
            if (history.isLoading() && !shown) {
                auto *spinner = new ProgressSpinner(24);
                spinner->setObjectName(QStringLiteral("historyLoading"));
                result.append(spinner);
            } else {
                // A failure after a list keeps that list.
                if (history.hasError())
                    result.append(centredMessage(failureText(history.failure()), QStringLiteral("historyError")));
                // Not an alternative to the error above: after a failed read the message and the
                // kept list stand one above the other.
                if (shown) {
                    const History &entries = *shown;
                    if (entries.isEmpty() && !history.hasError()) {
                        // Said only when the read went well. After a failure an empty list does
                        // not prove that there are no changes, so the error stands alone.
                        result.append(centredMessage(localised(&Translations::changelogNoChanges), QStringLiteral("noChanges"), screen_icons::noteBlank));
                    } else if (!entries.isEmpty()) {
                        // The whole list's length, counted in SQL; the pages read so far until it is known.
                        const qsizetype count = total.hasValue() ? qsizetype(total.requireValue()) : entries.size();
                        // With 40 entries read out of 320 the line says 40 until the count arrives
                        // and 320 from then on. The number is copied into the text's function,
                        // which can run after this build.
                        auto *line = TextSpanView::plain(localised([count](const Translations &t) { return t.showingLatestChanges(double(count)) + u':'; }),
                                                         [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); });
                        line->setObjectName(QStringLiteral("showingLatest"));
                        result.append(line);
                        foundation::ProviderContainer *container = c.container;
                        result.append(list.cards(
                            entries, pages.mayHaveMore,
                            [container, filters](const ChangelogKey &last) {
                                // The window is extended for the query these cards were built
                                // from, so a late request does not lengthen the list of another
                                // filter.
                                container->notifier(organizationHistoryWindowProvider).showMore(filters, last);
                            },
                            other));
                    }
                }
            }
            // The spinner, the messages or the cards form one group under the bar, with the side
            // margins the bar also has.
            sections.append(new SegmentGroup(result, QMargins(16, 8, 16, 0)));
            return sections;
        },
        [header = header(), organizationId = m_organizationId](ViewRef &ref) {
            // The name is looked up in the header's own builder, so its arrival concerns the
            // header and not the list.
            return header.build(localised(&Translations::organizationHistory), {}, organizationName(ref, organizationId));
        },
        options);
}

} // namespace tovrik
