#include "refused_upload_fixture.h"

#include "tovrik/application/use_cases/items/bulk_update_items.h"
#include "tovrik/application/use_cases/items/create_item.h"
#include "tovrik/application/use_cases/items/update_item.h"
#include "tovrik/application/use_cases/labels/bulk_set_item_tags.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/delete_label.h"
#include "tovrik/application/use_cases/labels/set_item_tags.h"
#include "tovrik/application/use_cases/labels/update_label.h"
#include "tovrik/application/use_cases/printing/track_printing.h"

#include "foundation/ids.h"

#include <map>

using nlohmann::json;
using testsupport::await;

namespace {

// Edits made through the use cases while uploads wait; then the queue goes up with the backend
// refusing some batches for good, and the organisation's copy comes back. After every undo the
// device holds what the organisation holds plus the edits still to go up: rows, hierarchy, queue
// and history; every accepted edit's history reaches the organisation and nothing of a refused
// one does, and each refusal names the items and labels as they read when it is told.
class RefusedHistoryTest : public testsupport::RefusedUploadTest {
protected:
    void rename(const QString &id, const QString &name)
    {
        const tovrik::Item before = itemNow(id);
        ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.name = name}), before).run()).isRight());
    }
    tovrik::Label createLabel(const QString &name, tovrik::LabelType type)
    {
        const tovrik::Label label{.id = foundation::Ids::uuidV4(), .type = type, .iconCode = 0, .iconBackgroundColor = "#ff000000", .name = name, .parentId = std::nullopt,
                                  .organizationId = {}, .createdAt = clock->now(), .updatedAt = clock->now()};
        const auto created = await(tovrik::CreateLabel(labels, tracker, useCaseLogger()).call(label).run());
        EXPECT_TRUE(created.isRight()) << (created.isLeft() ? created.left()->toString().toStdString() : std::string());
        return created.isRight() ? created.right() : label;
    }

    // Uploads until the queue is empty; each refusal must read as the rows do when it is told.
    void uploadAllTold()
    {
        for (int turn = 0; turn < 50 && count("ps_crud") > 0; ++turn) {
            const qsizetype heard = refusals.size();
            upload();
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return count("ps_crud") == 0 || refusals.size() >= heard; }));
            for (const tovrik::RefusedChanges &refusal : refusals.mid(heard)) {
                for (const tovrik::RefusedEdit &edit : refusal.edits) {
                    const QString now = value(QStringLiteral("SELECT name FROM %1 WHERE id = '%2'").arg(edit.table, edit.id));
                    if (!now.isEmpty()) {
                        EXPECT_EQ(edit.name, now) << "the refusal names " << edit.id.toStdString() << " as it reads";
                    }
                }
            }
        }
        EXPECT_EQ(count("ps_crud"), 0);
    }

    // The organisation's rows of `table`: id to the columns the test compares.
    std::map<std::string, json> organisation(const std::string &table, const std::vector<std::string> &columns)
    {
        std::map<std::string, json> rows;
        const auto snapshot = store.snapshot("u1", {});
        for (const auto &op : snapshot.ops.count("org1") ? snapshot.ops.at("org1") : decltype(snapshot.ops)::mapped_type{}) {
            if (op->table != table)
                continue;
            if (op->op == "DELETE") {
                rows.erase(op->id);
                continue;
            }
            json kept = json::object();
            for (const std::string &column : columns)
                kept[column] = op->data.value(column, json());
            rows[op->id] = kept;
        }
        return rows;
    }
    std::map<std::string, json> local(const std::string &table, const std::vector<std::string> &columns)
    {
        std::map<std::string, json> rows;
        for (const replivo::Row &row : sql(QStringLiteral("SELECT * FROM %1").arg(QString::fromStdString(table)))) {
            json kept = json::object();
            for (const std::string &column : columns) {
                const QVariant value = row[QString::fromStdString(column)];
                kept[column] = value.isNull() ? json() : json(value.toString().toStdString());
            }
            rows[row[QStringLiteral("id")].toString().toStdString()] = kept;
        }
        return rows;
    }
    static std::map<std::string, json> asText(std::map<std::string, json> rows)
    {
        for (auto &[id, row] : rows)
            for (auto &[column, value] : row.items())
                if (!value.is_null() && !value.is_string())
                    value = value.dump();
        return rows;
    }

    // The device equals the organisation, nothing refers to a missing row and the hierarchy is whole.
    void expectTheOrganisationsCopy()
    {
        const std::vector<std::string> itemColumns{"name", "count", "locationId", "typeId", "lastPrintedAt"};
        const std::vector<std::string> labelColumns{"name", "parentId"};
        const std::vector<std::string> linkColumns{"itemId", "labelId"};
        EXPECT_EQ(local("items", itemColumns), asText(organisation("items", itemColumns)));
        EXPECT_EQ(local("labels", labelColumns), asText(organisation("labels", labelColumns)));
        EXPECT_EQ(local("items_labels", linkColumns), asText(organisation("items_labels", linkColumns)));
        EXPECT_EQ(value("SELECT count(*) FROM labels l WHERE l.parentId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM labels p WHERE p.id = l.parentId)"), "0");
        EXPECT_EQ(value("SELECT count(*) FROM items i WHERE (i.locationId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM labels p WHERE p.id = i.locationId))"
                        " OR (i.typeId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM labels p WHERE p.id = i.typeId))"),
                  "0");
        EXPECT_EQ(value("SELECT count(*) FROM items_labels k WHERE NOT EXISTS (SELECT 1 FROM items i WHERE i.id = k.itemId)"
                        " OR NOT EXISTS (SELECT 1 FROM labels l WHERE l.id = k.labelId)"),
                  "0");
        // Every label stands under each of its ancestors, at the right depth.
        EXPECT_EQ(value("WITH RECURSIVE chain(id, ancestor, depth) AS (SELECT id, id, 0 FROM labels UNION ALL"
                        " SELECT c.id, l.parentId, c.depth + 1 FROM chain c JOIN labels l ON l.id = c.ancestor WHERE l.parentId IS NOT NULL AND c.depth < 20)"
                        " SELECT (SELECT count(*) FROM chain) = (SELECT count(*) FROM label_hierarchy)"
                        " AND NOT EXISTS (SELECT 1 FROM chain c WHERE NOT EXISTS (SELECT 1 FROM label_hierarchy h"
                        " WHERE h.ancestorId = c.ancestor AND h.descendantId = c.id AND h.depth = c.depth))"),
                  "1");
    }

    // The history entries the organisation holds for `element`: their changes.
    QList<json> organisationsHistory(const QString &element)
    {
        QList<json> entries;
        for (const auto &[id, row] : organisation("changelog", {"elementId", "modificationType", "data"})) {
            if (row.value("elementId", json()) == element.toStdString())
                entries.append(json::parse(row.value("data", "{}")));
        }
        return entries;
    }
    QString acceptedUploads() const
    {
        QStringList batches;
        for (const json &batch : store.uploadedBatches())
            batches << QString::fromStdString(batch.dump());
        return batches.join(u'\n');
    }
};

