/*
 * Queues local edits together with their history entries, has the fake backend refuse chosen
 * uploads for good, and checks what the client then holds, reports and still sends. The fixture's
 * `edit` writes rows and history by hand in one transaction, while the later tests go through
 * `UpdateItem`, which uses the change tracker. Each `upload` takes one queued transaction, so the
 * order of edits decides which request meets the refusal set with `refuseNext`. The undo is read
 * from the local database, the report from `refusals`, and the traffic from the recorded requests.
 */
#include "refused_upload_fixture.h"

#include "tovrik/application/use_cases/items/update_item.h"

using nlohmann::json;
using testsupport::await;

namespace {

using testsupport::RefusedUploadTest;

// Each case: one edit, its history entry written after it; the backend refuses the edit.
TEST_F(RefusedUploadTest, ARefusedEditReturnsToTheOrganisationsRowsAndItsHistoryGoesWithIt)
{
    // One row of the table below. `state` is run three times over a case's life at most: its
    // answer must be `edited` before the upload and `restored` right after the refusal.
    struct Case {
        const char *name;
        QStringList change;
        QString element;
        QString elementType;
        QString modification;
        QString historyData;
        QString state;    // a query of what the edit changed
        QString edited;   // its answer after the edit
        QString restored; // and after the refusal
        QStringList names;      // as they read after the undo
        QString refusedName = {}; // what a refused rename gave the element
    };
    // The cases share one database and run in this order with no reset between them, so each
    // relies on the undo before it. The tags case, for instance, expects `link1` back as the only
    // tag, which holds only if nothing earlier left a change on the projector's links.
    const QList<Case> cases = {
        {"a new item is gone",
         {"INSERT INTO items(id, name, count, organizationId) VALUES ('saw', 'Saw', 1, 'org1')"},
         "saw", "item", "create", R"({"name":{"oldValue":null,"newValue":"Saw"}})",
         "SELECT count(*) FROM items WHERE id = 'saw'", "1", "0", {"Saw"}},
        {"a renamed item has the organisation's name",
         {"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"},
         "projector", "item", "update", R"({"name":{"oldValue":"Projector","newValue":"Projector REFUSED"}})",
         "SELECT name FROM items WHERE id = 'projector'", "Projector REFUSED", "Projector", {"Projector"}, "Projector REFUSED"},
        {"a deleted item is back, named by its history",
         {"DELETE FROM items WHERE id = 'drill'"},
         "drill", "item", "delete", R"({"name":{"oldValue":"Drill","newValue":null}})",
         "SELECT group_concat(name) FROM items WHERE id = 'drill'", "", "Drill", {"Drill"}},
        {"replaced tags are one edit and the item's tags are back",
         {"DELETE FROM items_labels WHERE itemId = 'projector'",
          "INSERT INTO items_labels(id, itemId, labelId, organizationId) VALUES ('link2', 'projector', 'room', 'org1')",
          "INSERT INTO items_labels(id, itemId, labelId, organizationId) VALUES ('link3', 'projector', 'shelf', 'org1')",
          "UPDATE items SET updatedAt = '2026-03-10T12:00:00.000Z' WHERE id = 'projector'"},
         "projector", "item", "update", R"({"tags":{"oldValue":"[Shelf]","newValue":"[Room, Shelf]"}})",
         "SELECT group_concat(id) FROM (SELECT id FROM items_labels WHERE itemId = 'projector' ORDER BY id)", "link2,link3", "link1",
         {"Projector"}},
        {"a moved label is back in place, its hierarchy too",
         {"UPDATE labels SET parentId = 'room' WHERE id = 'shelf'"},
         "shelf", "label", "update", R"({"parentId":{"oldValue":null,"newValue":"Room"}})",
         "SELECT count(*) FROM label_hierarchy WHERE ancestorId = 'room' AND descendantId = 'shelf'", "1", "0", {"Shelf"}},
    };
    // Numbers the history entries h1, h2 and so on, so that the entry looked up after a refusal
    // can't be one from an earlier case.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = QStringLiteral("h%1").arg(++n);
        edit(c.change, {{entry, c.element, c.modification, c.historyData, c.elementType}});
        EXPECT_EQ(value(c.state), c.edited);

        refusals.clear();
        // The request log keeps growing over the cases, so the final check compares with this
        // count and not with a fixed number.
        const qsizetype before = uploads().size();
        // The backend lowers this counter on every upload, even below zero, so it is set anew just
        // before the request it is meant for: 1 refuses the next upload and the one after finds 0.
        refuseNext = 1;
        upload();
        // No checkpoint is sent between the refusal and this query, so the old state has to come
        // from the client's own undo.
        EXPECT_EQ(value(c.state), c.restored);
        ASSERT_EQ(refusals.size(), 1);
        QStringList names;
        for (const tovrik::RefusedEdit &edit : refusals.first().edits)
            names << edit.name;
        // The whole list is compared, which also fixes the number of edits: the tags case runs
        // four statements on two tables and must still be reported as the single edit "Projector".
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(refusals.first().edits.first().refusedName, c.refusedName);
        EXPECT_FALSE(refusals.first().waiting);
        EXPECT_EQ(refusals.first().reason, QStringLiteral("Not allowed"));

        // The history entry is gone with its upload: nothing is left to send.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM changelog WHERE id = '%1'").arg(entry)), "0");
        EXPECT_EQ(count("ps_crud"), 0);
        upload();
        // With the queue empty the second `upload` must make no request, so the refused one is the
        // only addition.
        EXPECT_EQ(uploads().size(), before + 1);
    }
}

