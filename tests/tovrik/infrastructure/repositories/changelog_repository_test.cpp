/*
 * Runs ChangelogRepositoryImpl against the fixture's database and checks what its look-ups and
 * watched streams return. Entries go in through store(), or through raw SQL where a test needs a
 * stored text of its own choosing. Many checks take the first value of a watch and reduce it to
 * ids in order, so one comparison covers both the choice of entries and their sorting. The later
 * tests compare paged reads with a whole read and inspect SQLite's query plans.
 */
#include "register_fixture.h"

#include "tovrik/infrastructure/database/stored_instant.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"

#include "foundation/fake_clock.h"

using namespace tovrik;
using namespace testsupport;

namespace {

// Nine o'clock local time. The tests expect local time to be one hour ahead of UTC on this date,
// so the instant is 2026-03-05T08:00:00Z.
const DateTime kMorning = DateTime::fromLocalParts(2026, 3, 5, 9);

// createdAt and updatedAt get the same instant, so a later updatedAt must come from the
// repository. The organisation "foreign" is not the fixture's, so an entry that reads back with
// the current one was stamped on writing.
Changelog entry(const QString &id, const QString &elementId, const DateTime &createdAt, ChangeData data = {},
                ChangelogModificationType modificationType = ChangelogModificationType::update, const QString &userId = "u1")
{
    return Changelog{.id = id, .data = std::move(data), .elementType = ChangelogElementType::item, .elementId = elementId,
                     .type = ChangelogType::data, .modificationType = modificationType, .userId = userId, .userName = "Ann",
                     .organizationId = "foreign", .createdAt = createdAt, .updatedAt = createdAt};
}

QStringList entryIds(const QList<Changelog> &entries)
{
    QStringList result;
    for (const Changelog &e : entries)
        result.append(e.id);
    return result;
}

class ChangelogRepositoryTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // The fourth argument is true when the test runs without sync. SetUp runs after the test
        // object is fully constructed, so a subclass's syncEnabled() is the one called here.
        changelog = std::make_shared<ChangelogRepositoryImpl>(appDatabase, orgId(), organizations, !syncEnabled(), logger, clock);
    }

    void TearDown() override
    {
        // Gives up the test's hold on the repository before the base takes down what it was built
        // on.
        changelog.reset();
        RegisterFixture::TearDown();
    }

    void store(const QList<Changelog> &entries)
    {
        // The entries are stored by the time store() returns. A failed ASSERT leaves this helper
        // but not the calling test, which goes on with its next line.
        const auto result = testsupport::await(changelog->createChangelogEntries(entries).run());
        ASSERT_TRUE(result.isRight()) << result.left()->toString().toStdString();
    }

    // Stands at 10:00 local, an hour after kMorning, so a time stamped by the repository differs
    // from those entry() sets.
    std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>(kMorning.addSeconds(3600));
    std::shared_ptr<ChangelogRepositoryImpl> changelog;
};

TEST_F(ChangelogRepositoryTest, StoredEntriesReadBackWithKeyOrderNullsAndTheCurrentOrganization)
{
    // One change has no old value, one has both values and one has no new value. The keys are not
    // in alphabetical order, so a reader that sorted them would fail the check of keys().
    const ChangeData data{{"name", ChangeValue{std::nullopt, "Milk"}},
                          {"count", ChangeValue{"1", "2"}},
                          {"description", ChangeValue{"old", std::nullopt}}};
    store({entry("e1", "a", kMorning, data, ChangelogModificationType::create),
           entry("e2", "a", kMorning.addSeconds(60), {{"count", ChangeValue{"2", "3"}}})});

    const QList<Changelog> read = firstValue(changelog->watchChangelogForElement("a", ChangelogElementType::item));
    // e2 is 60 seconds newer and comes first. The ASSERT also guards read[1] below, which a
    // shorter list would not have.
    ASSERT_EQ(entryIds(read), (QStringList{"e2", "e1"}));
    const Changelog &first = read[1];
    EXPECT_EQ(first.data.keys(), (QStringList{"name", "count", "description"}));
    EXPECT_EQ(first.data, data);
    EXPECT_EQ(first.organizationId, QString()); // the foreign organisation was replaced
    EXPECT_EQ(first.modificationType, ChangelogModificationType::create);
    EXPECT_EQ(first.userName, QString("Ann"));
    EXPECT_EQ(first.createdAt, kMorning);
    EXPECT_TRUE(firstValue(changelog->watchChangelogForElement("a", ChangelogElementType::label)).isEmpty());
}