// A print run is refused; the rename after it is not: the run's stamps and its history entry go,
// the rename keeps its own.
TEST_F(RefusedHistoryTest, RefusedPrintingStampsTakeTheirEntryAndLeaveTheRenameAfterThem)
{
    tovrik::ChangelogTracker::PrintedItems printed;
    printed.insert("projector", 1);
    printed.insert("drill", 2);
    ASSERT_TRUE(await(tovrik::TrackPrinting(settings, items, tracker, loggingService, clock)
                                 .call(printed, {itemNow("projector"), itemNow("drill")}, "50x30", "labels")
                                 .run())
                    .isRight());
    rename("drill", "Drill 2");
    refuses = [](const json &batch) { return batch.dump().find("lastPrintedAt") != std::string::npos; };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_FALSE(refusals.first().waiting);
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'drill'"), "Drill 2");
    EXPECT_EQ(organisationsHistory("").size(), 0) << "no printing entry";
    EXPECT_EQ(organisationsHistory("drill"), (QList<json>{json::parse(R"({"name":{"oldValue":"Drill","newValue":"Drill 2"}})")}));
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");
    EXPECT_EQ(organisation("items", {"lastModifiedByUserId"}).at("drill").value("lastModifiedByUserId", json()), "u1");
}

// Two renames while uploads wait, the second merged into the first's entry; the first is refused:
// the entry keeps the second and goes up, from the name the organisation had.
TEST_F(RefusedHistoryTest, TwoQuickRenamesTheFirstRefusedLeaveTheSecondsHistory)
{
    rename("projector", "Projector Q1");
    clock->advanceSeconds(10);
    rename("projector", "Projector Q2");
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1") << "the tracker merged the renames";
    refuses = [](const json &batch) { return batch.dump().find("\"Projector Q1\"") != std::string::npos && testsupport::holds(batch, "items", "projector"); };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.first().edits, (QList<tovrik::RefusedEdit>{{"items", "projector", "Projector Q2", "Projector Q1"}}));
    EXPECT_FALSE(refusals.first().waiting);
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector Q2");
    EXPECT_EQ(organisationsHistory("projector"), (QList<json>{json::parse(R"({"name":{"oldValue":"Projector","newValue":"Projector Q2"}})")}));
    EXPECT_FALSE(acceptedUploads().contains("Projector Q1")) << acceptedUploads().toStdString();
    // The second rename was made by u1, as the first: the organisation holds who made it.
    EXPECT_EQ(organisation("items", {"lastModifiedByUserId"}).at("projector").value("lastModifiedByUserId", json()), "u1");
    EXPECT_EQ(value("SELECT lastModifiedByUserId FROM items WHERE id = 'projector'"), "u1");
}

