#include "history_screen_fixture.h"

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/history/paged_history_list.h"
#include "tovrik/presentation/components/history/simple_change_list.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/openers/sheet_item_sheet_openers.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/changelog_filter_pages.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_input_tile.h"
#include "tovrik/presentation/pages/create_items/create_items_full_sheet_page.h"
#include "tovrik/presentation/providers/date_range_sheet_state.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"

#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include "tovrik/presentation/components/create_items/id_marking_section.h"
#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik_ui/components/info/c_info_banner.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

using namespace tovrik;
using namespace historytest;
using foundation::DateTime;

namespace {

class HistoryFiltersTest : public HistoryScreensTest {
protected:
    void openHistory(OrganizationHistoryOpening opening = {})
    {
        useHistory(oneOfEachCategory());
        auto *anchor = mount(new QWidget, 1280, 800);
        OrganizationHistorySheetAction(anchor, opening).show();
        advance(600);
    }
    void openFilterPage(const char *button)
    {
        auto *filter = host().window()->findChild<tovrik_ui::CFilterDropdownButton *>(QString::fromLatin1(button));
        ASSERT_NE(filter, nullptr);
        filter->tap();
        advance(600);
    }
    DateRangeSheetState &dateState()
    {
        return container().notifier(dateRangeSheetStateProvider(QString::fromLatin1(ChangelogDateSelectionSheetPage::stateKey)));
    }
    QString tileText(const char *name)
    {
        auto *tile = onTop<DateInputTile>(QString::fromLatin1(name));
        return tile ? tile->accessibleName() : QString();
    }
};

// Opened with a period, the date page shows it; what is changed there and then left behind
// changes nothing; a reversed range is saved in order; a preset row applies at once.
TEST_F(HistoryFiltersTest, TheDatePageStartsFromTheFilterAndOnlySaveOrAPresetChangesIt)
{
    const DateTime from = DateTime::fromLocalParts(2026, 3, 1), to = DateTime::fromLocalParts(2026, 3, 10);
    openHistory({.afterDate = from, .beforeDate = to});
    EXPECT_EQ(buttonText("dateFilter"), "Custom");

    openFilterPage("dateFilter");
    ASSERT_EQ(topPageId(), ChangelogDateSelectionSheetPage::pageId);
    ASSERT_NE(onTop<tovrik_ui::CIconTile>("custom"), nullptr);
    EXPECT_TRUE(onTop<tovrik_ui::CIconTile>("custom")->isSelected());
    EXPECT_EQ(tileText("fromDate"), "From date, Mar 1, 2026");
    EXPECT_EQ(tileText("toDate"), "To date, Mar 10, 2026");
    shoot("organization-history-date-custom");

    // Dates picked, then the page left with its back button: the filter stays as it was.
    dateState().setAfterDate(DateTime::fromLocalParts(2025, 1, 1));
    settle();
    EXPECT_EQ(tileText("fromDate"), "From date, Jan 1, 2025");
    tapOn(onTop("sheetBack"));
    EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    EXPECT_EQ(filterState().customAfterDate, from);
    EXPECT_EQ(filterState().customBeforeDate, to);

    // Pushed again, the page shows the filter's dates, not the abandoned ones.
    openFilterPage("dateFilter");
    EXPECT_EQ(tileText("fromDate"), "From date, Mar 1, 2026");

    // A from date after the to date is stored swapped.
    dateState().setAfterDate(DateTime::fromLocalParts(2026, 3, 20));
    dateState().setBeforeDate(DateTime::fromLocalParts(2026, 3, 5));
    settle();
    onTop<tovrik_ui::CButton>("saveRange")->tap();
    advance(600);
    EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    EXPECT_EQ(filterState().datePreset, ChangelogDateFilterPreset::custom);
    EXPECT_EQ(filterState().customAfterDate, DateTime::fromLocalParts(2026, 3, 5));
    EXPECT_EQ(filterState().customBeforeDate, DateTime::fromLocalParts(2026, 3, 20));
    EXPECT_EQ(queries.last().afterDate, DateTime::fromLocalParts(2026, 3, 5));

    // A preset row applies at once and drops the custom dates.
    openFilterPage("dateFilter");
    onTop<tovrik_ui::CIconTile>("today")->tap();
    advance(600);
    EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    EXPECT_EQ(filterState().datePreset, ChangelogDateFilterPreset::today);
    EXPECT_EQ(filterState().customAfterDate, std::nullopt);
    EXPECT_EQ(buttonText("dateFilter"), "Today");
    EXPECT_EQ(queries.last().afterDate, DateTime::fromLocalParts(2026, 3, 14));
    EXPECT_EQ(queries.last().beforeDate, std::nullopt);
}

TEST_F(HistoryFiltersTest, AllOnTheTypePageAndNoItemsConfirmedClearTheirFilters)
{
    openHistory({.modificationType = ChangelogModificationType::delete_, .itemId = QStringLiteral("a")});
    EXPECT_EQ(buttonText("typeFilter"), "Deleted");
    EXPECT_EQ(buttonText("itemsFilter"), "1 selected item");

    openFilterPage("typeFilter");
    ASSERT_EQ(topPageId(), ChangelogTypeSelectionSheetPage::pageId);
    shoot("organization-history-type-page");
    tapOn(onTop("all"));
    EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    EXPECT_EQ(filterState().modificationType, std::nullopt);
    EXPECT_EQ(buttonText("typeFilter"), "All");
    EXPECT_EQ(queries.last().modificationType, std::nullopt);

    openFilterPage("itemsFilter");
    ASSERT_EQ(topPageId(), "items_selection_sheet_page");
    // The preselected item is taken off on the page of chosen items.
    auto *chosen = onTop<tovrik_ui::TappableWidget>("selectedCount");
    ASSERT_NE(chosen, nullptr);
    chosen->tap();
    advance(600);
    tapOn(onTop("unselectAll"));
    tapOn(onTop("sheetBack"));
    EXPECT_EQ(onTop("selectedCount"), nullptr);
    auto *confirm = onTop<SheetConfirmButton>("sheetConfirm");
    ASSERT_NE(confirm, nullptr);
    confirm->button()->tap();
    advance(600);
    EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    EXPECT_EQ(filterState().selectedItemIds, std::nullopt);
    EXPECT_EQ(buttonText("itemsFilter"), "All items");
    EXPECT_EQ(queries.last().itemIds, std::nullopt);
}

// "View printed items" offers the printed items (and no others) to choose from, titled by the
// printing: one chosen item opens its edit page, several the group actions, and closing either
// comes back to the history.
TEST_F(HistoryScreensTest, ThePrintedItemsOfAPrintingEntryOpenForEditing)
{
    for (const char *name : {"Drill", "Saw", "Hammer"})
        reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                "VALUES (lower(?1), ?1, 1, 'independent', upper(?1), '', '2026-03-01T08:00:00.000Z', '2026-03-01T08:00:00.000Z')",
                {QString::fromLatin1(name)});
    auto printing = historyEntry("p", {{"totalLabels", hcv(std::nullopt, "2")}, {"printedItems", hcv(std::nullopt, R"({"drill":1,"saw":1})")}},
                                 ChangelogModificationType::printing);
    useHistory({printing});
    auto *anchor = mount(new QWidget, 1280, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    const auto rows = [this] {
        QList<tovrik_ui::CIconTile *> tiles;
        if (auto *list = topSheet()->currentPageView()->findChild<tovrik_ui::CSliverBottomSheetSelect *>())
            if (tovrik_ui::LazyColumn *column = list->list())
                for (int i : column->builtIndexes())
                    if (auto *tile = qobject_cast<tovrik_ui::CIconTile *>(column->rowAt(i)))
                        tiles << tile;
        return tiles;
    };
    const auto rowTitles = [&] {
        QStringList titles;
        for (tovrik_ui::CIconTile *tile : rows())
            titles << tile->title() + (tile->isSelected() ? "*" : "");
        titles.sort(); // the list's own order (newest first, ties by id) is not what this checks
        return titles;
    };
    struct Case {
        QStringList chosen;
        const char *opened;
    };
    for (const Case &c : {Case{{"Drill"}, "items_edit_sheet_page_id"}, Case{{"Drill", "Saw"}, "group_actions_sheet"}}) {
        SCOPED_TRACE(c.opened);
        auto *view = host().window()->findChild<tovrik_ui::TappableWidget *>("viewPrintedItems");
        ASSERT_NE(view, nullptr);
        view->tap();
        advance(600);
        ASSERT_EQ(topPageId(), "items_selection_sheet_page");
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return rowTitles().size() == 2; }, 5000));
        EXPECT_EQ(rowTitles(), (QStringList{"Drill", "Saw"}));
        if (c.chosen.size() == 1)
            shoot("history-view-printed-items");
        // Rows are rebuilt as the selection changes: each tap looks its row up afresh.
        for (const QString &title : c.chosen)
            for (tovrik_ui::CIconTile *tile : rows())
                if (tile->title() == title) {
                    tapOn(tile, 100);
                    break;
                }
        EXPECT_EQ(rowTitles(), c.chosen.size() == 1 ? (QStringList{"Drill*", "Saw"}) : (QStringList{"Drill*", "Saw*"}));
        QWidget *choose = topSheet()->findChild<QWidget *>("choose");
        ASSERT_NE(choose, nullptr);
        tapOn(choose->findChild<tovrik_ui::CButton *>());
        EXPECT_EQ(topPageId(), c.opened);
        tapOn(onTop("sheetClose"));
        EXPECT_EQ(topPageId(), OrganizationHistorySheetPage::pageId);
    }
    EXPECT_EQ(logged("Pushing select and edit items sheet: View printed items"), 2);
}

