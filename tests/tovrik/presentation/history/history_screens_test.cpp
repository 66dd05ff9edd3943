/*
 * Checks the history feature from its plain functions up to mounted screens. The first tests need
 * no widgets: they cover the filter state and its notifier, the choice of entries by filter type,
 * the readable form of raw values and the routing of row taps. The later ones use
 * HistoryScreensTest, where useHistory installs the entries, a widget or sheet is mounted, and
 * time is advanced before the result is read from named child widgets. Texts are compared after
 * resolving them with the app's test texts, so a changed wording fails here too.
 */
#include "history_screen_fixture.h"

using namespace tovrik;
using namespace historytest;
using foundation::DateTime;

// Covers the state as a value, the bounds each preset yields, and then the notifier that edits the
// state step by step.
TEST(OrganizationHistoryFilterTest, PresetsCustomRangesAndBounds)
{
    OrganizationHistoryFilterState state;
    state.datePreset = ChangelogDateFilterPreset::custom;
    state.customAfterDate = DateTime::fromUtcParts(2026, 1, 1);
    state.customBeforeDate = DateTime::fromUtcParts(2026, 1, 5);
    // Equal lists in different list objects.
    OrganizationHistoryFilterState other = state;
    other.selectedItemIds = QStringList{QStringLiteral("a")};
    state.selectedItemIds = QStringList{QString("a")};
    EXPECT_EQ(state, other);
    // Equal states must also hash alike, or a hash lookup keyed by the state would miss.
    EXPECT_EQ(qHash(state), qHash(other));

    // 00:30 and 23:30 of one local day give the same midnight; presets count fixed seconds.
    const foundation::FakeClock early(DateTime::fromLocalParts(2026, 3, 15, 0, 30));
    // Two clocks at opposite ends of one day show that the time of day is dropped before a preset
    // is worked out.
    const foundation::FakeClock late(DateTime::fromLocalParts(2026, 3, 15, 23, 30));
    const DateTime midnight = DateTime::fromLocalParts(2026, 3, 15);
    EXPECT_EQ(changelogPresetAfterDate(ChangelogDateFilterPreset::today, std::nullopt, early), midnight);
    EXPECT_EQ(changelogPresetAfterDate(ChangelogDateFilterPreset::today, std::nullopt, late), midnight);
    // 604800 seconds are 7 × 86400, so "this week" reaches seven days back from today's midnight
    // and does not start on a fixed weekday. Where the clocks change within those days, the bound
    // falls an hour off midnight.
    EXPECT_EQ(changelogPresetAfterDate(ChangelogDateFilterPreset::thisWeek, std::nullopt, late), midnight.addSeconds(-604800));
    // The date passed in is ignored unless the preset is custom; without a preset there is no
    // lower bound.
    EXPECT_EQ(changelogPresetAfterDate(ChangelogDateFilterPreset::none, midnight, late), std::nullopt);
    // Custom dates come back as they were set, with no rounding to the local midnight that the
    // presets use.
    EXPECT_EQ(state.effectiveAfterDate(late), DateTime::fromUtcParts(2026, 1, 1));
    EXPECT_EQ(state.effectiveBeforeDate(), DateTime::fromUtcParts(2026, 1, 5));

    foundation::ProviderContainer container;
    OrganizationHistoryFilter &filter = container.notifier(organizationHistoryFilterProvider);
    // Reads afresh at each call, because a state fetched earlier is a snapshot that later setters
    // don't change.
    const auto read = [&] { return container.read(organizationHistoryFilterProvider); };
    // Sets a custom date first, so that the next call has something to clear.
    filter.setCustomDateRange(midnight, std::nullopt);
    filter.setDatePreset(ChangelogDateFilterPreset::thisWeek);  // clears both custom dates
    EXPECT_EQ(read().customAfterDate, std::nullopt);
    filter.setDatePreset(ChangelogDateFilterPreset::custom);  // a custom period without dates: no bound
    EXPECT_EQ(read().effectiveAfterDate(late), std::nullopt);
    EXPECT_EQ(changelogDatePresetName(read().datePreset).resolve(testsupport::appTexts()), "Custom");
    filter.setModificationType(ChangelogModificationType::create);
    filter.setItemIds(QStringList{"a"});
    // std::nullopt removes the item filter altogether.
    filter.setItemIds(std::nullopt);
    EXPECT_EQ(read().selectedItemIds, std::nullopt);
    // The custom preset and the creation type are still set here, so the comparison with a default
    // state shows that both are reset.
    filter.clearFilters();
    EXPECT_EQ(read(), OrganizationHistoryFilterState{});
}

