#include "refused_upload_fixture.h"

#include "tovrik/application/use_cases/items/update_item.h"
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
        ASSERT_TRUE(afterHistory(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(before.copyWith({.name = name}), before).run()).isRight());
    }
    tovrik::Label createLabel(const QString &name, tovrik::LabelType type)
    {
        const tovrik::Label label{.id = foundation::Ids::uuidV4(), .type = type, .iconCode = 0, .iconBackgroundColor = "#ff000000", .name = name, .parentId = std::nullopt,
                                  .organizationId = {}, .createdAt = clock->now(), .updatedAt = clock->now()};
        const auto created = afterHistory(tovrik::CreateLabel(labels, tracker, useCaseLogger()).call(label).run());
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
    ASSERT_TRUE(afterHistory(tovrik::TrackPrinting(settings, items, tracker, loggingService, clock)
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
}

// Two edits go into the queue before the first one's history entry; the second is refused: the
// first keeps its entry.
TEST_F(RefusedHistoryTest, AnEditQueuedBeforeTheEntryOfTheOneBeforeItIsRefusedAlone)
{
    change({"UPDATE items SET count = 2 WHERE id = 'projector'"});
    change({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"});
    await(tracker->trackUpdate({{"count", tovrik::ChangeValue{"1", "2"}}}, "projector", tovrik::ChangelogElementType::item));
    clock->advanceSeconds(5);
    await(tracker->trackUpdate({{"name", tovrik::ChangeValue{"Projector", "Projector REFUSED"}}}, "projector", tovrik::ChangelogElementType::item));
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
    ASSERT_TRUE(afterHistory(tovrik::UpdateLabel(labels, tracker, useCaseLogger()).call(shelf.copyWith({.parentId = box.id}), shelf).run()).isRight());
    const tovrik::Item drill = itemNow("drill");
    ASSERT_TRUE(afterHistory(tovrik::UpdateItem(items, tracker, useCaseLogger()).call(drill.copyWith({.locationId = box.id}), drill).run()).isRight());
    const tovrik::Label urgent = createLabel("Urgent", tovrik::LabelType::tag);
    ASSERT_TRUE(afterHistory(tovrik::SetItemTags(itemsLabels, tracker).call("drill", {urgent.id}).run()).isRight());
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
    ASSERT_TRUE(afterHistory(tovrik::DeleteLabel(labels, tracker, useCaseLogger()).call("room").run(), 2).isRight());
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

// The entry of a refused edit is written only after the undo (the tracker was slow): it is never
// stored, and a later edit of the item has an entry of its own.
TEST_F(RefusedHistoryTest, AnEntryWrittenAfterTheUndoOfItsEditIsNeverStored)
{
    change({"UPDATE items SET name = 'Projector REFUSED' WHERE id = 'projector'"});
    refuseNext = 1;
    upload();
    ASSERT_EQ(refusals.size(), 1);
    await(tracker->trackUpdate({{"name", tovrik::ChangeValue{"Projector", "Projector REFUSED"}}}, "projector", tovrik::ChangelogElementType::item));
    EXPECT_EQ(value("SELECT count(*) FROM changelog"), "0");

    clock->advanceSeconds(30);
    rename("projector", "Beamer");
    uploadAllTold();
    syncBack();
    expectTheOrganisationsCopy();
    EXPECT_EQ(organisationsHistory("projector"), (QList<json>{json::parse(R"({"name":{"oldValue":"Projector","newValue":"Beamer"}})")}));
}

} // namespace