// A failing history reads as the failure's own text in each of its lists, and as "Unknown error"
// for a failure of no known kind.
TEST_F(HistoryScreensTest, FailingHistoriesShowTheFailuresOwnText)
{
    useHistory({});
    auto *anchor = mount(new QWidget, 420, 800);
    auto *recent = new SimpleChangeList({}, 250);
    (new QVBoxLayout(anchor))->addWidget(recent);
    const auto shownText = [](QWidget *in, const char *name) {
        auto *text = in ? in->findChild<tovrik_ui::TextSpanView *>(QString::fromLatin1(name)) : nullptr;
        return text ? text->plainText() : QStringLiteral("<none>");
    };
    // The list is shown (and listening) before its stream fails: a failure comes to listeners only.
    advance(100);
    ASSERT_EQ(shownText(recent, "emptyList"), "-");
    const struct {
        std::exception_ptr failure;
        QString text;
    } cases[] = {
        {std::make_exception_ptr(std::runtime_error("database disk image is malformed")), "Unknown error"},
        {tovrik_ui::FailurePresenter::wrap(RepositoryErrorPtr(std::make_shared<OrganizationNotFoundError>())),
         "Organization Not Found: Requested organization doesn't exist in database"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        organisationEntries.addError(c.failure);
        advance(100);
        EXPECT_EQ(shownText(recent, "listError"), c.text);

        OrganizationHistorySheetAction(anchor).show();
        advance(600);
        organisationEntries.addError(c.failure);
        advance(100);
        EXPECT_EQ(shownText(topSheet()->currentPageView(), "historyError"), c.text);
        topSheet()->dismiss();
        advance(600);

        SheetItemSheetOpeners().showItemHistory(anchor, QStringLiteral("a"));
        advance(600);
        itemEntries.addError(c.failure);
        advance(100);
        EXPECT_EQ(shownText(topSheet()->currentPageView(), "historyError"), c.text);
        topSheet()->dismiss();
        advance(600);
    }
}

TEST_F(HistoryScreensTest, AnEmptyOrganisationHistorySaysSo)
{
    useHistory({});
    auto *anchor = mount(new QWidget, 420, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    auto *empty = onTop<tovrik_ui::TextSpanView>("noChanges");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->plainText(), "No changes found");
    EXPECT_EQ(onTop("showingLatest"), nullptr);
}

// Only the cards of the first page fade up as the list opens; cards further down, and first
// cards built again after scrolling away, show at once.
TEST_F(HistoryScreensTest, OnlyTheFirstPageOfCardsFadesUp)
{
    QList<ChangelogWithRelatedData> many;
    for (int i = 0; i < 60; ++i)
        many.append(historyEntry(QString::number(i), {{"count", hcv("1", QString::number(i))}}));
    useHistory(many);
    auto *anchor = mount(new QWidget, 1280, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(400);
    auto *list = host().window()->findChild<tovrik_ui::LazyColumn *>("historyCards");
    ASSERT_NE(list, nullptr);
    auto *first = qobject_cast<tovrik_ui::CEntryWrapper *>(list->rowAt(0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->entry(), nullptr);
    EXPECT_TRUE(first->entry()->hasStarted());
    advance(1000);
    EXPECT_TRUE(first->entry()->isAtRest());

    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = list->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    advance(400);
    // Near its end the list read its next page and was built again.
    list = host().window()->findChild<tovrik_ui::LazyColumn *>("historyCards");
    ASSERT_NE(list, nullptr);
    const QList<int> far = list->builtIndexes();
    ASSERT_FALSE(far.isEmpty());
    EXPECT_GE(far.first(), PagedHistoryList::animatedCards);
    for (const int index : far)
        EXPECT_EQ(qobject_cast<tovrik_ui::CEntryWrapper *>(list->rowAt(index)), nullptr) << index;

    area->verticalScrollBar()->setValue(0);
    advance(400);
    ASSERT_TRUE(list->builtIndexes().contains(0));
    EXPECT_EQ(qobject_cast<tovrik_ui::CEntryWrapper *>(list->rowAt(0)), nullptr);
}

// The relative times read the app's clock: the fake one here, moved a minute at a time.
TEST_F(HistoryScreensTest, RelativeTimesFollowTheAppClock)
{
    auto entry = historyEntry("e", {{"count", hcv("1", "2")}});
    entry.changelog.createdAt = clock->now().addSeconds(-2 * 60);
    entry.itemId = "a", entry.itemName = "Apple", entry.itemFound = true, entry.userName = "Ann";
    useHistory({entry});
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(new SimpleChangeList({}, 250));
    layout->addWidget(ChangelogCard::forEntry(entry));
    mount(column, 420);
    const auto shown = [&](const char *name) {
        auto *text = column->findChild<tovrik_ui::TextSpanView *>(QString::fromLatin1(name));
        return text ? text->plainText() : QString();
    };
    EXPECT_EQ(shown("when"), "2 minutes ago");
    EXPECT_TRUE(shown("cardDate").endsWith("(2 minutes ago)")) << shown("cardDate").toStdString();
    advance(SimpleChangeList::refreshMs);
    EXPECT_EQ(shown("when"), "3 minutes ago");
}

class HistoryRestoreTest : public HistoryScreensTest {
protected:
    ChangelogDeletionCard *showDeletions(const QList<ChangelogWithRelatedData> &entries)
    {
        useHistory({});
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        for (const auto &entry : entries)
            layout->addWidget(ChangelogCard::forEntry(entry));
        layout->addStretch(1);
        mount(column, 1280, 900);
        const auto cards = column->findChildren<ChangelogDeletionCard *>();
        return cards.isEmpty() ? nullptr : cards.first();
    }
    void restore(int card)
    {
        const auto cards = host().window()->findChildren<ChangelogDeletionCard *>();
        ASSERT_LT(card, cards.size());
        auto *button = cards.at(card)->findChild<tovrik_ui::CButton *>("restore");
        ASSERT_NE(button, nullptr);
        button->tap();
        advance(800);
    }
    ItemCreationState form() { return container().read(itemCreationStateProvider); }
    void speak(AppLocale::Value language)
    {
        testsupport::await(AppLocale(language).build());
        LocalSettings changed = reg.settings.current();
        changed.locale = AppLocale(language).languageCode();
        testsupport::await(reg.settings.service->updateSettings(changed));
        setTexts(testsupport::appTexts(language));
        advance(400);
    }
};

ChangelogWithRelatedData deletedItem(const QString &name, const QString &instances, const QString &count, QList<Label> tags)
{
    auto entry = historyEntry("d-" + name, {{"name", hcv(name, std::nullopt)}, {"count", hcv(count, std::nullopt)},
                                            {"instancesType", hcv(instances, std::nullopt)}, {"labelIds", hcv("[red, gone]", std::nullopt)}},
                              ChangelogModificationType::delete_);
    entry.oldTags = std::move(tags);
    return entry;
}

// "Restore" opens the create form filled from the deleted item; the second restore wins; a
// deletion without a name restores nothing.
TEST_F(HistoryRestoreTest, ADeletedItemFillsTheCreateFormAndTheLastRestoreWins)
{
    // Red is in the register, "gone" is not: the form takes only tags that exist.
    reg.sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
            "VALUES ('red', 'tag', 0, '#ff000000', 'Red', NULL, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    auto nameless = deletedItem("x", "independent", "1", {});
    nameless.changelog.data.insert("name", hcv("", std::nullopt));
    showDeletions({deletedItem("Saw", "shared", "4", {historyLabel("red", LabelType::tag, "Red")}),
                   deletedItem("Drill", "independent", "1", {}), nameless});

    shoot("deletion-cards");
    restore(2);
    EXPECT_EQ(host().window()->findChildren<tovrik_ui::PagedModalSheet *>().size(), 0);

    restore(0);
    EXPECT_EQ(topPageId(), CreateItemsFullSheetPage::pageId);
    EXPECT_EQ(form().itemDraft.name, "Saw");
    EXPECT_EQ(form().tagIds, QStringList{"red"});  // only tags that still exist
    EXPECT_EQ(form().itemCreationType, ItemCreationType::multiple);
    EXPECT_EQ(form().itemInstancesType, ItemInstancesType::shared);
    EXPECT_EQ(form().count, 4);

    topSheet()->dismiss();
    advance(800);
    restore(1);
    EXPECT_EQ(topPageId(), CreateItemsFullSheetPage::pageId);
    EXPECT_EQ(form().itemDraft.name, "Drill");
    EXPECT_TRUE(form().tagIds.isEmpty());
    EXPECT_EQ(form().itemCreationType, ItemCreationType::one);
    EXPECT_EQ(form().count, 1);
}

ChangelogWithRelatedData deletedItemWithCode(const QString &name, const QString &instances, const QString &count, const QString &code)
{
    auto entry = deletedItem(name, instances, count, {});
    entry.changelog.id = "d-" + code;
    entry.changelog.data.insert("itemId", hcv(code, std::nullopt));
    return entry;
}

// A restored item gets its own code back, in the form's code field, so that the label printed for
// it finds it again; a shared item the one code its pieces carry. A code another item carries now
// is left to a generated one, and the form says so; creating stores the code the form shows.
TEST_F(HistoryRestoreTest, ARestoredItemKeepsItsCodeUnlessAnotherItemCarriesIt)
{
    reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
            "VALUES ('other', 'Other drill', 1, 'independent', 'drill-1-Xy', '', '2026-03-01T08:00:00.000Z', '2026-03-01T08:00:00.000Z')");
    showDeletions({deletedItemWithCode("Projector", "independent", "1", "projector-1-A1"), deletedItemWithCode("Saw", "shared", "4", "saw-1-Q2"),
                   deletedItemWithCode("Drill", "independent", "1", "drill-1-Xy")});
    const struct {
        int card;
        QStringList entered;
        QString note;
        const char *screenshot;
    } cases[] = {
        {0, {"projector-1-A1"}, {}, "restore-keeps-code"},
        {1, {"saw-1-Q2"}, {}, nullptr},
        {2, {}, "The code drill-1-Xy belongs to another item now, so the restored item gets a new code.", "restore-code-taken"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        restore(c.card);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return topPageId() == CreateItemsFullSheetPage::pageId; }, 10000));
        advance(800);
        EXPECT_EQ(form().itemIds, c.entered);
        auto *section = topSheet()->currentPageView()->findChild<IdMarkingSection *>();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->singleInput()->field()->text(), c.entered.value(0));
        auto *note = section->findChild<tovrik_ui::CInfoBanner *>("takenRestoredCodeNote");
        EXPECT_EQ(note != nullptr && note->isVisible(), !c.note.isEmpty());
        EXPECT_EQ(container().read(itemCreationUIStateProvider).takenRestoredCodeNote.value_or(QString()), c.note);
        if (c.screenshot) {
            shoot(QString::fromLatin1(c.screenshot));
            // In Czech: the stored language (which the form's own texts follow) and the window's.
            speak(AppLocale::cs);
            shoot(QString::fromLatin1(c.screenshot) + QStringLiteral("-czech"));
            speak(AppLocale::en);
        }
        topSheet()->dismiss();
        advance(800);
    }

    // Created from the form, the restored item carries its old code.
    restore(0);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return topPageId() == CreateItemsFullSheetPage::pageId; }, 10000));
    advance(800);
    auto *create = topSheet()->currentPageView()->findChild<tovrik_ui::CButton *>("createItemsButton");
    ASSERT_NE(create, nullptr);
    create->tap();
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] {
            advance(100);
            return !testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM items WHERE name = 'Projector' AND itemId = 'projector-1-A1'")))
                        .isEmpty();
        },
        10000));
}