TEST_F(ChangelogRepositoryTest, UnknownOrMissingModificationTypesReadAsUpdates)
{
    // The placeholders take the id and the stored modification type. Raw SQL is needed because a
    // Changelog holds an enum value and cannot carry a null, an empty text or an unknown word.
    const QString insert = "INSERT INTO changelog (id, data, elementType, elementId, type, modificationType, organizationId, createdAt, "
                           "updatedAt) VALUES (?, '{}', 'item', 'x', 'data', ?, '', '2026-03-05T09:00:00.000Z', '2026-03-05T09:00:00.000Z')";
    sql(insert, {"null", QVariant()});
    sql(insert, {"empty", ""});
    sql(insert, {"odd", "renamed"});
    sql(insert, {"print", "printing"});
    for (const Changelog &e : firstValue(changelog->watchChangelogForElement("x", ChangelogElementType::item)))
        EXPECT_EQ(e.modificationType, e.id == "print" ? ChangelogModificationType::printing : ChangelogModificationType::update)
            << e.id.toStdString();

    // Rows that cannot be read are an error of the stream, not a silent skip.
    sql("INSERT INTO changelog (id, data, elementType, elementId, type, organizationId, createdAt, updatedAt) "
        "VALUES ('bad', '{\"name\": 3}', 'item', 'y', 'data', '', '', '')");
    bool failed = false;
    QObject context;
    // A list delivered for this row fails the test through ADD_FAILURE, so the error callback is
    // the one accepted outcome.
    auto subscription = changelog->watchChangelogForElement("y", ChangelogElementType::item)
                            .listen(&context, [](const QList<Changelog> &) { ADD_FAILURE(); }, [&](const foundation::StreamError &) { failed = true; });
    EXPECT_TRUE(processEventsUntil([&] { return failed; }));
    subscription.cancel();
}

TEST_F(ChangelogRepositoryTest, RecentLookupKeepsTheNewestEntryPerElementFromSinceOn)
{
    // The entries of b lie at +10, +20 and +5 seconds, so the newest is neither the first nor the
    // last one written. For a, one entry is a second before the bound and one exactly on it; the
    // bound itself counts.
    store({entry("a-old", "a", kMorning.addSeconds(-1)), entry("a-since", "a", kMorning, {}, ChangelogModificationType::delete_),
           entry("b-1", "b", kMorning.addSeconds(10), {}, ChangelogModificationType::verification),
           entry("b-2", "b", kMorning.addSeconds(20), {}, ChangelogModificationType::create),
           entry("b-3", "b", kMorning.addSeconds(5)), entry("c-old", "c", kMorning.addSeconds(-300))});
    const auto recent = testsupport::await(changelog->getRecentChangelogForElements({"a", "b", "c", "z"}, ChangelogElementType::item, kMorning));
    // c has an entry, but 300 seconds too early, and z has none. Neither gets a key in the result,
    // not even with an empty entry.
    EXPECT_EQ(recent.size(), 2);
    EXPECT_EQ(recent.value("a").id, QString("a-since"));
    EXPECT_EQ(recent.value("b").id, QString("b-2"));
    EXPECT_TRUE(testsupport::await(changelog->getRecentChangelogForElements({}, ChangelogElementType::item, kMorning)).isEmpty());

    EXPECT_EQ(firstValue(changelog->watchRecentChangelogForElement("b", ChangelogElementType::item, kMorning))->id, QString("b-2"));
    EXPECT_FALSE(firstValue(changelog->watchRecentChangelogForElement("c", ChangelogElementType::item, kMorning)).has_value());
}