// A count change and a rename of one item, each with its entry written in its own write and the
// rename merged into the count's entry; the rename is refused: the entry keeps the count alone.
TEST_F(RefusedHistoryTest, AnEditAfterAnotherIsRefusedAlone)
{
    const tovrik::Item before = itemNow("projector");
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.count = 2}), before).run()).isRight());
    clock->advanceSeconds(5);
    rename("projector", "Projector REFUSED");
    refuses = [](const json &batch) { return batch.dump().find("REFUSED") != std::string::npos && testsupport::holds(batch, "items", "projector"); };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 1);
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT name || ' ' || count FROM items WHERE id = 'projector'"), "Projector 2");
    EXPECT_EQ(organisationsHistory("projector"), (QList<json>{json::parse(R"({"count":{"oldValue":"1","newValue":"2"}})")}));
    EXPECT_FALSE(acceptedUploads().contains("REFUSED")) << acceptedUploads().toStdString();
}

// A new location and a new tag are refused after a label was moved under the one, an item placed in
// it and tagged with the other: those keep their rows without the references, which never go up.
TEST_F(RefusedHistoryTest, NothingPointsAtARefusedNewLabel)
{
    const tovrik::Label box = createLabel("Box", tovrik::LabelType::location);
    const tovrik::Label shelf = labelNow("shelf");
    ASSERT_TRUE(await(tovrik::UpdateLabel(labels, tracker, useCaseLogger()).call(shelf.copyWith({.parentId = box.id}), shelf).run()).isRight());
    const tovrik::Item drill = itemNow("drill");
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(drill.copyWith({.locationId = box.id}), drill).run()).isRight());
    const tovrik::Label urgent = createLabel("Urgent", tovrik::LabelType::tag);
    ASSERT_TRUE(await(tovrik::SetItemTags(itemsLabels, tracker).call("drill", {urgent.id}).run()).isRight());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM label_hierarchy WHERE ancestorId = '%1' AND descendantId = 'shelf'").arg(box.id)), "1");
    refuses = [box, urgent](const json &batch) {
        return testsupport::holds(batch, "labels", box.id.toStdString(), "PUT") || testsupport::holds(batch, "labels", urgent.id.toStdString(), "PUT");
    };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 2);
    QStringList named;
    for (const tovrik::RefusedEdit &edit : refusals.first().edits)
        named << edit.name;
    EXPECT_EQ(named, (QStringList{"Box", "Shelf", "Drill"}));
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT count(*) FROM labels WHERE name IN ('Box', 'Urgent')"), "0");
    EXPECT_EQ(value("SELECT coalesce(parentId, 'none') FROM labels WHERE id = 'shelf'"), "none");
    EXPECT_EQ(value("SELECT coalesce(locationId, 'none') FROM items WHERE id = 'drill'"), "none");
    EXPECT_FALSE(acceptedUploads().contains(box.id)) << acceptedUploads().toStdString();
    EXPECT_FALSE(acceptedUploads().contains(urgent.id)) << acceptedUploads().toStdString();
}