TEST_F(RefusedUploadTest, HistoryOfOtherElementsStillGoesUp)
{
    // Two items change in one transaction, so a single refusal takes both edits and their entries
    // h1 and h2.
    edit({"UPDATE items SET name = 'Beamer' WHERE id = 'projector'", "UPDATE items SET count = 5 WHERE id = 'drill'"},
         {{"h1", "projector", "update", R"({"name":{"oldValue":"Projector","newValue":"Beamer"}})"},
          {"h2", "drill", "update", R"({"count":{"oldValue":"1","newValue":"5"}})"}});
    // Written in a transaction of its own with no row change, h3 waits in the queue behind the
    // refused batch and must outlive it.
    edit({}, {{"h3", "room", "update", R"({"name":{"oldValue":"Room","newValue":"Hall"}})", "label"}});
    refuseNext = 1;
    upload();
    ASSERT_EQ(refusals.size(), 1);
    ASSERT_EQ(refusals.first().edits.size(), 2);
    EXPECT_EQ(refusals.first().edits[0], (tovrik::RefusedEdit{"items", "projector", "Projector", "Beamer"}));
    // The last field is filled only when a refused edit renamed the element. Drill had its count
    // changed, so it stays empty.
    EXPECT_EQ(refusals.first().edits[1], (tovrik::RefusedEdit{"items", "drill", "Drill", ""}));
    EXPECT_EQ(value("SELECT group_concat(id) FROM changelog"), "h3");

    upload();
    EXPECT_EQ(count("ps_crud"), 0);
    // Request 0 was the refused one and did carry h1 and h2, so the search starts at request 1.
    const QString sent = sentSince(1);
    EXPECT_TRUE(sent.contains(R"("id":"h3")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains(R"("id":"h1")") || sent.contains(R"("id":"h2")")) << sent.toStdString();
}

// The refused edit's own history never goes up, across a restart; an accepted edit merged into the
// same entry keeps its part of it.
TEST_F(RefusedUploadTest, TheRefusedEditsHistoryStaysBehindAcrossARestartAndTheAcceptedPartOfItsEntryGoesUp)
{
    // A restart between the refusal and the history entry's turn: a new connector over the same file.
    edit({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"},
         {{"h1", "projector", "update", R"({"name":{"oldValue":"Projector","newValue":"Projector REFUSED"}})"}});
    refuseNext = 1;
    upload();
    reopen();
    upload();
    // Still the single refused request: the upload after the restart found nothing to send.
    EXPECT_EQ(uploads().size(), 1);
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector");

    // The refused edit and an accepted edit of the same item, the second merged into the first's
    // entry.
    tovrik::Item before = itemNow("projector");
    // The edit is given as the new item and the item before it; here only the name differs.
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.name = "Projector REFUSED"}), before).run()).isRight());
    // Ten seconds later is still close enough for the tracker to merge the second edit into the
    // open entry, as the count of one entry below confirms.
    clock->advanceSeconds(10);
    before = itemNow("projector");
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.count = 2}), before).run()).isRight());
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");
    // Two edits are queued by now. Only the first upload, the rename, is refused; `uploadAll` then
    // sends the rest, which the backend accepts.
    refuseNext = 1;
    uploadAll();
    // Skips the two refused requests, the one before the restart and the rename just now, as both
    // contained the refused name.
    const QString sent = sentSince(2);
    EXPECT_TRUE(sent.contains(R"({"op":"PATCH","table":"items","id":"projector","data":{"count":2,)")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("REFUSED")) << sent.toStdString();
    // The row reads at once as the organisation will hold it: its name back, the later count kept.
    EXPECT_EQ(value("SELECT name || ' ' || count FROM items WHERE id = 'projector'"), "Projector 2");

    // Brings the accepted changes back from the service. The row must read the same afterwards,
    // which shows that the local undo and the organisation's store agree.
    syncBack();
    EXPECT_EQ(value("SELECT name || ' ' || count FROM items WHERE id = 'projector'"), "Projector 2");
    // Takes the id from the one local entry and looks it up in the organisation's store, so the
    // check is on what arrived there.
    const std::optional<json> entry = [&]() -> std::optional<json> {
        const QString id = value("SELECT id FROM changelog");
        return store.row("changelog", id.toStdString());
    }();
    ASSERT_TRUE(entry.has_value()) << "the accepted edit's entry reached the organisation";
    // The merged entry held a name part and a count part; only the count part, 1 to 2, may remain.
    // Both sides are parsed so that key order and spacing don't matter.
    EXPECT_EQ(json::parse(entry->value("data", "{}")), json::parse(R"({"count":{"oldValue":"1","newValue":"2"}})"));
}

TEST_F(RefusedUploadTest, AnEditAfterARefusalStartsAHistoryEntryOfItsOwn)
{
    tovrik::Item before = itemNow("projector");
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.name = "Projector REFUSED"}), before).run()).isRight());
    refuseNext = 1;
    upload();

    // Within the merge window: a new entry, sent whole, with only this edit in it.
    clock->advanceSeconds(60);
    // Read again so that the edit starts from the row as the undo left it.
    before = itemNow("projector");
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.count = 2}), before).run()).isRight());
    upload();
    EXPECT_EQ(count("ps_crud"), 0);
    const QString sent = sentSince(1);
    // The organisation never received the first entry, so the new one has to go up as a full PUT;
    // a PATCH would address a row that isn't there.
    EXPECT_TRUE(sent.contains(R"({"op":"PUT","table":"changelog")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains(R"("op":"PATCH","table":"changelog")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("REFUSED")) << sent.toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");
    EXPECT_EQ(value("SELECT json_extract(data, '$.count.newValue') FROM changelog"), "2");
}

} // namespace