TEST_F(ChangelogRepositoryTest, OrganisationHistoryConditions)
{
    auto label = entry("label", "home", DateTime::fromLocalParts(2026, 3, 5, 23, 59, 59));
    label.elementType = ChangelogElementType::label;
    store({entry("a1", "a", DateTime::fromLocalParts(2026, 3, 4, 12)), entry("a2", "a", DateTime::fromLocalParts(2026, 3, 6), {},
                                                                              ChangelogModificationType::delete_, "u2"),
           entry("print", "", DateTime::fromLocalParts(2026, 3, 5, 8), {}, ChangelogModificationType::printing), label});

    const auto query = [&](const RecentChangelogForItemsConfig &config) { return entryIds(firstValue(changelog->watchRecentChangelogForItems(config))); };
    // Newest first: a2 at the midnight that begins the 6th, the label at 23:59:59 and the print at
    // 08:00 on the 5th, then a1 at noon on the 4th. The empty id list in the next check narrows
    // nothing.
    EXPECT_EQ(query({}), (QStringList{"a2", "label", "print", "a1"}));
    EXPECT_EQ(query({.itemIds = QStringList{}}), (QStringList{"a2", "label", "print", "a1"}));
    EXPECT_EQ(query({.itemIds = QStringList{"a", "home"}}), (QStringList{"a2", "a1"})); // item entries only
    EXPECT_EQ(query({.userIds = QStringList{"u2"}}), (QStringList{"a2"}));
    EXPECT_EQ(query({.modificationType = ChangelogModificationType::printing}), (QStringList{"print"}));
    // The day of beforeDate counts whole; afterDate is inclusive.
    EXPECT_EQ(query({.beforeDate = DateTime::fromLocalParts(2026, 3, 5, 10)}), (QStringList{"label", "print", "a1"}));
    EXPECT_EQ(query({.afterDate = DateTime::fromLocalParts(2026, 3, 5, 8)}), (QStringList{"a2", "label", "print"}));
    EXPECT_EQ(query({.limit = 2}), (QStringList{"a2", "label"}));
    EXPECT_EQ(entryIds(firstValue(changelog->watchRecentChangelog(3))), (QStringList{"a2", "label", "print"}));

    // The ids are sorted before comparing, so their order does not matter. u1 wrote three of the
    // four entries and is still listed once.
    QStringList users = firstValue(changelog->watchDistinctUserIds());
    users.sort();
    EXPECT_EQ(users, (QStringList{"u1", "u2"}));
}

// Entries written by other clients may carry offsets written "+HHMM" or "+HH"; the history filters
// and sorts them by their instants, to the microsecond.
TEST_F(ChangelogRepositoryTest, HistoryComparesStoredFormsAsInstants)
{
    store({entry("z", "a", kMorning), entry("hhmm", "a", kMorning), entry("hh", "a", kMorning), entry("late", "a", kMorning)});
    const auto setCreated = [this](const char *id, const char *stored) {
        sql("UPDATE changelog SET createdAt = ? WHERE id = ?", {QString::fromLatin1(stored), QString::fromLatin1(id)});
    };
    setCreated("z", "2026-03-05T08:00:00.000Z");     // 09:00 local
    setCreated("hhmm", "2026-03-05T08:30:00.000 +0100"); // 08:30 local
    setCreated("hh", "2026-03-05T10:00:00.000 +01");     // 10:00 local
    setCreated("late", "2026-03-04T23:59:59.999999 +01:00");
    const auto query = [&](const RecentChangelogForItemsConfig &config) { return entryIds(firstValue(changelog->watchRecentChangelogForItems(config))); };
    // Text order would put hhmm before z, since "08:30" is greater than "08:00". As instants hhmm
    // is 07:30 UTC and z is 08:00 UTC, so z is the newer one.
    EXPECT_EQ(query({}), (QStringList{"hh", "z", "hhmm", "late"}));
    // late lies one microsecond before this midnight. Rounded to milliseconds it would reach the
    // bound and appear here; the next check finds it in the last moment of the 4th.
    EXPECT_EQ(query({.afterDate = DateTime::fromLocalParts(2026, 3, 5)}), (QStringList{"hh", "z", "hhmm"}));
    EXPECT_EQ(query({.beforeDate = DateTime::fromLocalParts(2026, 3, 4)}), QStringList{"late"});
    // The bound is 09:00 local. z sits exactly on it, hh is an hour later and wins, and hhmm at
    // 08:30 falls outside.
    EXPECT_EQ(testsupport::await(changelog->getRecentChangelogForElements({"a"}, ChangelogElementType::item, kMorning)).value("a").id, "hh");
}