// On a narrow window the form is a screen: the history sheet goes so that it shows.
TEST_F(HistoryRestoreTest, OnANarrowWindowTheHistoryMakesWayForTheCreateScreen)
{
    auto router = std::make_shared<AppRouter>(nullptr, nullptr, [](const AppRoute &route, bool) {
        auto *page = new QWidget;
        page->setObjectName(route.name());
        return page;
    }, reg.settings.logger);
    useHistory({deletedItem("Saw", "independent", "1", {})}, {}, {routerProvider.overrideWithValue(router)});
    auto *anchor = mount(new QWidget, 420, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    // The router's stand-in pages do not watch the form as the create screen does.
    const auto form = container().listen(itemCreationStateProvider, [](const ItemCreationState &) {});
    auto *card = topSheet()->currentPageView()->findChild<ChangelogDeletionCard *>();
    ASSERT_NE(card, nullptr);
    card->findChild<tovrik_ui::CButton *>("restore")->tap();
    advance(800);
    EXPECT_EQ(router->stackNames().last(), "CreateItemsRoute");
    EXPECT_EQ(topSheet(), nullptr);
    EXPECT_EQ(container().read(itemCreationStateProvider).itemDraft.name, "Saw");
}

// A deleted tag restores into the label form of its own tree and is created there as a tag.
TEST_F(HistoryRestoreTest, ADeletedTagRestoresIntoTheTagTree)
{
    auto tag = historyEntry("t", {{"name", hcv("Fragile", std::nullopt)}, {"type", hcv("tag", std::nullopt)},
                                  {"iconBackgroundColor", hcv("#ffcd4266", std::nullopt)}},
                            ChangelogModificationType::delete_, ChangelogElementType::label);
    showDeletions({tag});
    restore(0);
    ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
    const LabelDraft draft = container().read(labelDraftProvider);
    EXPECT_EQ(draft.name, "Fragile");
    EXPECT_EQ(draft.type, LabelType::tag);
    EXPECT_EQ(draft.id, std::nullopt);

    auto *actions = onTop<QWidget>("labelActions");
    ASSERT_NE(actions, nullptr);
    tovrik_ui::CButton *create = nullptr;
    for (auto *button : actions->findChildren<tovrik_ui::CButton *>())
        if (button->isEnabled())
            create = button;
    ASSERT_NE(create, nullptr);
    create->tap();
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            return !testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM labels WHERE name = 'Fragile' AND type = 'tag'"))).isEmpty();
        },
        10000));
}

