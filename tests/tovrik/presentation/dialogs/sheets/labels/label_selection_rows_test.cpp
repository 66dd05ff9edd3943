#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

Label label(const QString &id, const QString &name, std::optional<QString> parent = std::nullopt)
{
    return Label{.id = id, .type = LabelType::location, .iconCode = 0xE2C2, .iconBackgroundColor = "#ffe49329", .name = name, .parentId = parent};
}

// "id:title" of the rows depth first, children indented by "-".
QStringList shape(const QList<SelectionSheetItem> &rows, const QString &indent = {})
{
    QStringList out;
    for (const SelectionSheetItem &row : rows) {
        out << indent + row.id;
        out << shape(row.children, indent + u'-');
    }
    return out;
}

//   House ─┬─ kitchen ── shelf
//          └─ attic
//   garage (lower case: after every upper-case name)
//   Zed
//   Čech (a code unit above every ASCII letter)
//   lost: parent "gone" is not in the list
const QList<Label> kLabels{label("kitchen", "Kitchen", "house"), label("garage", "garage"), label("house", "House"),
                           label("shelf", "Shelf", "kitchen"),   label("attic", "Attic", "house"),   label("zed", "Zed"),
                           label("cech", "Čech"),                label("lost", "Lost", "gone")};

TEST(LabelSelectionRows, SortsByCodeUnitsAndMakesOrphansRoots)
{
    EXPECT_EQ(shape(LabelSelectionRows::tree(kLabels)),
              (QStringList{"house", "-attic", "-kitchen", "--shelf", "lost", "zed", "garage", "cech"}));
    const QList<SelectionSheetItem> flat = LabelSelectionRows::search(LabelSelectionRows::tree(kLabels), "shelf");
    ASSERT_EQ(flat.size(), 1);
    EXPECT_EQ(flat[0].subtitle, QString("House / Kitchen"));
}

TEST(LabelSelectionRows, HiddenLabelsGoWithTheirWholeSubtrees)
{
    EXPECT_EQ(shape(LabelSelectionRows::tree(kLabels, {"kitchen"})), (QStringList{"house", "-attic", "lost", "zed", "garage", "cech"}));
    EXPECT_EQ(shape(LabelSelectionRows::tree(kLabels, {"house", "zed"})), (QStringList{"lost", "garage", "cech"}));
}

TEST(LabelSelectionRows, SearchFindsThroughAncestorsIgnoringCase)
{
    const QList<SelectionSheetItem> tree = LabelSelectionRows::tree(kLabels);
    const struct {
        QString query;
        QStringList ids;
    } cases[] = {
        {"KITCH", {"kitchen", "shelf"}},              // the label and everything below it
        {"  house ", {"house", "attic", "kitchen", "shelf"}},
        {"č", {"cech"}},
        {"nothing", {}},
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const SelectionSheetItem &row : LabelSelectionRows::search(tree, c.query)) {
            EXPECT_TRUE(row.children.isEmpty()) << c.query.toStdString();
            ids << row.id;
        }
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
    // A blank text keeps the tree as it is.
    EXPECT_EQ(LabelSelectionRows::search(tree, "   "), tree);
}

TEST(LabelSelectionRows, SelectedRowsComeFlatInTreeOrder)
{
    const QList<SelectionSheetItem> rows = LabelSelectionRows::selected(LabelSelectionRows::tree(kLabels), {"garage", "shelf", "house", "unknown"});
    EXPECT_EQ(shape(rows), (QStringList{"house", "shelf", "garage"}));
}

} // namespace