// The filters look at the fields an entry holds: a creation entry holds "count", a rename "name".
TEST(ChangelogFilterTest, KeepsEntriesByTheirFields)
{
    // One entry may pass several filters: "created" holds name, count and location and turns up
    // under other, count, location and creation.
    const QList<ChangelogWithRelatedData> entries{
        historyEntry("created", {{"name", hcv(std::nullopt, "Drill")}, {"count", hcv(std::nullopt, "1")}, {"locationId", hcv(std::nullopt, "shed")}},
                     ChangelogModificationType::create),
        historyEntry("renamed", {{"name", hcv("Drill", "Big drill")}}),
        historyEntry("counted", {{"count", hcv("1", "2")}}),
        historyEntry("tagged", {{"tags", hcv("", "red")}}),
    };
    // Collects the ids in the order the filter returns them, so the comparisons check the order as
    // well as the choice.
    const auto ids = [&](ChangelogFilterType type) {
        QStringList kept;
        for (const auto &entry : filterChangelogs(entries, type))
            kept << entry.changelog.id;
        return kept;
    };
    EXPECT_EQ(ids(ChangelogFilterType::all), (QStringList{"created", "renamed", "counted", "tagged"}));
    EXPECT_EQ(ids(ChangelogFilterType::count), (QStringList{"created", "counted"}));
    // A name change falls under "other", while a tag change has its own filter and stays out of
    // this one.
    EXPECT_EQ(ids(ChangelogFilterType::other), (QStringList{"created", "renamed"}));
    EXPECT_EQ(ids(ChangelogFilterType::location), QStringList{"created"});
    EXPECT_EQ(ids(ChangelogFilterType::creation), QStringList{"created"});
    // None of the entries is a deletion, and the filter then gives an empty list.
    EXPECT_EQ(ids(ChangelogFilterType::deletion), QStringList{});
    EXPECT_EQ(ids(ChangelogFilterType::tags), QStringList{"tagged"});
}