TEST_F(HistoryScreensTest, TheItemHistoryFiltersItsEntriesByField)
{
    auto entries = oneOfEachCategory();
    entries.removeAt(3);  // the label entry: an item's history holds item entries only
    useHistory({}, entries);
    auto *anchor = mount(new QWidget, 420, 800);
    SheetItemSheetOpeners().showItemHistory(anchor, QStringLiteral("a"));
    advance(600);
    ASSERT_EQ(topPageId(), ItemChanelogSheetPage::pageId);
    // The entries of the list (its cards are built near the view only).
    const auto cards = [&] {
        auto *list = onTop<tovrik_ui::LazyColumn>("historyCards");
        return list ? list->count() : 0;
    };
    EXPECT_EQ(cards(), 4);
    EXPECT_NE(topSheet()->currentPageView()->findChild<tovrik_ui::CEntryWrapper *>(), nullptr);  // the first list fades up
    shoot("item-history");
    // In both schemes a card's surface stands out from the page beside it.
    advance(600);
    for (const auto *scheme : {&tovrik_ui::lightColorScheme(), &tovrik_ui::darkColorScheme()}) {
        host().theme().setScheme(*scheme);
        settle();
        QWidget *pageView = topSheet()->currentPageView();
        auto *card = pageView->findChild<ChangelogCard *>();
        ASSERT_NE(card, nullptr);
        const QImage shown = pageView->grab().toImage();
        const QPoint inside = card->mapTo(pageView, QPoint(card->width() - 6, card->height() / 2));
        const QPoint beside = card->mapTo(pageView, QPoint(-6, card->height() / 2));
        EXPECT_NE(shown.pixelColor(inside), shown.pixelColor(beside)) << (scheme->isDark() ? "dark" : "light");
    }
    host().theme().setScheme(tovrik_ui::lightColorScheme());
    settle();

    // A choice builds the page again, the choices with it: each tap finds them anew.
    const auto choose = [&](ChangelogFilterType filter) {
        auto *choices = onTop<tovrik_ui::CMultiToggleButton>("changelogFilter");
        ASSERT_NE(choices, nullptr);
        choices->tapOption(int(filter));
    };
    choose(ChangelogFilterType::deletion);
    advance(400);
    EXPECT_EQ(cards(), 1);
    EXPECT_EQ(topSheet()->currentPageView()->findChildren<ChangelogDeletionCard *>().size(), 1);
    EXPECT_EQ(topSheet()->currentPageView()->findChild<tovrik_ui::CEntryWrapper *>(), nullptr);
    choose(ChangelogFilterType::verification);
    advance(400);
    EXPECT_EQ(cards(), 0);
    EXPECT_NE(onTop("noChanges"), nullptr);
}

