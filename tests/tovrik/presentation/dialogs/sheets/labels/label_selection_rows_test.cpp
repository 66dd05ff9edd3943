/*
 * Checks how a flat list of labels becomes the rows of a selection sheet.
 * LabelSelectionRows::tree() nests and sorts the labels first, and search() and selected() then
 * work on that tree and give flat rows. Most tests share one constant list, and shape() turns rows
 * into strings, so that order and depth are compared together.
 */
#include "tovrik/presentation/dialogs/sheets/utils/label_selection_rows.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

Label label(const QString &id, const QString &name, std::optional<QString> parent = std::nullopt)
{
    Label made;
    made.id = id;
    made.iconCode = 0xE2C2;
    made.iconBackgroundColor = QStringLiteral("#ffe49329");
    made.name = name;
    made.parentId = parent;
    return made;
}

// "id:title" of the rows depth first, children indented by "-".
QStringList shape(const QList<SelectionSheetItem> &rows, const QString &indent = {})
{
    QStringList out;
    for (const SelectionSheetItem &row : rows) {
        out << indent + row.id;
        // The streamed list is appended item by item, so the result stays flat. Each level adds
        // one dash: shelf, two levels below house, becomes "--shelf".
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
    // Roots compare by the first code unit that differs: Z (0x5A) comes before g (0x67), and Č
    // (0x10C) after both.
    EXPECT_EQ(shape(LabelSelectionRows::tree(kLabels)),
              (QStringList{"house", "-attic", "-kitchen", "--shelf", "lost", "zed", "garage", "cech"}));
    const QList<SelectionSheetItem> flat = LabelSelectionRows::search(LabelSelectionRows::tree(kLabels), "shelf");
    ASSERT_EQ(flat.size(), 1);
    EXPECT_EQ(flat[0].subtitle, QString("House / Kitchen"));
}

TEST(LabelSelectionRows, AnIconTheFontCannotShowGivesTheKindsDefault)
{
    Label synced = label("synced", "Synced");
    synced.iconCode = 0x110000; // beyond every code point
    Label tag = synced;
    tag.id = "tag";
    tag.type = LabelType::tag;
    const QList<SelectionSheetItem> rows = LabelSelectionRows::tree({synced, tag, label("kept", "Kept")});
    ASSERT_EQ(rows.size(), 3);
    // Kept sorts before the two labels named Synced, so row 0 has its own code and rows 1 and 2
    // have the defaults.
    EXPECT_EQ(int(rows[0].icon.codePoint), 0xE2C2);
    EXPECT_EQ(int(rows[1].icon.codePoint), 0xE2C2);
    EXPECT_EQ(int(rows[2].icon.codePoint), 0xE478);
}

TEST(LabelSelectionRows, HiddenLabelsGoWithTheirWholeSubtrees)
{
    // Hiding kitchen takes shelf along. It does not become a root, unlike lost, whose parent was
    // never in the list.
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
    // Attic matches "  house " only through its parent, once the blanks around the text are
    // ignored.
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
    // The order of the ids passed in does not count, and an id without a row is dropped. Shelf has
    // no dashes because it no longer hangs under its ancestors.
    EXPECT_EQ(shape(rows), (QStringList{"house", "shelf", "garage"}));
}

} // namespace