// Values are stored as raw strings; the labels attached to an entry turn ids into names, and
// whatever can't be resolved or parsed must still show something useful.
TEST(ChangelogValuesTest, ShowsValuesReadably)
{
    auto entry = historyEntry("e", {});
    // Only the new side has a location, so an id is resolved by matching it against this label,
    // and another id has no name to show.
    entry.newLocation = historyLabel("shed", LabelType::location, "Shed");
    entry.newTags = QList<Label>{historyLabel("red", LabelType::tag, "Red"), historyLabel("blue", LabelType::tag, "Blue")};
    entry.oldParentLabel = std::nullopt;
    entry.newParentLabel = historyLabel("home", LabelType::location, "Home");
    struct Case {
        const char *field;
        std::optional<QString> raw;
        QString shown;
    };
    // A parent id without a label is shortened: the ten characters of "abcdefghij" become
    // "abcde...", while the eight of "abcdefgh" stay whole. Tags are split at commas and resolved
    // one by one, so "gone" keeps its id between two names. An empty tag list and a missing value
    // both give no text at all.
    const QList<Case> cases{
        {"locationId", QString("gone-location-id"), "gone-location-id"},
        {"locationId", QString("shed"), "Shed"},
        {"parentId", QString("abcdefghij"), "Deleted location (abcde...)"},
        {"parentId", QString("abcdefgh"), "Deleted location (abcdefgh)"},
        {"tags", QString("red,gone,blue"), "Red, gone, Blue"},
        {"tags", QString(""), "<none>"},
        {"instancesType", QString("shared"), "Pieces share the same identification number"},
        {"expirationDate", QString("soon"), "soon"},
        {"iconCode", QString("57344"), "57344"},
        {"count", std::nullopt, "<none>"},
    };
    for (const Case &c : cases) {
        // Several cases share a field, so the trace narrows a failure to the field and the
        // compared texts tell which case it was.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(resolvedText(changelog_values::displayValue(c.field, c.raw, entry)), c.shown);
    }
    // A field without a display name of its own is shown under its raw key.
    EXPECT_EQ(changelog_values::fieldName("iconBackgroundColor").resolve(testsupport::appTexts()), "iconBackgroundColor");
    EXPECT_EQ(changelog_values::fieldName("parentId").resolve(testsupport::appTexts()), "Parent");

    // The date sits in the old value, since a deletion has no new ones.
    const auto deletion = [](const char *expiration) {
        return historyEntry("d", {{"name", hcv("Drill", std::nullopt)}, {"expirationDate", hcv(QString::fromLatin1(expiration), std::nullopt)}},
                            ChangelogModificationType::delete_).changelog;
    };
    // Day and month are written without leading zeros, and the time is dropped.
    EXPECT_EQ(changelog_values::deletionExpiration(deletion("2025-03-05T00:00:00.000")), "5.3.2025");
    // An empty date counts as no expiration, whereas text that can't be parsed is passed through
    // unchanged.
    EXPECT_EQ(changelog_values::deletionExpiration(deletion("")), std::nullopt);
    EXPECT_EQ(changelog_values::deletionExpiration(deletion("later")), "later");

    // Entries arrive by sync: printed items that are not a JSON object count none.
    for (const char *bad : {"not json", "[1,2]", "\"x\""}) {
        const auto printing = historyEntry("p", {{"printedItems", hcv(std::nullopt, QString::fromLatin1(bad))}}, ChangelogModificationType::printing);
        EXPECT_TRUE(changelog_values::printedItemIds(printing.changelog).isEmpty()) << bad;
    }
    // With neither id nor name in the entry, the flag alone decides between the current and the
    // unknown user.
    EXPECT_EQ(changelog_values::author(entry.changelog, true).resolve(testsupport::appTexts()), "Current User");
    EXPECT_EQ(changelog_values::author(entry.changelog, false).resolve(testsupport::appTexts()), "Unknown User");
    // Local-only writes store an empty user id and no name.
    entry.changelog.userId = QString(""), entry.changelog.userName = QString("");
    EXPECT_EQ(changelog_values::author(entry.changelog, true).resolve(testsupport::appTexts()), "Current User");
    // Once there is an id it is shown in place of the empty name, even though the flag is still
    // true.
    entry.changelog.userId = QString("u1");
    EXPECT_EQ(changelog_values::author(entry.changelog, true).resolve(testsupport::appTexts()), "u1");
}