tovrik_ui::LazyColumn *pagedHistoryCards(QWidget *window) { return window->findChild<tovrik_ui::LazyColumn *>("historyCards"); }

QScrollBar *pagedHistoryScrollBar(QWidget *list)
{
    for (QWidget *w = list ? list->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            return area->verticalScrollBar();
    }
    return nullptr;
}

// Every text a built row shows, joined.
QString pagedHistoryRowText(QWidget *row)
{
    QStringList texts;
    for (auto *text : row ? row->findChildren<tovrik_ui::TextSpanView *>() : QList<tovrik_ui::TextSpanView *>{})
        texts.append(text->plainText());
    return texts.join(u'|');
}

// Where the pages read start: "newest" or the id of the entry each reads after. Every read is the
// first page's limit or a stretch down to a page's end, never a longer limit.
template <typename Query>
QStringList pageStarts(const QList<Query> &reads, int page)
{
    QStringList starts;
    for (const Query &read : reads) {
        EXPECT_TRUE(read.limit == page || (!read.limit && read.stretch.through)) << read.toString().toStdString();
        const QString start = read.stretch.after ? read.stretch.after->id : QStringLiteral("newest");
        if (!starts.contains(start))
            starts.append(start);
    }
    return starts;
}

// The whole list is counted once its first page is there: the count's longer read does not compete
// with the page's.
TEST_F(HistoryScreensTest, TheOrganisationHistoryIsCountedOnceItsFirstPageIsThere)
{
    holdPages = true;
    useHistory(oneOfEachCategory());
    auto *anchor = mount(new QWidget, 1280, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    EXPECT_NE(onTop("historyLoading"), nullptr);
    EXPECT_EQ(counts, 0);
    heldPages.add(oneOfEachCategory());
    advance(600);
    EXPECT_GT(counts, 0);
    auto *line = onTop<tovrik_ui::TextSpanView>("showingLatest");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->plainText(), QString("Showing latest %1 changes:").arg(oneOfEachCategory().size()));
}