// Deleting a label that has a child is one edit; refused, both are back as they were and neither
// history entry goes up.
TEST_F(RefusedHistoryTest, ARefusedLabelDeletionIsOneChangeWhateverChildrenItMoved)
{
    serviceSends({{"labels", "cupboard", label("Cupboard", "room")}});
    ASSERT_TRUE(await(tovrik::DeleteLabel(labels, tracker, useCaseLogger()).call("room").run()).isRight());
    EXPECT_EQ(value("SELECT coalesce(parentId, 'none') FROM labels WHERE id = 'cupboard'"), "none");
    refuses = [](const json &batch) { return testsupport::holds(batch, "labels", "room", "DELETE"); };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.first().edits, (QList<tovrik::RefusedEdit>{{"labels", "room", "Room", ""}}));
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT parentId FROM labels WHERE id = 'cupboard'"), "room");
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "0");
    EXPECT_EQ(store.uploadedBatches().size(), 0u);
}

// A refused rename of an item whose accepted rename has not come back yet waits for the
// organisation's copy, and says so; the entry keeps the accepted rename.
TEST_F(RefusedHistoryTest, ARefusedRenameWaitsForTheAcceptedOneBeforeIt)
{
    rename("projector", "Projector P1");
    clock->advanceSeconds(10);
    rename("projector", "Projector P2");
    refuses = [](const json &batch) { return batch.dump().find("\"Projector P2\"") != std::string::npos && testsupport::holds(batch, "items", "projector"); };

    uploadAllTold();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().waiting);
    EXPECT_EQ(refusals.first().edits, (QList<tovrik::RefusedEdit>{{"items", "projector", "Projector P2", "Projector P2"}}));
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector P2");
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector P1");
    EXPECT_EQ(organisationsHistory("projector"), (QList<json>{json::parse(R"({"name":{"oldValue":"Projector","newValue":"Projector P1"}})")}));
}

// Edits of one element through two writers, the first or the second refused (`refused`: which
// upload). A writer that queues a row unchanged (no entry of its own) takes nothing of the next
// edit's history: only the refused edit's history goes, and the accepted one reaches the
// organisation.
class WriterThenEdit : public RefusedHistoryTest {
protected:
    // Refuses for good the `which`-th upload from now on (1: the next), and no other.
    void refuseUpload(int which)
    {
        refuses = [n = std::make_shared<int>(0), which](const json &) { return ++*n == which; };
    }

    // Uploads with `refused` refused, brings the organisation's copy back and compares.
    void settle(int refused)
    {
        refuseUpload(refused);
        uploadAllTold();
        ASSERT_EQ(refusals.size(), 1);
        syncBack();
        expectTheOrganisationsCopy();
        const std::vector<std::string> columns{"elementId", "modificationType", "data"};
        EXPECT_EQ(local("changelog", columns), asText(organisation("changelog", columns)));
        EXPECT_EQ(local("items", {"lastModifiedByUserId"}), asText(organisation("items", {"lastModifiedByUserId"})));
    }

    tovrik::Item newItem(const QString &id, const QString &name) const
    {
        tovrik::Item item;
        item.id = id;
        item.name = name;
        item.count = 1;
        item.itemId = name.toUpper().remove(u' ') + QStringLiteral("-1");
        item.createdAt = clock->now();
        item.updatedAt = clock->now();
        return item;
    }

    static QList<json> renamed(const std::string &from, const std::string &to)
    {
        return {json{{"name", {{"oldValue", from}, {"newValue", to}}}}};
    }

    void groupMoveThenRename(int refused)
    {
        json drill = item("Drill", 1);
        drill["locationId"] = "shelf";
        serviceSends({{"items", "drill", drill}});
        const tovrik::Item projector = itemNow("projector");
        const tovrik::Item unchanged = itemNow("drill");
        ASSERT_TRUE(await(tovrik::BulkUpdateItems(items, tracker, useCaseLogger())
                              .call({{projector.copyWith({.locationId = QStringLiteral("shelf")}), projector},
                                     {unchanged.copyWith({.locationId = QStringLiteral("shelf")}), unchanged}})
                              .run())
                        .isRight());
        clock->advanceSeconds(10);
        rename("drill", "Drill 2");
        settle(refused);
        EXPECT_EQ(organisationsHistory("projector").size(), refused == 1 ? 0 : 1);
        EXPECT_EQ(organisationsHistory("drill"), refused == 2 ? QList<json>() : renamed("Drill", "Drill 2"));
    }

