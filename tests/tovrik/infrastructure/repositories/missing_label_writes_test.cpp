#include "register_fixture.h"

#include "tovrik/domain/errors/missing_label_error.h"

#include <functional>

using namespace tovrik;
using namespace testsupport;

namespace {

// Writes that set a location, type, parent or tag to a label deleted just before (on another
// device, by an undone upload): each is refused as a whole with the missing label named, and no
// row names a label that is not there.
class MissingLabelWritesTest : public RegisterFixture {
protected:
    // Every row of the tables such writes touch, as text: what must stay as it was.
    QString rows()
    {
        QStringList out;
        for (const char *query : {"SELECT id, name, locationId, typeId FROM items ORDER BY id",
                                  "SELECT itemId, labelId FROM items_labels ORDER BY itemId, labelId",
                                  "SELECT id, name, parentId FROM labels ORDER BY id"})
            for (const replivo::Row &row : testsupport::await(database->getAll(QString::fromLatin1(query)))) {
                QStringList values;
                for (const QVariant &value : row.values())
                    values.append(value.isNull() ? QStringLiteral("-") : value.toString());
                out.append(values.join(u'|'));
            }
        return out.join(u'\n');
    }

    static Label label(const QString &id, LabelType type, const std::optional<QString> &parentId = std::nullopt)
    {
        return Label{.id = id, .type = type, .iconCode = 1, .iconBackgroundColor = "#ff00ff00", .name = id, .parentId = parentId,
                     .organizationId = {}, .createdAt = {}, .updatedAt = {}};
    }

    Item stored(const QString &id) { return firstValue(repository->watchItem(id)).value(); }
};

template <typename T>
RepositoryErrorPtr failureOf(const foundation::TaskEither<RepositoryErrorPtr, T> &task)
{
    const auto result = testsupport::await(task.run());
    return result.isLeft() ? result.left() : nullptr;
}

TEST_F(MissingLabelWritesTest, AWriteSettingADeletedLabelIsRefusedWhole)
{
    // Each label is made and deleted before the write, as the user's choice was; "gone" never held a row.
    const struct {
        const char *what;
        Label deleted;
        std::function<RepositoryErrorPtr()> write;
    } cases[] = {
        {"new item's location", label("attic", LabelType::location),
         [this] { return failureOf(repository->createItem(item("e", "Eel", 1, "E1").copyWith({.locationId = QString("attic")}))); }},
        {"new items' type", label("boxes", LabelType::type),
         [this] {
             return failureOf(repository->createItems({item("e", "Eel", 1, "E1"), item("f", "Fig", 1, "F1").copyWith({.typeId = QString("boxes")})}));
         }},
        {"changed item's location", label("attic", LabelType::location),
         [this] { return failureOf(repository->updateItem(stored("c").copyWith({.locationId = QString("attic")}))); }},
        {"group type change", label("boxes", LabelType::type),
         [this] {
             return failureOf(repository->bulkUpdateItems({stored("a").copyWith({.typeId = QString("boxes")}), stored("c").copyWith({.typeId = QString("boxes")})}));
         }},
        {"tags of a group", label("green", LabelType::tag),
         [this] { return failureOf(itemsLabels->bulkSetItemTags({"a", "b"}, {"red", "green"})); }},
        {"new items with tags", label("green", LabelType::tag),
         [this] { return failureOf(itemsLabels->createItemsWithTags({item("e", "Eel", 1, "E1")}, {"green"})); }},
        {"links of items", label("green", LabelType::tag),
         [this] { return failureOf(itemsLabels->createItemLabels({{"b", {"red"}}, {"c", {"green"}}})); }},
        {"new label's parent", label("attic", LabelType::location),
         [this] { return failureOf(labels->createLabel(label("shelf", LabelType::location, QString("attic")))); }},
        {"moved label's parent", label("attic", LabelType::location),
         [this] {
             return failureOf(labels->updateLabel(firstValue(labels->watchLabel("kitchen")).value().copyWith({.parentId = QString("attic")})));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::await(labels->createLabel(c.deleted).run()).isRight());
        ASSERT_TRUE(testsupport::await(labels->deleteLabel(c.deleted.id).run()).isRight());
        const QString before = rows();

        const RepositoryErrorPtr error = c.write();

        const auto missing = std::dynamic_pointer_cast<const MissingLabelError>(error);
        ASSERT_NE(missing, nullptr) << (error ? error->toString().toStdString() : "the write succeeded");
        EXPECT_EQ(missing->labelIds(), QStringList{c.deleted.id});
        EXPECT_EQ(rows(), before);
    }
    EXPECT_TRUE(testsupport::await(database->getAll("SELECT id FROM items_labels WHERE labelId NOT IN (SELECT id FROM labels)")).isEmpty());
}

// A deleted label stays named by its items and children, as the deletion leaves them: a write that
// does not set it anew (a rename, a move elsewhere of another field) goes through and keeps it.
TEST_F(MissingLabelWritesTest, AReferenceTheRowHoldsAlreadyIsNotSetAnew)
{
    ASSERT_TRUE(testsupport::await(labels->createLabel(label("shelf", LabelType::location, QString("kitchen"))).run()).isRight());
    sql("DELETE FROM labels WHERE id IN ('kitchen', 'tools')");

    ASSERT_EQ(failureOf(repository->updateItem(stored("b").copyWith({.name = QString("Plantain")}))), nullptr);
    EXPECT_EQ(stored("b").locationId, QString("kitchen"));
    ASSERT_EQ(failureOf(repository->bulkUpdateItems({stored("b").copyWith({.locationId = QString("home")}), stored("d").copyWith({.count = 12})})), nullptr);
    EXPECT_EQ(stored("b").locationId, QString("home"));
    EXPECT_EQ(stored("b").typeId, QString("tools"));
    EXPECT_EQ(stored("d").typeId, QString("tools"));
    const Label shelf = firstValue(labels->watchLabel("shelf")).value();
    ASSERT_EQ(failureOf(labels->updateLabel(shelf.copyWith({.name = QString("Top shelf")}))), nullptr);
    EXPECT_EQ(firstValue(labels->watchLabel("shelf")).value().parentId, QString("kitchen"));

    // Setting it again on another item is setting it anew.
    const auto refused = std::dynamic_pointer_cast<const MissingLabelError>(failureOf(repository->updateItem(stored("a").copyWith({.typeId = QString("tools")}))));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->labelIds(), QStringList{"tools"});
}

} // namespace
