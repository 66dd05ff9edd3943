/*
 * Checks how changelog entries become history lists: label ids are parsed and resolved against a
 * map, then lists are watched for a whole organisation or for one element. The database tests
 * store entries through the repository or as raw SQL, listen with a small collector and spin the
 * event loop until enough deliveries have come. The paging tests take a list read without a limit
 * as the reference and compare limited reads and keyset walks with it. The order in which entries
 * are built matters, because a shared minute counter makes a later built entry newer.
 */
#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"
#include "tovrik/application/use_cases/changelog/watch_changelog_with_related_data.h"
#include "tovrik/application/use_cases/changelog/watch_organization_changelog_with_related_data.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

#include "foundation/futures.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// Counts the label queries and hands them to the real repository.
class CountingLabelsForHistory final : public LabelsRepository {
public:
    explicit CountingLabelsForHistory(LabelsRepositoryPtr inner) : m_inner(std::move(inner)) {}
    foundation::Stream<QList<Label>> watchLabels(const std::optional<LabelsFilter> &filter) const override
    {
        // Counts calls, not deliveries: a returned stream that emits again leaves the number as it
        // was. The single-label query below is passed on uncounted.
        ++queries;
        return m_inner->watchLabels(filter);
    }
    foundation::Stream<std::optional<Label>> watchLabel(const QString &id) const override { return m_inner->watchLabel(id); }
    foundation::TaskEither<RepositoryErrorPtr, Label> createLabel(const Label &l, const HistoryOf<Label> &h) const override { return m_inner->createLabel(l, h); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabels(const QList<Label> &l) const override { return m_inner->createLabels(l); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> createLabelsWithDefinedOrganization(const QList<Label> &l) const override
    {
        return m_inner->createLabelsWithDefinedOrganization(l);
    }
    foundation::TaskEither<RepositoryErrorPtr, Label> updateLabel(const Label &l, const HistoryOf<Label> &h) const override { return m_inner->updateLabel(l, h); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Label>> deleteLabel(const QString &id, const HistoryOf<QList<Label>> &h) const override
    {
        return m_inner->deleteLabel(id, h);
    }
    // Mutable because the repository's methods are const and watchLabels still has to raise the
    // count.
    mutable int queries = 0;

private:
    LabelsRepositoryPtr m_inner;
};

// Takes the old value first. std::nullopt stands for a side with no value, which the tests keep
// apart from an empty text.
ChangeValue cv(std::optional<QString> oldValue, std::optional<QString> newValue) { return ChangeValue{std::move(oldValue), std::move(newValue)}; }

// Collects what a history stream delivers.
struct HistoryEmissions {
    QList<QList<ChangelogWithRelatedData>> lists;
    int errors = 0;
    foundation::Subscription subscription;
    QObject context;

    explicit HistoryEmissions(const foundation::Stream<QList<ChangelogWithRelatedData>> &stream)
    {
        // Both callbacks capture this, so the object must stay where it was built while the
        // subscription lives. The QObject member already rules out copying it.
        subscription = stream.listen(&context, [this](const QList<ChangelogWithRelatedData> &list) { lists.append(list); },
                                     [this](const foundation::StreamError &) { ++errors; });
    }
    // The destructor body runs before the members are destroyed, so the subscription is cancelled
    // while the lists its callbacks write to still exist.
    ~HistoryEmissions() { subscription.cancel(); }
    // The count is the total since listening began, and errors add to it. After one error,
    // waitFor(2) is met by a single further list, so callers check lists and errors separately
    // before indexing into lists.
    bool waitFor(int count) { return processEventsUntil([&] { return lists.size() + errors >= count; }); }
};

// Keeps the order of the list, so comparing two results checks the sorting as well as which
// entries are present.
QStringList historyIds(const QList<ChangelogWithRelatedData> &list)
{
    QStringList ids;
    for (const auto &record : list)
        ids.append(record.changelog.id);
    return ids;
}

// A history read as its screen reads it: the first page to `pageSize`, each next page after the
// last entry read, until a page comes short. Each page read again as the stretch down to its last
// entry (what it reads once a further page is read) holds the same entries.
template <typename Query, typename Read>
QStringList readByKeyset(Query query, int pageSize, Read read)
{
    QStringList ids;
    query.limit = pageSize;
    // The bound ends the walk if a key fails to advance and the same page keeps coming back. The
    // longest walk here stays well under it: 275 entries in pages of 7 take at most 40 reads.
    for (int page = 0; page < 100; ++page) {
        HistoryEmissions emitted(read(query));
        if (!emitted.waitFor(1) || emitted.lists.isEmpty()) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and the ids read so far go back to the caller, whose comparison then
            // fails too.
            ADD_FAILURE() << "page " << page << " not read";
            break;
        }
        const QList<ChangelogWithRelatedData> entries = emitted.lists.at(0);
        ids.append(historyIds(entries));
        // This also covers the list whose length is a multiple of the page size. With 23 entries
        // and a page size of 1, the 24th page is empty and the loop ends here, before last() would
        // be called on an empty list.
        if (entries.size() < pageSize)
            break;
        // The copy still carries the `after` key this page was read with, so with the limit gone
        // the stretch runs from just past the previous page down to this page's last entry. Moving
        // `after` on before taking the copy would leave the wrong range.
        Query stretch = query;
        stretch.limit = std::nullopt;
        stretch.stretch.through = ChangelogKey::of(entries.last().changelog);
        HistoryEmissions again(read(stretch));
        EXPECT_TRUE(again.waitFor(1) && !again.lists.isEmpty() && historyIds(again.lists.at(0)) == historyIds(entries)) << "page " << page;
        query.stretch.after = ChangelogKey::of(entries.last().changelog);
    }
    return ids;
}

class ChangelogHistoryTest : public UseCaseFixture {
protected:
    void SetUp() override
    {
        // The base must be set up first: the labels repository wrapped below and the database that
        // sql() writes to come from it.
        UseCaseFixture::SetUp();
        // The fixture has stored labels home, kitchen, tools, red, blue and items a, b, c, d.
        countingLabels = std::make_shared<CountingLabelsForHistory>(labels);
        // Users "u1" (Bea) and "u2" (no name).
        sql(QStringLiteral("INSERT INTO user (id, name) VALUES ('u1', 'Bea'), ('u2', NULL)"));
    }
    void TearDown() override
    {
        // Lets go of the wrapper, and with it this fixture's extra hold on the labels repository,
        // before the base takes down its own state.
        countingLabels.reset();
        UseCaseFixture::TearDown();
    }

    // The assertion returns from this helper alone. A failed write is reported, but the calling
    // test carries on with its next line.
    void store(const QList<Changelog> &list) { ASSERT_TRUE(await(changelogs->createChangelogEntries(list).run()).isRight()); }

    // Builds an entry without storing it. Each call moves the time on by one minute, so the first
    // entry is at 10:01 UTC and the second at 10:02. Braced lists are evaluated from left to
    // right, so in store({...}) the entry written last is the newest. Tests that need ties or
    // other times overwrite createdAt and updatedAt afterwards.
    Changelog entry(const QString &id, ChangelogElementType elementType, const QString &elementId, ChangelogModificationType type, ChangeData data,
                    std::optional<QString> userId = std::nullopt, std::optional<QString> userName = std::nullopt)
    {
        ++minute;
        const DateTime at = DateTime::fromUtcParts(2026, 1, 10, 10, minute);
        return Changelog{.id = id, .data = std::move(data), .elementType = elementType, .elementId = elementId,
                         .modificationType = type, .userId = std::move(userId), .userName = std::move(userName),
                         .organizationId = QString(), .createdAt = at, .updatedAt = at};
    }

    WatchOrganizationChangelogWithRelatedData organizationHistory() const
    {
        // Takes the changelog repository alone, so item names, labels and users have to reach the
        // records by way of it. The element history, in contrast, is also handed a labels
        // repository.
        return WatchOrganizationChangelogWithRelatedData(changelogs);
    }

    // Starts at zero in each test, since the test framework builds a new fixture object for each
    // one.
    int minute = 0;
    std::shared_ptr<CountingLabelsForHistory> countingLabels;
};

// An entry that holds only these changes.
Changelog changing(ChangeData data)
{
    Changelog entry;
    entry.data = std::move(data);
    return entry;
}

// Built once and returned by reference to a static, so callers may keep the reference. Each name
// is the id in capitals ("home" becomes "HOME"), which lets a test tell a resolved label from an
// id merely passed through.
const QHash<QString, Label> &resolverLabels()
{
    static const QHash<QString, Label> labels = [] {
        QHash<QString, Label> map;
        for (const auto &[id, type] : {std::pair{"a", LabelType::tag}, {"b", LabelType::tag}, {"home", LabelType::location}})
            map.insert(id, Label{.id = id, .type = type, .iconBackgroundColor = QString(), .name = QString(id).toUpper(),
                                 .parentId = std::nullopt, .organizationId = QString(), .createdAt = {}, .updatedAt = {}});
        return map;
    }();
    return labels;
}

// Gives a missing list a marker of its own, so that an expectation can tell "no tags to show" from
// a list that is present but empty.
QStringList labelIdsOf(const std::optional<QList<Label>> &labels)
{
    if (!labels)
        return {"<absent>"};
    QStringList ids;
    for (const Label &label : *labels)
        ids.append(label.id);
    return ids;
}

// Tag texts, deleted labels and the deletion entry's bracketed list, resolved against one map.
TEST(ChangelogLabelResolverTest, ResolvesTheLabelsOfOneEntry)
{
    struct Case {
        const char *name;
        ChangeData data;
        QStringList ids;     // extractLabelIds
        QStringList oldTags; // fromChangelog
        QStringList newTags;
    };
    // In the first case ",a,,b," yields a and b, while " a" keeps its space, matches no label in
    // the map and leaves the new tags absent, not empty. In the third, "gone,a" and "a" together
    // give two ids: a repeated id is listed once, at its first place. The bracketed form differs
    // from the tag text in that the space after each comma is not part of the id.
    const QList<Case> cases{
        {"empty parts dropped, not trimmed", {{"tags", cv(",a,,b,", " a")}}, {"a", "b", " a"}, {"a", "b"}, {"<absent>"}},
        {"only commas give no ids", {{"tags", cv(",,,", QString())}}, {}, {"<absent>"}, {"<absent>"}},
        {"a deleted tag is skipped", {{"tags", cv("gone,a", "a")}}, {"gone", "a"}, {"a"}, {"a"}},
        {"deletion entries keep tags as a list", {{"name", cv("N", std::nullopt)}, {"labelIds", cv("[b, gone, a]", std::nullopt)}},
         {"b", "gone", "a"}, {"b", "a"}, {"<absent>"}},
        {"an empty list", {{"labelIds", cv("[]", std::nullopt)}}, {}, {"<absent>"}, {"<absent>"}},
        {"location ids, empty one too", {{"locationId", cv("", "home")}}, {"", "home"}, {"<absent>"}, {"<absent>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Changelog entry = changing(c.data);
        // The ids are compared as a list, so the order in which they are first met counts too.
        // They include ids without a label, because looking them up is a later step.
        EXPECT_EQ(changelogLabelIds({entry}).values(), c.ids);
        const auto resolved = ResolvedChangelogLabels::fromChangelog(entry, std::nullopt, resolverLabels());
        EXPECT_EQ(labelIdsOf(resolved.oldTags), c.oldTags);
        EXPECT_EQ(labelIdsOf(resolved.newTags), c.newTags);
    }

    // Moved from a deleted location to an existing one.
    const auto moved = ResolvedChangelogLabels::fromChangelog(changing({{"locationId", cv("gone", "home")}}), LabelType::tag, resolverLabels());
    // A location that no longer resolves is left absent on its own side and does not hide the
    // other side. The element's label type is handed in by the caller and comes back unchanged.
    EXPECT_EQ(moved.oldLocation, std::nullopt);
    EXPECT_EQ(moved.newLocation->name, "HOME");
    EXPECT_EQ(moved.elementLabelType, LabelType::tag);
}

TEST(ChangelogLabelResolverTest, ShortensLongUserIds)
{
    // Fifteen characters is the longest id shown whole. With sixteen, the first is dropped and
    // three dots go before the last fifteen, so the shortened text has eighteen characters.
    EXPECT_EQ(WatchOrganizationChangelogWithRelatedData::ellipsizeUserId("123456789012345"), "123456789012345");
    EXPECT_EQ(WatchOrganizationChangelogWithRelatedData::ellipsizeUserId("1234567890123456"), "...234567890123456");
}

TEST_F(ChangelogHistoryTest, AnEmptyHistoryIsAnEmptyList)
{
    HistoryEmissions emissions(organizationHistory().call());
    // An empty history has to deliver a list. A stream that stayed silent would make this wait
    // fail, and a screen could not tell "nothing there" from "still loading".
    ASSERT_TRUE(emissions.waitFor(1));
    EXPECT_TRUE(emissions.lists.at(0).isEmpty());
}

// Items found, renamed and deleted since, labels found, deleted and of another organisation, a
// printing entry, and users known, named by the entry or only by id: each list arrives once,
// with everything its cards show.
TEST_F(ChangelogHistoryTest, TheOrganisationHistoryJoinsItemsLabelsAndUsers)
{
    const auto item = ChangelogElementType::item;
    const auto label = ChangelogElementType::label;
    using M = ChangelogModificationType;
    // Written by SQL because the label has to belong to org-2. Entry e8 names it as its old
    // location and among its new tags, and it must resolve in neither place: "red,elsewhere,blue"
    // comes out as red and blue.
    sql(QStringLiteral("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                       "VALUES ('elsewhere', 'location', 0, '#ff000000', 'Elsewhere', NULL, 'org-2', '2026-01-01T00:00:00.000Z', "
                       "'2026-01-01T00:00:00.000Z')"));
    store({
        entry("e1", item, "a", M::update, {{"locationId", cv("gone", "home")}}, QString("u1"), QString("Old name")),
        entry("e2", item, "x", M::update, {{"name", cv("Xylo", "Xylophone")}}, QString("u2")),
        entry("e3", item, "x", M::update, {{"count", cv("1", "2")}}, QString("1234567890123456")),
        entry("e4", item, "x", M::delete_, {{"name", cv("Xylophone", std::nullopt)}, {"labelIds", cv("[red, gone]", std::nullopt)}}, QString("")),
        entry("e5", label, "red", M::update, {{"name", cv("Rd", "Red")}}, std::nullopt, QString("Cy")),
        entry("e6", label, "lost", M::delete_, {{"name", cv("Lost", std::nullopt)}}),
        entry("e7", item, "", M::printing, {{"printedItems", cv(std::nullopt, "{\"a\":1}")}}),
        entry("e8", item, "b", M::update, {{"locationId", cv("elsewhere", "kitchen")}, {"tags", cv("", "red,elsewhere,blue")}}),
    });
    HistoryEmissions emissions(organizationHistory().call());
    ASSERT_TRUE(emissions.waitFor(1));
    // The items, labels and users must already be joined in the first list, not filled in by a
    // second one.
    ASSERT_EQ(emissions.lists.size(), 1);
    const auto list = emissions.lists.at(0);
    ASSERT_EQ(list.size(), 8);
    QHash<QString, ChangelogWithRelatedData> byId;
    for (const auto &record : list)
        byId.insert(record.changelog.id, record);
    EXPECT_EQ(list.at(0).changelog.id, "e8");  // newest first

    EXPECT_EQ(byId["e1"].itemName, "Apple");
    EXPECT_TRUE(byId["e1"].itemFound);
    EXPECT_EQ(byId["e1"].userName, "Bea");  // the users table wins over the entry's own name
    EXPECT_EQ(byId["e1"].userIdDisplay, std::nullopt);
    EXPECT_EQ(byId["e1"].oldLocation, std::nullopt);
    EXPECT_EQ(byId["e1"].newLocation->name, "Home");

    EXPECT_EQ(byId["e2"].itemName, "Xylo");  // renamed, missing now: the old name
    EXPECT_FALSE(byId["e2"].itemFound);
    EXPECT_EQ(byId["e2"].userName, std::nullopt);
    EXPECT_EQ(byId["e2"].userIdDisplay, "u2");
    // This entry changed the count alone, so it holds no old name to fall back on for the missing
    // item x. The name stays absent and the id is what remains to show.
    EXPECT_EQ(byId["e3"].itemName, std::nullopt);
    EXPECT_EQ(byId["e3"].itemId, "x");
    EXPECT_EQ(byId["e3"].userIdDisplay, "...234567890123456");
    // For a deletion the old value of the name is the last one the item had. Of the bracketed ids
    // red and gone, just red still has a label.
    EXPECT_EQ(byId["e4"].itemName, "Xylophone");
    EXPECT_EQ(labelIdsOf(byId["e4"].oldTags), QStringList{"red"});
    EXPECT_EQ(byId["e4"].userIdDisplay, std::nullopt);  // an empty id shows nothing

    EXPECT_EQ(byId["e5"].labelName, "Red");
    EXPECT_EQ(byId["e5"].elementLabelType, LabelType::tag);
    EXPECT_EQ(byId["e5"].userName, "Cy");
    EXPECT_EQ(byId["e5"].itemId, std::nullopt);
    // Labels get no fallback to the old value as items do: the entry's data holds "Lost", yet the
    // name is absent and the id alone identifies the label.
    EXPECT_EQ(byId["e6"].labelId, "lost");
    EXPECT_EQ(byId["e6"].labelName, std::nullopt);
    EXPECT_EQ(byId["e6"].elementLabelType, std::nullopt);

    // A printing entry has an empty element id. The item id is therefore present but empty, which
    // differs from the label entry e5, where it is absent.
    EXPECT_EQ(byId["e7"].itemId, "");
    EXPECT_EQ(byId["e7"].itemName, std::nullopt);

    EXPECT_EQ(byId["e8"].itemName, "Banana drill");
    EXPECT_EQ(byId["e8"].oldLocation, std::nullopt);  // another organisation's label
    EXPECT_EQ(byId["e8"].newLocation->name, "Kitchen");
    EXPECT_EQ(labelIdsOf(byId["e8"].newTags), (QStringList{"red", "blue"}));

    // A further entry gives one more list, joined alike.
    store({entry("e9", item, "c", M::update, {{"count", cv("5", "6")}}, QString("u1"))});
    // The total is now two because the first list is counted again. Comparing the tail with the
    // earlier list covers the joined fields of the eight older entries, not just their ids.
    ASSERT_TRUE(emissions.waitFor(2));
    ASSERT_EQ(emissions.lists.at(1).size(), 9);
    EXPECT_EQ(emissions.lists.at(1).at(0).itemName, "Cherry");
    EXPECT_EQ(emissions.lists.at(1).at(0).userName, "Bea");
    EXPECT_TRUE(emissions.lists.at(1).mid(1) == list);
}

TEST_F(ChangelogHistoryTest, TheElementHistoryLeavesTheOrganisationFieldsAbsent)
{
    store({entry("e1", ChangelogElementType::item, "a", ChangelogModificationType::update,
                 {{"tags", cv("red", "red,blue")}, {"name", cv("Old", "Apple")}}, QString("u1"), QString("Ann")),
           entry("e2", ChangelogElementType::item, "b", ChangelogModificationType::update, {{"count", cv("1", "2")}})});
    // The call names item a, so e2, which belongs to item b, must not appear. The entry for a
    // carries a name change, a user id and a user name, so the absent fields checked below are
    // left out by this use case and not for want of data.
    HistoryEmissions emissions(WatchChangelogWithRelatedData(changelogs, countingLabels).call("a"));
    ASSERT_TRUE(emissions.waitFor(1));
    ASSERT_EQ(emissions.lists.at(0).size(), 1);
    const auto record = emissions.lists.at(0).at(0);
    EXPECT_EQ(labelIdsOf(record.newTags), (QStringList{"red", "blue"}));
    EXPECT_EQ(record.itemName, std::nullopt);
    EXPECT_EQ(record.itemId, std::nullopt);
    EXPECT_EQ(record.userName, std::nullopt);
    EXPECT_EQ(record.userIdDisplay, std::nullopt);
    // The tags of both sides, red and then red with blue, are resolved from one label query, not
    // from one query per id or per side.
    EXPECT_EQ(countingLabels->queries, 1);
}

// An entry that cannot be read fails the list it is in, which shows nothing half read; once it
// is mended, the next list comes whole.
TEST_F(ChangelogHistoryTest, AFailedReadFailsOnlyItsOwnList)
{
    store({entry("e1", ChangelogElementType::item, "a", ChangelogModificationType::update, {{"count", cv("1", "2")}}, QString("u1"))});
    // The element type "shelf" is what cannot be read. Raw SQL is needed to store it, since the
    // typed entry takes its element type from an enum.
    sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt) "
                       "VALUES ('unreadable', '{}', 'shelf', 'a', 'data', 'update', '', '2026-01-10T12:00:00.000Z', '2026-01-10T12:00:00.000Z')"));
    HistoryEmissions emissions(organizationHistory().call());
    ASSERT_TRUE(emissions.waitFor(1));
    EXPECT_EQ(emissions.errors, 1);
    EXPECT_TRUE(emissions.lists.isEmpty());
    sql(QStringLiteral("UPDATE changelog SET elementType = 'label', elementId = 'red' WHERE id = 'unreadable'"));
    // The subscription must outlive the error: the update above makes it read again, and the total
    // of two is the one error plus the one list. The mended row, at 12:00, is newer than e1 at
    // 10:01 and so comes first.
    ASSERT_TRUE(emissions.waitFor(2));
    EXPECT_EQ(emissions.errors, 1);
    ASSERT_EQ(emissions.lists.size(), 1);
    ASSERT_EQ(emissions.lists.at(0).size(), 2);
    EXPECT_EQ(emissions.lists.at(0).at(0).labelName, "Red");
    EXPECT_EQ(emissions.lists.at(0).at(1).itemName, "Apple");
    EXPECT_EQ(emissions.lists.at(0).at(1).userName, "Bea");
}

// Opened from a chart with a type and a period: only that type, from the after date to the end of
// the before day (local time).
TEST_F(ChangelogHistoryTest, ATypeAndPeriodKeepEntriesToTheEndOfTheBeforeDay)
{
    using M = ChangelogModificationType;
    // Replaces the minute set by entry() with a local time turned into UTC, so the period's edges
    // fall on local midnights in whatever zone the test runs.
    const auto at = [this](const QString &id, M type, const DateTime &when) {
        Changelog e = entry(id, ChangelogElementType::item, "a", type, {{"count", cv("1", "2")}});
        e.createdAt = e.updatedAt = when.toUtc();
        return e;
    };
    store({
        at("before", M::create, DateTime::fromLocalParts(2026, 2, 28, 23, 59)),
        at("first", M::create, DateTime::fromLocalParts(2026, 3, 1, 0, 0)),
        at("lateOnLastDay", M::create, DateTime::fromLocalParts(2026, 3, 10, 23, 30)),
        at("otherType", M::update, DateTime::fromLocalParts(2026, 3, 5, 12, 0)),
        at("nextDay", M::create, DateTime::fromLocalParts(2026, 3, 11, 0, 1)),
    });
    // The after date is inclusive: "first" sits exactly on it and stays. The before date is given
    // as midnight on 10 March, yet 23:30 that day is kept and 00:01 on 11 March is not.
    // "otherType" lies within the period and is dropped for its type alone.
    HistoryEmissions emissions(organizationHistory().call({.afterDate = DateTime::fromLocalParts(2026, 3, 1),
                                                           .beforeDate = DateTime::fromLocalParts(2026, 3, 10),
                                                           .modificationType = M::create}));
    ASSERT_TRUE(emissions.waitFor(1));
    QStringList ids;
    for (const auto &record : emissions.lists.at(0))
        ids << record.changelog.id;
    EXPECT_EQ(ids, (QStringList{"lateOnLastDay", "first"}));
}

// Read to a limit the history is the start of the whole list, and read page by page by keyset it
// is the whole list, for every filter, runs of entries created at the same instant included; its
// count is the whole list's length.
TEST_F(ChangelogHistoryTest, PagesAreTheStartOfTheWholeListForEveryFilter)
{
    using M = ChangelogModificationType;
    const M types[] = {M::update, M::create, M::update, M::verification, M::delete_, M::printing};
    QList<Changelog> stored;
    for (int i = 0; i < 23; ++i) {
        Changelog e = entry(QString("e%1").arg(i, 2, 10, QLatin1Char('0')), i % 7 ? ChangelogElementType::item : ChangelogElementType::label,
                            QString("item-%1").arg(i % 4), types[i % 6], {{"count", cv("1", "2")}}, QString("u%1").arg(i % 3));
        // Entries 2, 3 and 4 take the time of entry 1, and 7, 8 and 9 that of entry 6, while 0 and
        // 5 stand alone. The list is never empty here, as the first two entries keep their own
        // times. Page ends fall inside these runs, where a key made of the time alone would skip
        // or repeat entries.
        if (i % 5 >= 2)
            e.createdAt = e.updatedAt = stored.last().createdAt;  // four at a time at the same instant
        stored.append(e);
    }
    store(stored);
    // The period's before date is earlier in the day than its after date and still leaves entries,
    // because it stands for its whole day. The after date, 10:05, drops the first five entries,
    // stored at 10:01 and 10:02. The last case has no match, so its list is empty, its count is 0
    // and the keyset walk ends on its first page.
    const struct {
        const char *name;
        OrganizationChangelogQuery query;
    } cases[] = {
        {"no filter", {}},
        {"one type", {.modificationType = M::update}},
        {"items", {.itemIds = QStringList{"item-1", "item-2"}}},
        {"users", {.userIds = QStringList{"u0", "u2"}}},
        {"period", {.afterDate = DateTime::fromUtcParts(2026, 1, 10, 10, 5), .beforeDate = DateTime::fromUtcParts(2026, 1, 10, 10, 0)}},
        {"all four", {.afterDate = DateTime::fromUtcParts(2026, 1, 10, 10, 3), .itemIds = QStringList{"item-0", "item-3"},
                      .modificationType = M::update, .userIds = QStringList{"u0", "u1"}}},
        {"nothing passes", {.modificationType = M::create, .userIds = QStringList{"nobody"}}},
    };
    const auto idsOf = [](const QList<ChangelogWithRelatedData> &list) {
        QStringList ids;
        for (const auto &record : list)
            ids.append(record.changelog.id);
        return ids;
    };
    const auto history = organizationHistory();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HistoryEmissions whole(history.call(c.query));
        ASSERT_TRUE(whole.waitFor(1));
        const QStringList all = idsOf(whole.lists.at(0));
        // Limits 3 and 4 can cut through a run of equal times. A limit of 30 is more than the 23
        // entries, and mid() then gives the whole list, so the read must do the same.
        for (int limit : {1, 3, 4, 10, 30}) {
            OrganizationChangelogQuery paged = c.query;
            paged.limit = limit;
            HistoryEmissions page(history.call(paged));
            ASSERT_TRUE(page.waitFor(1));
            EXPECT_EQ(idsOf(page.lists.at(0)), all.mid(0, limit)) << limit;
        }
        for (int pageSize : {1, 2, 3, 5})
            EXPECT_EQ(readByKeyset(c.query, pageSize, [&history](const OrganizationChangelogQuery &q) { return history.call(q); }), all) << pageSize;
        QList<int> counts;
        QObject context;
        auto subscription = history.count(c.query).listen(&context, [&counts](int n) { counts.append(n); });
        ASSERT_TRUE(processEventsUntil([&] { return !counts.isEmpty(); }));
        EXPECT_EQ(counts.first(), all.size());
        // The callback writes to counts by reference, so it has to be stopped before counts goes
        // out of scope at the end of this round.
        subscription.cancel();
    }
    // The period case reads somewhere in the middle of the list (the before date's whole day counts).
    HistoryEmissions typed(history.call({.modificationType = M::update}));
    ASSERT_TRUE(typed.waitFor(1));
    // Keeps the comparisons above from passing on lists too short to page: entries 0, 2, 6, 8, 12,
    // 14, 18 and 20 are updates, which makes eight.
    EXPECT_GT(typed.lists.at(0).size(), 4);
}

// One item's history read by page, narrowed in SQL, equals its whole list narrowed in memory, for
// every choice and every page: a few hundred entries of every kind, ties in time, entries of
// another item and of a label with the same id, and stored forms another client may write (a
// member left out, an empty old name).
TEST_F(ChangelogHistoryTest, TheItemHistoryPagesAreTheStartOfTheWholeListForEveryChoice)
{
    using M = ChangelogModificationType;
    const QList<std::pair<M, ChangeData>> kinds{
        {M::create, {{"name", cv(std::nullopt, "Drill")}, {"count", cv(std::nullopt, "1")}, {"locationId", cv(std::nullopt, "home")}}},
        {M::create, {{"name", cv(std::nullopt, "Drill")}, {"count", cv(std::nullopt, "1")}}},
        {M::update, {{"name", cv("Drill", "Big drill")}}},
        {M::delete_, {{"name", cv("Big drill", std::nullopt)}, {"count", cv("3", std::nullopt)}, {"tags", cv("red,gone", std::nullopt)}}},
        {M::update, {{"count", cv("1", "2")}}},
        {M::update, {{"locationId", cv("home", "kitchen")}}},
        {M::update, {{"typeId", cv(std::nullopt, "tools")}}},
        {M::update, {{"tags", cv("", "red,blue")}}},
        {M::verification, {{"lastCheckinDatetime", cv(std::nullopt, "2026-01-10T10:00:00.000Z")}}},
        {M::update, {{"expirationDate", cv("2026-02-01T00:00:00.000", std::nullopt)}}},
        {M::update, {{"description", cv("old", "new")}}},
        {M::update, {{"instancesType", cv("shared", "independent")}}},
        {M::update, {{"itemId", cv("A-1", "A-2")}}},
        {M::update, {{"price", cv("1", "2")}}},  // a field no choice names
    };
    const DateTime start = DateTime::fromUtcParts(2026, 1, 10, 10, 0);
    QList<Changelog> stored;
    for (int i = 0; i < 300; ++i) {
        const auto &[type, data] = kinds.at(i % kinds.size());
        Changelog e = entry(QString("e%1").arg(i, 3, 10, QLatin1Char('0')), ChangelogElementType::item, i % 10 == 9 ? "b" : "a", type, data);
        // Entry i is created i minutes after 10:00, except that each sixth one (5, 11, 17 and so
        // on) shares the time of the entry before it. Entry 120 lands on 12:00 exactly, the
        // instant given to the raw rows below, so these tie with it as well.
        e.createdAt = e.updatedAt = i % 6 == 5 ? stored.last().createdAt : start.addSeconds(60 * i);  // some at the same instant
        stored.append(e);
    }
    stored.append(entry("label-a", ChangelogElementType::label, "a", M::update, {{"name", cv("A", "B")}}));
    store(stored);
    const auto raw = [this](const char *id, const char *data) {
        sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt) "
                           "VALUES (?, ?, 'item', 'a', 'data', 'update', '', '2026-01-10T12:00:00.000Z', '2026-01-10T12:00:00.000Z')"),
            {QString::fromLatin1(id), QString::fromLatin1(data)});
    };
    // These rows are all stored as updates, yet the first and third must count as creations and
    // the second as a deletion: the choice is judged by the name change itself, not by the
    // modification type. The JSON is written by hand so that a member can really be missing.
    raw("no-old-member", R"({"name":{"newValue":"Saw"}})");
    raw("empty-old-name", R"({"name":{"oldValue":"","newValue":null}})");
    raw("empty-change", R"({"name":{}})");
    raw("no-fields", "{}");
    // The same instant written with an offset, as another client may: its place among the
    // entries of that instant is decided by its id.
    sql(QStringLiteral("INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, updatedAt) "
                       "VALUES ('offset-form', '{\"count\":{\"oldValue\":\"1\",\"newValue\":\"2\"}}', 'item', 'a', 'data', 'update', '', "
                       "'2026-01-10T13:00:00.000+01:00', '2026-01-10T13:00:00.000+01:00')"));

    const WatchChangelogWithRelatedData history(changelogs, countingLabels);
    HistoryEmissions whole(history.call("a"));
    ASSERT_TRUE(whole.waitFor(1));
    // Each tenth entry belongs to item b, which leaves 270 of the 300 for item a. The four raw
    // rows and the offset form make the other five. The label entry with the id "a" must not be
    // counted.
    ASSERT_EQ(whole.lists.at(0).size(), 270 + 5);
    const auto idsOf = [](const QList<ChangelogWithRelatedData> &list) {
        QStringList ids;
        for (const auto &record : list)
            ids.append(record.changelog.id);
        return ids;
    };
    for (const ChangelogFilterType choice : foundation::enumValues<ChangelogFilterType>()) {
        SCOPED_TRACE(enumName(choice).toStdString());
        QList<ChangelogWithRelatedData> narrowed;
        for (const auto &record : whole.lists.at(0))
            if (changeDataPassesFilter(record.changelog.data, choice))
                narrowed.append(record);
        // Without a match, the comparisons below would hold for a choice that reads nothing at
        // all, so each choice needs at least one entry in the data.
        EXPECT_FALSE(narrowed.isEmpty());
        for (const std::optional<int> limit : {std::optional<int>(1), std::optional<int>(50), std::optional<int>(100), std::optional<int>(150),
                                               std::optional<int>(300), std::optional<int>()}) {
            HistoryEmissions page(history.page({.itemId = "a", .filter = choice, .limit = limit}));
            ASSERT_TRUE(page.waitFor(1));
            const auto expected = limit ? narrowed.mid(0, *limit) : narrowed;
            // The ids are compared first and stop the test, so a wrong page is reported as a short
            // list of ids. The full comparison after it adds the resolved labels. In a message, -1
            // stands for a read without a limit.
            ASSERT_EQ(idsOf(page.lists.at(0)), idsOf(expected)) << limit.value_or(-1);
            EXPECT_TRUE(page.lists.at(0) == expected) << limit.value_or(-1);  // labels resolved alike
        }
        for (int pageSize : {7, 50})
            EXPECT_EQ(readByKeyset(ItemChangelogQuery{.itemId = "a", .filter = choice}, pageSize,
                                   [&history](const ItemChangelogQuery &q) { return history.page(q); }),
                      idsOf(narrowed))
                << pageSize;
    }
    // The stored forms of other clients count as the decoded entries do: a member left out or null
    // is no value, an empty text is one.
    HistoryEmissions deletions(history.page({.itemId = "a", .filter = ChangelogFilterType::deletion}));
    HistoryEmissions creations(history.page({.itemId = "a", .filter = ChangelogFilterType::creation}));
    ASSERT_TRUE(deletions.waitFor(1) && creations.waitFor(1));
    EXPECT_TRUE(idsOf(deletions.lists.at(0)).contains("empty-old-name"));
    // An absent old name makes a creation, even when the new one is absent too, as in {"name":{}}.
    // An old name that is empty text is a value, so that row is a deletion and no creation, and a
    // row without a name change is not a creation either.
    const QStringList created = idsOf(creations.lists.at(0));
    EXPECT_TRUE(created.contains("no-old-member") && created.contains("empty-change"));
    EXPECT_FALSE(created.contains("empty-old-name") || created.contains("no-fields"));
}

} // namespace