    void saveWithoutChangeThenRename(int refused)
    {
        const tovrik::Item drill = itemNow("drill");
        ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(drill, drill).run()).isRight());
        clock->advanceSeconds(10);
        rename("drill", "Drill 2");
        settle(refused);
        EXPECT_EQ(organisationsHistory("drill"), refused == 2 ? QList<json>() : renamed("Drill", "Drill 2"));
    }

    void sameTagsThenRename(int refused)
    {
        const auto tagged = await(tovrik::BulkSetItemTags(itemsLabels, tracker, useCaseLogger()).call({"projector"}, {"shelf"}).run());
        ASSERT_TRUE(tagged.isRight() && tagged.right().failed == 0);
        clock->advanceSeconds(10);
        rename("projector", "Beamer");
        settle(refused);
        EXPECT_EQ(organisationsHistory("projector"), refused == 2 ? QList<json>() : renamed("Projector", "Beamer"));
    }

    void printingThenRename(int refused)
    {
        tovrik::ChangelogTracker::PrintedItems printed;
        printed.insert("drill", 2);
        ASSERT_TRUE(await(tovrik::TrackPrinting(settings, items, tracker, loggingService, clock).call(printed, {itemNow("drill")}, "50x30", "labels").run())
                        .isRight());
        clock->advanceSeconds(10);
        rename("drill", "Drill 2");
        settle(refused);
        EXPECT_EQ(organisationsHistory("").size(), refused == 1 ? 0 : 1);
        EXPECT_EQ(organisationsHistory("drill"), refused == 2 ? QList<json>() : renamed("Drill", "Drill 2"));
    }
};

TEST_F(WriterThenEdit, GroupMoveWithAnUnchangedItemRefused) { groupMoveThenRename(1); }
TEST_F(WriterThenEdit, RenameAfterAGroupMoveRefused) { groupMoveThenRename(2); }
TEST_F(WriterThenEdit, SaveWithoutChangeRefused) { saveWithoutChangeThenRename(1); }
TEST_F(WriterThenEdit, RenameAfterASaveWithoutChangeRefused) { saveWithoutChangeThenRename(2); }
TEST_F(WriterThenEdit, TagRewriteWithTheSameTagsRefused) { sameTagsThenRename(1); }
TEST_F(WriterThenEdit, RenameAfterATagRewriteRefused) { sameTagsThenRename(2); }
TEST_F(WriterThenEdit, PrintingRefused) { printingThenRename(1); }
TEST_F(WriterThenEdit, RenameAfterPrintingRefused) { printingThenRename(2); }

// A label created and renamed while uploads wait; the creation is refused: the label goes, and so
// do the rename and its part of the entry. Nothing of the label goes up after the undo.
TEST_F(WriterThenEdit, ARenameOfARefusedNewLabelNeverGoesUp)
{
    const tovrik::Label box = createLabel("Box", tovrik::LabelType::location);
    clock->advanceSeconds(10);
    ASSERT_TRUE(await(tovrik::UpdateLabel(labels, tracker, useCaseLogger()).call(box.copyWith({.name = QStringLiteral("Crate")}), box).run()).isRight());
    const qsizetype before = uploads().size();

    settle(1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM labels WHERE id = '%1'").arg(box.id)), "0");
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM changelog WHERE elementId = '%1'").arg(box.id)), "0");
    EXPECT_FALSE(sentSince(before + 1).contains(box.id)) << sentSince(before + 1).toStdString();
    EXPECT_FALSE(acceptedUploads().contains(box.id));
}

// The same for a new item whose count is changed after it.
TEST_F(WriterThenEdit, ACountChangeOfARefusedNewItemNeverGoesUp)
{
    const tovrik::Item lamp = newItem(foundation::Ids::uuidV4(), "Lamp");
    const auto created = await(tovrik::CreateItem(items, tracker, useCaseLogger(), [] { return std::optional<QString>("u1"); }).call(lamp).run());
    ASSERT_TRUE(created.isRight());
    clock->advanceSeconds(10);
    const tovrik::Item stored = itemNow(lamp.id);
    ASSERT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(stored.copyWith({.count = 3}), stored).run()).isRight());
    const qsizetype before = uploads().size();

    settle(1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM items WHERE id = '%1'").arg(lamp.id)), "0");
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM changelog WHERE elementId = '%1'").arg(lamp.id)), "0");
    EXPECT_FALSE(sentSince(before + 1).contains(lamp.id)) << sentSince(before + 1).toStdString();
}