// Times written without seconds or in the compact forms are read by the rows' reader but not by
// the history's order, which lists such entries after the dated ones. Read page by page after each
// page's last entry, and again as stretches down to each page's end (as an open history holds its
// pages), every history lists each entry of its first read once, in that read's order.
TEST_F(ChangelogRepositoryTest, KeysetPagesListEveryEntryOfTheFirstReadInItsOrder)
{
    QList<Changelog> stored;
    // The offsets are 0, 60 and 120 seconds, three entries each. After the updates below, e2 and
    // e8 still share one time and e0, e3 and e6 another, so pages end between entries of equal
    // time and a key needs more than the time to tell them apart.
    for (int i = 0; i < 9; ++i)
        stored.append(entry(QStringLiteral("e%1").arg(i), "a", kMorning.addSeconds(i % 3 * 60)));
    store(stored);
    const char *const undated[][2] = {{"e1", "2026-03-05T10:00+01:00"}, {"e4", "2026-03-05T09:01Z"}, {"e5", "20260305T093000Z"},
                                      {"e7", "2026-03-05T11"}};
    for (const auto &[id, text] : undated)
        sql("UPDATE changelog SET createdAt = ? WHERE id = ?", {QString::fromLatin1(text), QString::fromLatin1(id)});

    using Read = std::function<QList<Changelog>(std::optional<int>, const ChangelogStretch &)>;
    // Gives the three histories one signature, so the loop below holds each of them to the same
    // paging rules.
    const struct {
        const char *history;
        Read read;
    } histories[] = {
        {"organisation", [this](std::optional<int> limit, const ChangelogStretch &stretch) {
             return firstValue(changelog->watchRecentChangelogForItems({.limit = limit, .stretch = stretch}));
         }},
        {"organisation with its rows", [this](std::optional<int> limit, const ChangelogStretch &stretch) {
             return firstValue(changelog->watchRecentChangelogWithNamedRows({.limit = limit, .stretch = stretch})).entries;
         }},
        {"element", [this](std::optional<int> limit, const ChangelogStretch &stretch) {
             return firstValue(changelog->watchChangelogPageForElement("a", ChangelogElementType::item, ChangelogFilterType::all, limit, stretch));
         }},
    };
    for (const auto &history : histories) {
        // The reference, read without limit or keys. Its size is checked first, or the pages could
        // agree with a list that lacks the undated entries.
        const QStringList whole = entryIds(history.read(std::nullopt, {}));
        ASSERT_EQ(whole.size(), stored.size()) << history.history;
        for (const int size : {1, 2, 4}) {
            SCOPED_TRACE(std::string(history.history) + ", pages of " + std::to_string(size));
            QStringList paged;
            QList<ChangelogKey> ends;
            // With pages of one, nine entries take nine reads and a tenth that comes back empty.
            // The bound allows just those ten and stops a history that would keep answering. Pages
            // of four give 4, 4 and 1 entries, then none.
            for (int page = 0; page <= whole.size(); ++page) {
                const QList<Changelog> read = history.read(size, {.after = ends.isEmpty() ? std::nullopt : std::optional(ends.last())});
                if (read.isEmpty())
                    break;
                paged += entryIds(read);
                ends.append(ChangelogKey::of(read.last()));
            }
            EXPECT_EQ(paged, whole);
            QStringList stretched;
            // Reads the same pages again, bounded by keys and not by a limit. The start is
            // exclusive and the end inclusive, so neighbouring stretches meet without a gap or a
            // repeat.
            for (qsizetype page = 0; page < ends.size(); ++page)
                stretched += entryIds(history.read(std::nullopt, {.after = page > 0 ? std::optional(ends.at(page - 1)) : std::nullopt,
                                                                  .through = ends.at(page)}));
            EXPECT_EQ(stretched, whole);
        }
    }
}