// Where a row of the recent changes goes; a rename of an item deleted since carries the old
// name but goes to the deleted item.
TEST(SimpleChangeListTest, RoutesRowsByWhatTheyAreAbout)
{
    QStringList calls;
    // The callbacks write into `calls` by reference, so one list records both the target and the
    // order of the taps.
    SimpleChangeListCallbacks callbacks{
        .onItemTap = [&](const QString &id) { calls << "item " + id; },
        .onDeletedItemTap = [&](const QString &id) { calls << "deletedItem " + id; },
        .onLabelTap = [&](const QString &id, LabelType type) { calls << "label " + id + " " + enumName(type); },
        .onDeletedLabelTap = [&](const QString &id) { calls << "deletedLabel " + id; },
        .onPrintingTap = [&](const ChangelogWithRelatedData &e) { calls << "printing " + e.changelog.id; },
    };
    auto live = historyEntry("e1", {{"count", hcv("1", "2")}});
    live.itemId = "a", live.itemName = "Apple", live.itemFound = true;
    auto renamedGone = historyEntry("e2", {{"name", hcv("Old", "New")}});
    renamedGone.itemId = "x", renamedGone.itemName = "Old", renamedGone.itemFound = false;
    // The kind of change outranks itemFound: a deletion leads to the deleted item even when the
    // item is marked as found.
    auto deleted = historyEntry("e3", {{"name", hcv("Apple", std::nullopt)}}, ChangelogModificationType::delete_);
    deleted.itemId = "a", deleted.itemName = "Apple", deleted.itemFound = true;
    // The label type travels with the id to onLabelTap, which is why elementLabelType has to be
    // filled in.
    auto label = historyEntry("e4", {{"name", hcv("R", "Red")}}, ChangelogModificationType::update, ChangelogElementType::label);
    label.labelId = "red", label.labelName = "Red", label.elementLabelType = LabelType::tag;
    // With an id but neither name nor type, the label is treated as deleted.
    auto labelGone = historyEntry("e5", {{"name", hcv("R", "Red")}}, ChangelogModificationType::update, ChangelogElementType::label);
    labelGone.labelId = "lost";
    auto printing = historyEntry("e6", {{"printedItems", hcv(std::nullopt, "{\"a\":1}")}, {"printMode", hcv(std::nullopt, "table")}},
                                 ChangelogModificationType::printing);
    // Printing isn't about a single item; the callback receives the whole entry instead of an id.
    printing.itemId = "";
    // Without a label id there is nowhere to go, so the handler comes back empty and is tested
    // below instead of being called.
    auto nothing = historyEntry("e7", {{"name", hcv("R", "Red")}}, ChangelogModificationType::update, ChangelogElementType::label);
    for (const auto &entry : {live, renamedGone, deleted, label, labelGone, printing})
        SimpleChangeList::tapHandler(entry, callbacks)();
    EXPECT_FALSE(SimpleChangeList::tapHandler(nothing, callbacks));
    EXPECT_EQ(calls, (QStringList{"item a", "deletedItem x", "deletedItem a", "label red tag", "deletedLabel lost", "printing e6"}));
    // The text joins the print mode with the number of keys in printedItems, here the one key "a".
    EXPECT_EQ(SimpleChangeTile::contextText(printing).resolve(testsupport::appTexts()), "Table export - 1 item");
}

// Puts one card per category in a plain column, without the sheet or its paging.
TEST_F(HistoryScreensTest, CardsShowEveryCategory)
{
    // No entries are needed, as the cards get theirs directly, but the call still installs the
    // providers and texts that the test runs with.
    useHistory({});
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    for (const auto &entry : oneOfEachCategory())
        layout->addWidget(ChangelogCard::forEntry(entry));
    mount(column, 420);
    // findChildren also matches subclasses, so one deletion card and four others out of five
    // entries mean that the deletion card is not itself a ChangelogCard.
    EXPECT_EQ(column->findChildren<ChangelogDeletionCard *>().size(), 1);
    EXPECT_EQ(column->findChildren<ChangelogCard *>().size(), 4);
    // The deletion is the only entry with tags attached, so the row can only come from its card.
    const auto *rows = column->findChild<QWidget *>("tagsRow");
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(column->findChild<QWidget *>("viewPrintedItems"));
    shoot("changelog-cards");
}