// An import writes its rows and their "created" entries in one write, as the import does; a rename
// of an imported item merges into its entry.
class ImportThenRename : public WriterThenEdit {
protected:
    void importLamp()
    {
        const tovrik::Item lamp = newItem("lamp", "New Lamp");
        const tovrik::Changelog created{.id = foundation::Ids::uuidV4(),
                                        .data = {{"name", tovrik::ChangeValue{std::nullopt, QStringLiteral("New Lamp")}}},
                                        .elementType = tovrik::ChangelogElementType::item,
                                        .elementId = lamp.id,
                                        .modificationType = tovrik::ChangelogModificationType::create,
                                        .userId = QStringLiteral("u1"),
                                        .userName = std::nullopt,
                                        .organizationId = QStringLiteral("org1"),
                                        .createdAt = clock->now(),
                                        .updatedAt = clock->now()};
        const auto itemsRepository = items;
        const auto changelogRepository = changelogs;
        await(database->writeTransaction([=](replivo::SqliteConnection &c) {
            itemsRepository->insertNewItemsOn(c, {lamp});
            changelogRepository->insertNewEntriesOn(c, {created});
        }));
        clock->advanceSeconds(10);
        rename("lamp", "Table Lamp");
    }
};

TEST_F(ImportThenRename, TheRenameRefusedLeavesTheImportedEntryAsImported)
{
    importLamp();
    EXPECT_EQ(value("SELECT count(*) FROM changelog WHERE elementId = 'lamp'"), "1") << "the rename merged into the import's entry";
    settle(2);
    EXPECT_EQ(value("SELECT name FROM items WHERE id = 'lamp'"), "New Lamp");
    const QList<json> history = organisationsHistory("lamp");
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first()["name"]["newValue"], "New Lamp") << history.first().dump();
    EXPECT_EQ(history.first().size(), 1u) << history.first().dump();
}

TEST_F(ImportThenRename, TheImportRefusedTakesTheRenameWithIt)
{
    importLamp();
    const qsizetype before = uploads().size();
    settle(1);
    EXPECT_EQ(value("SELECT count(*) FROM items WHERE id = 'lamp'"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM changelog WHERE elementId = 'lamp'"), "0");
    EXPECT_FALSE(sentSince(before + 1).contains("lamp")) << sentSince(before + 1).toStdString();
}

// An edit refused, then an accepted edit of the element that leaves the queue before its entry is
// stored (an entry written apart from its edit): the entry is stored and goes up.
TEST_F(RefusedHistoryTest, ALateEntryOfAnAcceptedEditAfterARefusalIsStored)
{
    change({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"});
    refuseNext = 1;
    upload();
    ASSERT_EQ(refusals.size(), 1);
    clock->advanceSeconds(30);
    change({"UPDATE items SET name = 'Beamer' WHERE id = 'projector'"});
    upload();
    await(tracker->trackUpdate({{"name", tovrik::ChangeValue{"Projector", "Beamer"}}}, "projector", tovrik::ChangelogElementType::item));
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");

    uploadAllTold();
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(organisationsHistory("projector"), (QList<json>{json::parse(R"({"name":{"oldValue":"Projector","newValue":"Beamer"}})")}));
}

// A write that dies at any of its steps (the item's row, its history entry, the queue) leaves the
// edit with its history or neither.
TEST_F(RefusedHistoryTest, AnEditDiesWithItsHistoryOrStandsWithIt)
{
    for (const QString &table : {QStringLiteral("ps_data__items"), QStringLiteral("ps_data__changelog"), QStringLiteral("ps_crud")}) {
        SCOPED_TRACE(table.toStdString());
        const QString queued = value("SELECT count(*) FROM ps_crud");
        change({QStringLiteral("CREATE TEMP TRIGGER killed BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'killed'); END").arg(table),
                QStringLiteral("CREATE TEMP TRIGGER killedUpdate BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'killed'); END").arg(table)});
        const tovrik::Item before = itemNow("projector");
        EXPECT_TRUE(await(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.name = "Killed"}), before).run()).isLeft());
        change({"DROP TRIGGER temp.killed", "DROP TRIGGER temp.killedUpdate"});
        EXPECT_EQ(value("SELECT name FROM items WHERE id = 'projector'"), "Projector");
        EXPECT_EQ(value("SELECT count(*) FROM changelog"), "0");
        EXPECT_EQ(value("SELECT count(*) FROM ps_crud"), queued);
    }
    rename("projector", "Beamer");
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "1");
}

} // namespace