TEST_F(ChangelogRepositoryTest, UpdateRewritesTheEntryAndWatchesFollow)
{
    store({entry("e1", "a", kMorning, {{"name", ChangeValue{"A", "B"}}})});
    std::optional<QList<Changelog>> latest;
    QObject context;
    auto subscription = changelog->watchChangelogForElement("a", ChangelogElementType::item)
                            .listen(&context, [&](const QList<Changelog> &entries) { latest = entries; });
    ASSERT_TRUE(processEventsUntil([&] { return latest.has_value(); }));

    // Keeps the stored entry's id but changes the value, type and user. entry() sets updatedAt to
    // 09:00; the checks expect the clock's 10:00, in the returned entry and in the watched one.
    const auto merged = entry("e1", "a", kMorning, {{"name", ChangeValue{"A", "C"}}}, ChangelogModificationType::create, "u9");
    const auto result = testsupport::await(changelog->updateChangelogEntry(merged).run());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().updatedAt, clock->now());
    // Waits for the new content and not for a number of emissions, as a watch may emit more than
    // once around a write.
    ASSERT_TRUE(processEventsUntil([&] { return latest->size() == 1 && latest->first().data.value("name").newValue == QString("C"); }));
    EXPECT_EQ(latest->first().userId, QString("u9"));
    EXPECT_EQ(latest->first().modificationType, ChangelogModificationType::create);
    EXPECT_EQ(latest->first().updatedAt, clock->now());
    EXPECT_EQ(latest->first().organizationId, QString()); // stamped, not moved to "foreign"
    subscription.cancel();

    // No matching row, or a row of another organisation, is left alone and is no failure.
    EXPECT_TRUE(testsupport::await(changelog->updateChangelogEntry(entry("missing", "a", kMorning)).run()).isRight());
    sql("INSERT INTO changelog (id, data, elementType, elementId, type, organizationId, createdAt, updatedAt) "
        "VALUES ('theirs', '{}', 'item', 'a', 'data', 'other', '', '')");
    EXPECT_TRUE(testsupport::await(changelog->updateChangelogEntry(merged.copyWith({.id = "theirs"})).run()).isRight());
    // Read straight from the table, so the check does not depend on which organisation the
    // repository's reads are held to.
    const auto rows = testsupport::await(database->getAll("SELECT data, organizationId FROM changelog WHERE id = 'theirs'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["data"].toString(), QString("{}"));
    EXPECT_EQ(rows[0]["organizationId"].toString(), QString("other"));
}

// Runs the same fixture in sync mode with no organisation chosen, so the repository has no
// organisation to read from or write to.
class SyncedChangelogWithoutOrganization : public ChangelogRepositoryTest {
protected:
    bool syncEnabled() const override { return true; }
};

TEST_F(SyncedChangelogWithoutOrganization, WatchesAnswerEmptyAndWritesFail)
{
    // An empty batch succeeds even here, as there is nothing to store. A single entry is enough to
    // make the missing organisation an error.
    EXPECT_TRUE(testsupport::await(changelog->createChangelogEntries({}).run()).isRight());
    const auto failed = testsupport::await(changelog->createChangelogEntries({entry("e1", "a", kMorning)}).run());
    ASSERT_TRUE(failed.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(failed.left()));
    // firstValue needs a value, so a watch may not stay silent here: it answers with an empty
    // optional, list or result, and the reason goes to the log.
    EXPECT_FALSE(firstValue(changelog->watchRecentChangelogForElement("a", ChangelogElementType::item, kMorning)).has_value());
    EXPECT_TRUE(firstValue(changelog->watchRecentChangelog(10)).isEmpty());
    EXPECT_TRUE(firstValue(changelog->watchRecentChangelogWithNamedRows({.limit = 10})) == ChangelogWithNamedRows{});
    EXPECT_TRUE(logged("ChangelogRepository.watchRecentChangelogWithNamedRows: No organizationId (sync mode requires org)"));
    EXPECT_TRUE(firstValue(changelog->watchDistinctUserIds()).isEmpty());
    EXPECT_TRUE(logged("ChangelogRepository.watchRecentChangelog: No organizationId (sync mode requires org)"));
}

// A history's first page, its next pages (after a key) and a page's stretch down to its end each
// walk the history's index and stop: no sort of the whole history, for each narrowing the index
// serves in order (the organisation's: dates, kinds, users; an element's: every choice), whether
// the keys stand among the dated entries or the undated ones. Chosen items are read by the
// elements' index instead.
TEST_F(ChangelogRepositoryTest, HistoryPagesWalkTheirIndex)
{
    const auto queryPlan = [this](const ChangelogRepositoryImpl::Statement &statement) {
        QString plan;
        for (const auto &row : testsupport::await(database->getAll(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.first, statement.second)))
            plan += row["detail"].toString() + u'\n';
        return plan;
    };
    using Place = ChangelogRepositoryImpl::KeyPlace;
    const Place dated{instantValue(kMorning), "e5"}, undated{std::nullopt, "e5"};
    const Place datedEnd{instantValue(kMorning.addDays(-3)), "e1"}, undatedEnd{std::nullopt, "e1"};
    // Undated entries come after the dated ones, so a stretch from an undated key to a dated end
    // cannot occur and is not listed. datedEnd is three days before dated because the history runs
    // from new to old.
    const ChangelogRepositoryImpl::StretchPlaces stretches[] = {
        {}, {.after = dated}, {.after = undated}, {.after = dated, .through = datedEnd}, {.after = dated, .through = undatedEnd},
        {.after = undated, .through = undatedEnd}, {.through = undatedEnd}};
    const RecentChangelogForItemsConfig narrowings[] = {
        {},
        {.afterDate = kMorning.addDays(-30), .beforeDate = kMorning},
        {.modificationType = ChangelogModificationType::update},
        {.userIds = QStringList{"u1", "u2"}},
    };
    for (const auto &stretch : stretches) {
        // A stretch with an end is bounded by its key and takes no limit; the others are pages of
        // 50.
        const std::optional<int> limit = stretch.through ? std::nullopt : std::optional<int>(50);
        for (RecentChangelogForItemsConfig config : narrowings) {
            config.limit = limit;
            for (const auto &statement : ChangelogRepositoryImpl::organizationHistoryStatements("org", config, stretch)) {
                const QString plan = queryPlan(statement);
                // In a plan, SQLite writes the constrained columns in brackets after the index
                // name when it searches, and no brackets when it scans the whole index, so the
                // bracket in this text rules out a full scan. "TEMP B-TREE" shows up when rows
                // need a separate sort.
                EXPECT_TRUE(plan.contains("__changelog_organization (") && !plan.contains("TEMP B-TREE"))
                    << statement.first.toStdString() << "\n" << plan.toStdString();
            }
        }
        // Chosen items: their entries alone, by the elements' index, are sorted.
        for (const auto &chosen : ChangelogRepositoryImpl::organizationHistoryStatements("org", {.itemIds = QStringList{"a", "b"}, .limit = limit}, stretch))
            EXPECT_TRUE(queryPlan(chosen).contains("__changelog_element (")) << queryPlan(chosen).toStdString();
        // Goes through the enum's values, so a newly added filter type is tested without a change
        // here. Unlike above, the limit of 50 stays even when the stretch has an end.
        for (const ChangelogFilterType filter : foundation::enumValues<ChangelogFilterType>()) {
            for (const auto &statement : ChangelogRepositoryImpl::elementHistoryStatements("org", "a", ChangelogElementType::item, filter, 50, stretch)) {
                const QString plan = queryPlan(statement);
                EXPECT_TRUE(plan.contains("__changelog_element (") && !plan.contains("TEMP B-TREE"))
                    << statement.first.toStdString() << "\n" << plan.toStdString();
            }
        }
    }
}

} // namespace