// Two and a half pages: the newest page first, the next (after the last entry shown) as the end of the list comes near, and
// the last (shorter than its limit) asks no more; a new entry while scrolled down joins the top
// of the pages read so far; a filter change starts again from the first page.
TEST_F(HistoryScreensTest, TheOrganisationHistoryReadsItsPagesAsItIsScrolled)
{
    const int page = OrganizationHistoryWindow::pageSize;
    QList<ChangelogWithRelatedData> entries;
    for (int i = 0; i < page * 5 / 2; ++i)
        entries.append(historyEntry(QString("e%1").arg(i), {{"count", hcv(QString("value-%1").arg(i), "2")}}));
    useHistory(entries);
    auto *anchor = mount(new QWidget, 1280, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    ASSERT_NE(pagedHistoryCards(host().window()), nullptr);
    EXPECT_EQ(pagedHistoryCards(host().window())->count(), page);
    EXPECT_EQ(queries.last().limit, page);
    // The line counts the whole list, not the page read.
    EXPECT_EQ(host().window()->findChild<tovrik_ui::TextSpanView *>("showingLatest")->plainText(),
              QString("Showing latest %1 changes:").arg(entries.size()));

    QList<int> shown;
    for (int round = 0; round < 5; ++round) {
        auto *list = pagedHistoryCards(host().window());
        ASSERT_NE(list, nullptr);
        shown.append(list->count());
        QScrollBar *bar = pagedHistoryScrollBar(list);
        ASSERT_NE(bar, nullptr);
        bar->setValue(bar->maximum());
        advance(400);
    }
    EXPECT_EQ(shown.first(), page);
    EXPECT_EQ(pagedHistoryCards(host().window())->count(), entries.size());
    EXPECT_EQ(pageStarts(queries, page), (QStringList{"newest", "e49", "e99"}));

    // Scrolled to the end, a new entry arrives: it heads the list, which keeps its pages.
    auto newer = entries;
    newer.prepend(historyEntry("newest", {{"count", hcv("the-newest", "2")}}));
    const qsizetype asked = queries.size();
    organisationEntries.add(newer);
    advance(400);
    auto *list = pagedHistoryCards(host().window());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), newer.size());
    EXPECT_EQ(queries.size(), asked);  // the same read, no restart
    pagedHistoryScrollBar(list)->setValue(0);
    advance(400);
    EXPECT_TRUE(pagedHistoryRowText(list->rowAt(0)).contains("the-newest")) << pagedHistoryRowText(list->rowAt(0)).toStdString();
    EXPECT_TRUE(pagedHistoryRowText(list->rowAt(1)).contains("value-0")) << pagedHistoryRowText(list->rowAt(1)).toStdString();

    // A filter change reads the first page again.
    container().notifier(organizationHistoryFilterProvider).setModificationType(ChangelogModificationType::update);
    advance(600);
    EXPECT_EQ(queries.last().modificationType, ChangelogModificationType::update);
    EXPECT_EQ(queries.last().limit, page);
    ASSERT_NE(pagedHistoryCards(host().window()), nullptr);
    EXPECT_EQ(pagedHistoryCards(host().window())->count(), page);
}

