/*
 * Gives hand-made queue entries to the functions that prepare an upload batch and compares what
 * they return, with no database or backend involved. Entries are built by op and compared through
 * names, which shows operation, table and id but not the data. In the filter test the read-only
 * tables are taken out first, and the later filters work on what is left.
 */
#include "tovrik/infrastructure/database/powersync/upload_batch.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using foundation::OrderedJson;
using replivo::CrudEntry;
using replivo::UpdateType;
namespace batch = tovrik::upload_batch;

namespace {

// Without data the entry's data stays empty, which is different from an empty object; the sort and
// the filters have to cope with such entries.
CrudEntry op(UpdateType type, const char *table, const char *id, std::optional<OrderedJson> data = std::nullopt)
{
    CrudEntry entry;
    entry.op = type;
    entry.table = QString::fromLatin1(table);
    entry.id = QString::fromLatin1(id);
    entry.data = std::move(data);
    return entry;
}

// "op table/id" of each entry.
QStringList names(const QList<CrudEntry> &entries)
{
    QStringList out;
    for (const CrudEntry &e : entries)
        out << replivo::updateTypeText(e.op) + ' ' + e.table + '/' + e.id;
    return out;
}

} // namespace

// Upserts run from labels over items to items_labels, with mystery last, and deletes run the other
// way: items/i9 before the labels, and the child label before its parent although the queue held
// the parent first. Within a table the queue decides, so i1 stays before i2.
TEST(UploadBatch, OrdersParentsFirstUpsertsBeforeDeletesAndKeepsQueueOrderOtherwise)
{
    const auto put = UpdateType::put;
    const auto del = UpdateType::remove;
    // The delete of the child carries its parentId, since the sort has nothing else that ties it
    // to the parent.
    const QList<CrudEntry> queued = {
        op(del, "items", "i9"),
        op(put, "labels", "child", OrderedJson{{"parentId", "parent"}}),
        op(put, "items", "i1"),
        op(del, "labels", "parent"),
        op(del, "labels", "child", OrderedJson{{"parentId", "parent"}}),
        op(put, "labels", "parent"),
        op(UpdateType::patch, "labels", "parent", OrderedJson{{"name", "x"}}),
        op(put, "mystery", "m1"),
        op(del, "user_settings", "s1"),
        op(put, "items_labels", "il1"),
        op(del, "mystery", "m2"),
        op(put, "items", "i2"),
    };
    EXPECT_EQ(names(batch::sortCrudOperations(queued)),
              QStringList({"PUT labels/parent", "PATCH labels/parent", "PUT labels/child", "PUT items/i1", "PUT items/i2",
                           "PUT items_labels/il1", "PUT mystery/m1", "DELETE mystery/m2", "DELETE user_settings/s1",
                           "DELETE items/i9", "DELETE labels/child", "DELETE labels/parent"}));

    // A parent cycle ends; every operation stays exactly once.
    const QList<CrudEntry> cycle = {op(put, "labels", "a", OrderedJson{{"parentId", "b"}}), op(put, "labels", "b", OrderedJson{{"parentId", "a"}})};
    // Each label names the other as its parent. The expected order puts b, the parent of the first
    // entry, ahead of a and ends there.
    EXPECT_EQ(names(batch::topologicalSortLabels(cycle)), QStringList({"PUT labels/b", "PUT labels/a"}));
}

TEST(UploadBatch, FiltersReadOnlyOrphanedAndRedundantOperations)
{
    const QList<CrudEntry> queued = {
        op(UpdateType::put, "organization", "o"), op(UpdateType::put, "member", "m"), op(UpdateType::put, "session", "s"),
        op(UpdateType::put, "items", "mine", OrderedJson{{"organizationId", "session-org"}}),
        op(UpdateType::put, "items", "known", OrderedJson{{"organizationId", "known-org"}}),
        op(UpdateType::put, "changelog", "orphan", OrderedJson{{"organizationId", "gone-org"}}),
        op(UpdateType::patch, "items", "patch", OrderedJson{{"name", "x"}}),
        op(UpdateType::put, "user_settings", "other-table", OrderedJson{{"organizationId", "gone-org"}}),
        op(UpdateType::remove, "label_hierarchy", "h1"),
    };
    const QList<CrudEntry> writable = batch::withoutReadOnly(queued);
    // Nine entries less organization, member and session.
    EXPECT_EQ(writable.size(), 6);
    // In the order of first appearance and without repeats: gone-org is carried by two entries and
    // listed once.
    EXPECT_EQ(batch::organizationIdsOf(writable), QStringList({"session-org", "known-org", "gone-org"}));
    // Only the changelog entry goes. The patch names no organisation, and the user_settings entry
    // passes with the same gone-org, so the rule does not reach that table.
    EXPECT_EQ(names(batch::filterOrphanedOrgOperations(writable, QStringLiteral("session-org"), {QStringLiteral("known-org")})),
              QStringList({"PUT items/mine", "PUT items/known", "PATCH items/patch", "PUT user_settings/other-table",
                           "DELETE label_hierarchy/h1"}));

    // Hierarchy deletes go only together with a label delete.
    EXPECT_EQ(batch::filterRedundantDeletes(writable).size(), 6);
    QList<CrudEntry> withLabelDelete = writable;
    withLabelDelete.append(op(UpdateType::remove, "labels", "l1"));
    // Seven entries less the hierarchy delete. The size alone would also fit a lost label delete,
    // so the next line checks that this one is still there.
    EXPECT_EQ(batch::filterRedundantDeletes(withLabelDelete).size(), 6);
    EXPECT_EQ(batch::filterRedundantDeletes(withLabelDelete).last().table, QStringLiteral("labels"));
}

TEST(UploadBatch, NormalisesTheZoneBlankOfListedDateFieldsOnly)
{
    // Covers a time with and without milliseconds, offsets of both signs, a text that merely looks
    // like an offset, and a date field holding a number.
    const OrderedJson data{{"createdAt", "2026-03-10 12:00:00.000 -05:00"}, {"lastPrintedAt", "2026-03-10 12:00:00 +01:00"},
                           {"description", "a +b"}, {"updatedAt", 5}};
    const OrderedJson items = *batch::normalizeOpDataDates(data, QStringLiteral("items"));
    EXPECT_EQ(items["createdAt"], "2026-03-10 12:00:00.000-05:00");
    EXPECT_EQ(items["lastPrintedAt"], "2026-03-10 12:00:00+01:00");
    EXPECT_EQ(items["description"], "a +b");
    EXPECT_EQ(items["updatedAt"], 5);
    // The same field names stay untouched here: the list of date fields depends on the table.
    EXPECT_EQ(*batch::normalizeOpDataDates(data, QStringLiteral("label_hierarchy")), data);
    // An entry without data stays without data instead of gaining an empty object.
    EXPECT_FALSE(batch::normalizeOpDataDates(std::nullopt, QStringLiteral("items")).has_value());
}