// Opens the sheet with preset filters over a very long list, to check both the filter buttons and
// that cards aren't built for the whole list.
TEST_F(HistoryScreensTest, OrganisationHistoryKeepsFewCardsAliveAndOpensWithFilters)
{
    QList<ChangelogWithRelatedData> many;
    for (int i = 0; i < 20000; ++i)
        many.append(historyEntry(QString::number(i), {{"count", hcv("1", QString::number(i))}}));
    useHistory(many);
    auto *anchor = mount(new QWidget, 1280, 800);
    // Two dates without a preset must turn into the custom preset, which the date button shows
    // below.
    OrganizationHistorySheetAction(anchor, {.modificationType = ChangelogModificationType::create,
                                            .afterDate = DateTime::fromLocalParts(2026, 3, 1),
                                            .beforeDate = DateTime::fromLocalParts(2026, 3, 10),
                                            .itemId = QStringLiteral("a")})
        .show();
    advance(600);
    EXPECT_EQ(buttonText("typeFilter"), "Creation");
    EXPECT_EQ(buttonText("dateFilter"), "Custom");
    EXPECT_EQ(buttonText("itemsFilter"), "1 selected item");
    for (const char *active : {"typeFilter", "dateFilter", "itemsFilter"})
        EXPECT_TRUE(host().window()->findChild<tovrik_ui::CFilterDropdownButton *>(active)->isActive()) << active;
    EXPECT_FALSE(host().window()->findChild<tovrik_ui::CFilterDropdownButton *>("usersFilter")->isActive());
    // Must stop the test here, because last() on an empty list is invalid.
    ASSERT_FALSE(queries.isEmpty());
    // The entries are updates while the query asks for creations; the fake history doesn't filter,
    // so cards still appear and the query itself has to be checked.
    EXPECT_EQ(queries.last().beforeDate, DateTime::fromLocalParts(2026, 3, 10));
    EXPECT_EQ(queries.last().modificationType, ChangelogModificationType::create);
    const int alive = host().window()->findChildren<ChangelogCard *>().size();
    // Without this lower bound an empty list would also pass the upper one of 100 cards.
    EXPECT_GT(alive, 0);
    EXPECT_LE(alive, 100);
}

// Opens the sheet without any filter, so the line above the list speaks of the latest changes.
TEST_F(HistoryScreensTest, OrganisationHistoryListsTheLatestChanges)
{
    // The creation, the move and the printing, which gives the 3 in the expected line.
    auto list = oneOfEachCategory().mid(0, 3);
    useHistory(list);
    auto *anchor = mount(new QWidget, 1280, 800);
    OrganizationHistorySheetAction(anchor).show();
    advance(600);
    auto *line = host().window()->findChild<tovrik_ui::TextSpanView *>("showingLatest");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->plainText(), "Showing latest 3 changes:");
    shoot("organization-history");
}

// 150 entries exceed the list's cap of 100 rows, so the last 50 must not get a tile.
TEST_F(HistoryScreensTest, RecentChangesListsTheNewestHundredAndMovesTimesEachMinute)
{
    QList<ChangelogWithRelatedData> many;
    for (int i = 0; i < 150; ++i) {
        auto entry = historyEntry(QString::number(i), {{"count", hcv("1", "2")}});
        // itemFound makes these rows about a live item; the author goes on the entry itself, not
        // on its inner changelog.
        entry.itemId = "a", entry.itemName = "Apple", entry.itemFound = true, entry.userName = "Ann";
        many.append(entry);
    }
    useHistory(many);
    auto *list = mount(new SimpleChangeList({}, 250), 420);
    EXPECT_EQ(list->findChildren<SimpleChangeTile *>().size(), 100);
    // Each row keeps its time in view at its right end.
    auto *tile = list->findChildren<SimpleChangeTile *>().first();
    auto *when = tile->findChild<tovrik_ui::TextSpanView *>("when");
    ASSERT_NE(when, nullptr);
    // The wording depends on the distance between the test clock and the fixed time that
    // historyEntry stamps on its entries.
    EXPECT_EQ(when->plainText(), "about an hour ago");
    EXPECT_TRUE(when->isVisible());
    // A visible widget can still be squeezed to zero width by its layout, so visibility alone
    // wouldn't prove that the time can be read.
    EXPECT_GT(when->width(), 0);
    EXPECT_LE(when->geometry().right(), tile->width());
    // Zero before the wait and one after 60000 ms show that the refresh comes from the minute
    // timer and not from building the list.
    EXPECT_EQ(list->refreshCount(), 0);
    advance(60000);
    EXPECT_EQ(list->refreshCount(), 1);
    shoot("recent-changes-list");
}

// An empty history must leave a placeholder behind, not a blank area.
TEST_F(HistoryScreensTest, RecentChangesWithoutEntriesShowADash)
{
    useHistory({});
    auto *list = mount(new SimpleChangeList({}, 250), 420);
    auto *empty = list->findChild<tovrik_ui::TextSpanView *>("emptyList");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->plainText(), "-");
}