// The item history reads as the organisation history does: the newest page first, the next only
// when the end of the list comes near (not while the view is short of its last cards), the last
// (shorter than its limit) asks no more; a new entry heads the pages read so far; another choice
// starts again from its first page.
TEST_F(HistoryScreensTest, TheItemHistoryReadsItsPagesAsItIsScrolled)
{
    const int page = ItemHistoryWindow::pageSize;
    QList<ChangelogWithRelatedData> entries;
    for (int i = 0; i < page * 5 / 2; ++i)
        entries.append(historyEntry(QString("e%1").arg(i), {{"count", hcv(QString("value-%1").arg(i), "2")}}));
    useHistory({}, entries);
    auto *anchor = mount(new QWidget, 420, 800);
    SheetItemSheetOpeners().showItemHistory(anchor, QStringLiteral("a"));
    advance(600);
    ASSERT_EQ(topPageId(), ItemChanelogSheetPage::pageId);
    auto *list = pagedHistoryCards(host().window());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), page);
    ASSERT_FALSE(itemQueries.isEmpty());
    EXPECT_EQ(itemQueries.last(), (ItemChangelogQuery{.itemId = "a", .filter = ChangelogFilterType::all, .limit = page}));
    EXPECT_LE(list->builtIndexes().size(), 20);  // virtualised

    // Halfway down the first page, short of its last cards: nothing more is read.
    const qsizetype firstReads = itemQueries.size();
    QScrollBar *bar = pagedHistoryScrollBar(list);
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum() / 2);
    advance(400);
    ASSERT_FALSE(list->builtIndexes().isEmpty());
    ASSERT_LT(list->builtIndexes().last(), page - PagedHistoryList::pageAheadCards);
    EXPECT_EQ(itemQueries.size(), firstReads);
    EXPECT_EQ(pagedHistoryCards(host().window()), list);  // not built again

    for (int round = 0; round < 5; ++round) {
        list = pagedHistoryCards(host().window());
        ASSERT_NE(list, nullptr);
        bar = pagedHistoryScrollBar(list);
        bar->setValue(bar->maximum());
        advance(400);
    }
    list = pagedHistoryCards(host().window());
    EXPECT_EQ(list->count(), entries.size());
    EXPECT_EQ(pageStarts(itemQueries, page), (QStringList{"newest", "e49", "e99"}));
    // Scrolled to the end, the view stays there while the further pages come in.
    EXPECT_GT(pagedHistoryScrollBar(list)->value(), 0);

    // A new entry heads the list, which keeps its pages.
    auto newer = entries;
    newer.prepend(historyEntry("newest", {{"count", hcv("the-newest", "2")}}));
    const qsizetype reads = itemQueries.size();
    itemEntries.add(newer);
    advance(400);
    list = pagedHistoryCards(host().window());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), newer.size());
    EXPECT_EQ(itemQueries.size(), reads);
    pagedHistoryScrollBar(list)->setValue(0);
    advance(400);
    EXPECT_TRUE(pagedHistoryRowText(list->rowAt(0)).contains("the-newest")) << pagedHistoryRowText(list->rowAt(0)).toStdString();
    EXPECT_TRUE(pagedHistoryRowText(list->rowAt(1)).contains("value-0"));

    // Another choice reads its first page.
    auto *choices = onTop<tovrik_ui::CMultiToggleButton>("changelogFilter");
    ASSERT_NE(choices, nullptr);
    choices->tapOption(int(ChangelogFilterType::count));
    advance(400);
    EXPECT_EQ(itemQueries.last(), (ItemChangelogQuery{.itemId = "a", .filter = ChangelogFilterType::count, .limit = page}));
    ASSERT_NE(pagedHistoryCards(host().window()), nullptr);
    EXPECT_EQ(pagedHistoryCards(host().window())->count(), page);
}

class ItemHistoryOverRegisterTest : public HistoryScreensTest {
protected:
    void SetUp() override
    {
        itemHistoryFromRegister = true;
        useHistory({});
    }
    ChangelogRepository &changelogs() { return *container().read(changelogRepositoryProvider); }
    void write(const QList<Changelog> &entries) { ASSERT_TRUE(testsupport::await(changelogs().createChangelogEntries(entries).run()).isRight()); }
    static Changelog itemEntry(const QString &id, ChangeData data, const DateTime &at,
                               ChangelogModificationType type = ChangelogModificationType::update)
    {
        Changelog entry;
        entry.id = id, entry.data = std::move(data), entry.elementId = "a", entry.modificationType = type;
        entry.createdAt = entry.updatedAt = at;
        return entry;
    }
    static Changelog countChange(int i, const DateTime &at)
    {
        return itemEntry(QString("e%1").arg(i, 3, 10, QLatin1Char('0')), {{"count", hcv(QString("value-%1").arg(i), "2")}}, at);
    }
    tovrik_ui::LazyColumn *cards() { return pagedHistoryCards(host().window()); }
    // Waits for the database's answer to reach the list.
    bool shownUntil(const std::function<bool(tovrik_ui::LazyColumn *)> &done)
    {
        return testsupport::processEventsUntil([&] {
            settle();
            return cards() && done(cards());
        }, 10000);
    }
};

// Over the real change table: writes and syncs that add, change or remove an entry reach the open
// list; a deletion arriving shows its card with "Restore", which fills the create form.
TEST_F(ItemHistoryOverRegisterTest, WritesAndSyncsOfEntriesReachTheOpenList)
{
    const int page = ItemHistoryWindow::pageSize;
    const DateTime start = clock->now().addSeconds(-3600);
    QList<Changelog> stored;
    for (int i = 0; i < 120; ++i)
        stored.append(countChange(i, start.addSeconds(i)));
    write(stored);
    auto *anchor = mount(new QWidget, 1280, 800);
    SheetItemSheetOpeners().showItemHistory(anchor, QStringLiteral("a"));
    advance(600);  // the sheet slides in
    ASSERT_TRUE(shownUntil([](tovrik_ui::LazyColumn *list) { return list->count() > 0; }));
    EXPECT_EQ(cards()->count(), page);
    EXPECT_TRUE(pagedHistoryRowText(cards()->rowAt(0)).contains("value-119"));

    // A write: the item is deleted.
    write({itemEntry("deleted", {{"name", hcv("Saw", std::nullopt)}, {"count", hcv("1", std::nullopt)}}, clock->now(),
                     ChangelogModificationType::delete_)});
    ASSERT_TRUE(shownUntil([](tovrik_ui::LazyColumn *list) { return qobject_cast<ChangelogDeletionCard *>(list->rowAt(0)) ||
                                                                    (list->rowAt(0) && list->rowAt(0)->findChild<ChangelogDeletionCard *>()); }));
    EXPECT_EQ(cards()->count(), page);  // the newest page, one entry on
    EXPECT_TRUE(pagedHistoryRowText(cards()->rowAt(1)).contains("value-119"));
    shoot("item-history-paged");

    // A sync changes a shown entry.
    Changelog changed = stored.last();
    changed.data = {{"count", hcv("changed-by-sync", "3")}};
    ASSERT_TRUE(testsupport::await(changelogs().updateChangelogEntry(changed).run()).isRight());
    ASSERT_TRUE(shownUntil([](tovrik_ui::LazyColumn *list) { return pagedHistoryRowText(list->rowAt(1)).contains("changed-by-sync"); }));

    // "Restore" on the deletion card fills the create form.
    auto *restore = cards()->rowAt(0)->findChild<tovrik_ui::CButton *>("restore");
    ASSERT_NE(restore, nullptr);
    restore->tap();
    advance(800);
    EXPECT_EQ(topPageId(), CreateItemsFullSheetPage::pageId);
    EXPECT_EQ(container().read(itemCreationStateProvider).itemDraft.name, "Saw");
    topSheet()->dismiss();
    advance(800);

    // A sync removes the deletion entry.
    reg.sql(QStringLiteral("DELETE FROM changelog WHERE id = 'deleted'"));
    ASSERT_TRUE(shownUntil([](tovrik_ui::LazyColumn *list) { return pagedHistoryRowText(list->rowAt(0)).contains("changed-by-sync"); }));
    EXPECT_EQ(host().window()->findChildren<ChangelogDeletionCard *>().size(), 0);
    EXPECT_EQ(cards()->count(), page);
}

} // namespace
