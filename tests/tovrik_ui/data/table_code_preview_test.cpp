/*
 * Mounts tables, detail rows and a code preview at fixed widths and checks the rectangles, texts
 * and colours they report. The table cases build their options from small list helpers and pass
 * them through one fixture method that creates and mounts the widget. Measurements then come from
 * the grid inside the table, which counts rows in two ways: in text lookups the header is row -1,
 * while in the list of row rectangles it is index 0 and the data starts at 1. The last case has no
 * expectations of its own and renders the components together into one image.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/data/c_code_preview.h"
#include "tovrik_ui/components/data/c_detail_row.h"
#include "tovrik_ui/components/data/c_table.h"
#include "tovrik_ui/components/data/table_grid.h"
#include "tovrik_ui/components/data/table_scrollbar.h"
#include "tovrik_ui/components/extra/c_status_chip.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tovrik_ui;

namespace {

constexpr IconData fileIcon{0xE230}; // "file-text"
// Built from the code point, so the comparison doesn't depend on how the source file is encoded.
const QString dash = QString(QChar(0x2014));

// Cells are read as UTF-8, which lets the Czech literals in the screenshot case go through the
// same helper. An empty literal becomes an empty text and is not dropped, so the cells after it
// keep their columns.
QList<UiText> texts(std::initializer_list<const char *> cells)
{
    QList<UiText> list;
    for (const char *cell : cells)
        list << UiText(QString::fromUtf8(cell));
    return list;
}

// The rows are identical on purpose: callers vary the count alone, and a count of 0 gives an empty
// list.
QList<QList<UiText>> rows(int count)
{
    QList<QList<UiText>> list;
    for (int i = 0; i < count; ++i)
        list << texts({"Hammer", "Garage", "HAM-1"});
    return list;
}

// Height of one text line as ascent plus descent, without any leading. Layout may round or add a
// little, so callers compare with a tolerance of 1.
qreal oneLine() { return AppTextStyles::regular14().metrics().ascent() + AppTextStyles::regular14().metrics().descent(); }

class TableTest : public testsupport::ScreenTest {
protected:
    // The options are moved into the new table. The default width of 400 is what the equal-column
    // cases use, and the scroll case passes a narrower one.
    CTable *table(CTableOptions options, int width = 400) { return mount(new CTable(std::move(options)), width); }
};

TEST_F(TableTest, EmptyCellsShowADashAndTextsStayPlain)
{
    // The second row has one cell for three headers. Its missing cells must read like empty ones,
    // so column 2 of row 1 gives the dash.
    auto *t = table({.headers = texts({"Name", "", "Code"}), .rows = {texts({"<b>Box</b>", "", "B-1"}), texts({"Jar"})}});
    TableGrid *grid = t->grid();
    EXPECT_EQ(grid->cellText(-1, 1), dash);
    EXPECT_EQ(grid->cellText(0, 1), dash);
    EXPECT_EQ(grid->cellText(0, 0), "<b>Box</b>"); // shown as typed, never as markup
    EXPECT_EQ(grid->cellBlock(0, 0).plainText(), "<b>Box</b>");
    // A short row is filled up, so its columns line up with the header's.
    EXPECT_EQ(grid->cellText(1, 2), dash);
}

TEST_F(TableTest, DividersBetweenDataRowsOnly)
{
    // A divider stands between two neighbouring data rows, so n rows have n - 1 of them and none
    // lies under the header. Three rows give 2 dividers but 4 row rectangles, because the header
    // has a rectangle too.
    for (const auto &[count, dividers] : {std::pair{1, 0}, std::pair{3, 2}}) {
        auto *t = table({.headers = texts({"Name", "Location", "Code"}), .rows = rows(count)});
        EXPECT_EQ(t->grid()->dividerRects().size(), dividers) << count;
        EXPECT_EQ(t->grid()->rowRects().size(), count + 1) << count;
        // Each pass takes its table out of the host's column before deleting it, so the next one
        // is laid out without a leftover above it.
        host().column()->removeWidget(t);
        delete t;
    }
}

TEST_F(TableTest, EllipsisKeepsOneLineWrapGrows)
{
    // The same row is used in both modes, so a difference in height can come from the overflow
    // setting alone.
    const QList<QList<UiText>> longRow{texts({"A very long name of a thing that does not fit in its column at all", "Garage", "X"})};
    auto *cut = table({.headers = texts({"Name", "Location", "Code"}), .rows = longRow, .overflow = CTableOverflow::ellipsis});
    auto *wrapped = table({.headers = texts({"Name", "Location", "Code"}), .rows = longRow, .overflow = CTableOverflow::wrap});
    EXPECT_NEAR(cut->grid()->cellTextRect(0, 0).height(), oneLine(), 1);
    // Index 0 is the header and index 1 the data row: a cut text must leave its row as high as a
    // header with short labels.
    EXPECT_EQ(cut->grid()->rowRects()[1].height(), cut->grid()->rowRects()[0].height());
    // Two lines or more, less one pixel for rounding.
    EXPECT_GT(wrapped->grid()->cellTextRect(0, 0).height(), 2 * oneLine() - 1);
    EXPECT_GT(wrapped->grid()->rowRects()[1].height(), cut->grid()->rowRects()[1].height());
    // Both share the width equally among the columns.
    EXPECT_EQ(cut->grid()->cellTextRect(0, 0).width(), cut->grid()->cellTextRect(0, 2).width());
}

TEST_F(TableTest, SpacingTable)
{
    // Padding is the inset at the row's two ends, and space is the gap that follows each column,
    // the last one included.
    struct Case {
        CTableColumnSpacing spacing;
        qreal padding, space;
    };
    // Traced for compact in a grid 400 wide: the three columns share 400 - 2 * 12 - 3 * 8 = 352,
    // about 117.33 each. The first text starts at 12, the second at 12 + 117.33 + 8 = 137.33, and
    // the third ends at 380, which leaves 8 + 12 up to the edge.
    for (const Case &c : {Case{CTableColumnSpacing::compact, 12, 8}, Case{CTableColumnSpacing::normal, 16, 16},
                          Case{CTableColumnSpacing::wide, 24, 24}}) {
        auto *t = table({.headers = texts({"Name", "Location", "Code"}), .rows = rows(2), .columnSpacing = c.spacing});
        const TableGrid *g = t->grid();
        const QString name = toString(c.spacing);
        EXPECT_EQ(g->cellTextRect(0, 0).left(), c.padding) << name.toStdString();
        EXPECT_EQ(g->cellTextRect(0, 1).left(), g->cellTextRect(0, 0).right() + c.space) << name.toStdString();
        // The last cell keeps its space, then the row's padding.
        EXPECT_NEAR(g->cellTextRect(0, 2).right() + c.space + c.padding, g->width(), 0.01) << name.toStdString();
        // 12 above and below every row.
        EXPECT_NEAR(g->rowRects()[0].height(), 24 + oneLine(), 1) << name.toStdString();
        host().column()->removeWidget(t);
        delete t;
    }
    // The names carry the enum's type as a prefix, and the spacing name also labels the failures
    // in the loop above.
    EXPECT_EQ(toString(CTableColumnSpacing::wide), "CTableColumnSpacing.wide");
    EXPECT_EQ(toString(CTableOverflow::scroll), "CTableOverflow.scroll");
}

TEST_F(TableTest, ScrollModeIsFixedWidthAndDragScrolls)
{
    auto *t = table({.headers = texts({"Name", "Location", "Type", "Tags", "Code", "Count"}),
                     .rows = {texts({"Hammer", "Garage", "Tool", "red", "HAM-1", "1"}), texts({"Jar", "Kitchen", "Glass", "", "J-2", "6"})},
                     .overflow = CTableOverflow::scroll,
                     .columnWidth = 100},
                    360);
    // Six columns of 100, each followed by 16, plus 16 at both ends make 728. The grid takes that
    // full width although the table is mounted at 360, which leaves 368 to scroll.
    EXPECT_EQ(t->grid()->width(), 6 * (100 + 16) + 2 * 16);
    EXPECT_EQ(t->grid()->cellTextRect(0, 1).width(), 100);
    // Asserted and not just expected, because the rest of the case makes no sense without a
    // scrolling area.
    ASSERT_NE(t->scrollArea(), nullptr);
    EXPECT_TRUE(t->scrollbar()->isVisible()); // always shown while there is more to see
    EXPECT_EQ(t->scrollPosition(), 0);

    // The events go to the grid itself, so the coordinates below are the grid's own and not those
    // of the visible part.
    QWidget *cells = t->grid();
    QTest::mousePress(cells, Qt::LeftButton, {}, QPoint(200, 30));
    // The move is built by hand so that it states the left button as held. A move has no button of
    // its own, hence NoButton first and the held one second.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 30), cells->mapToGlobal(QPointF(80, 30)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(cells, &move);
    // After the scroll, x = 80 in the grid lies further left on the screen than it did for the
    // move. The release must therefore only end the drag and not count as another movement.
    QTest::mouseRelease(cells, Qt::LeftButton, {}, QPoint(80, 30));
    // The content follows the pointer: dragging from 200 to 80 moves it 120 to the left, so the
    // position grows from 0 to 120.
    EXPECT_EQ(t->scrollPosition(), 120);

    // New rows keep the position.
    t->setRows({texts({"Saw", "Garage", "Tool", "", "SAW-1", "1"})});
    // The replaced rows need a new layout, and the position is only worth reading once that has
    // been done.
    settle();
    EXPECT_EQ(t->scrollPosition(), 120);
}

TEST_F(TableTest, DetailRowTrailingWinsOverTheValue)
{
    // Both a value and a trailing widget are given, to show which one the row uses. The red value
    // colour has no effect on that choice.
    auto *chip = new CStatusChip(QStringLiteral("Admin"), CAccentColor::purple);
    auto *withTrailing = mount(new CDetailRow({.label = QStringLiteral("Role"), .value = QStringLiteral("ignored"), .trailing = chip,
                                               .valueColor = Qt::red}),
                               360);
    EXPECT_FALSE(withTrailing->showsValue());
    // QRect::right() is the last pixel inside, one less than left + width, so 1 is added to
    // compare it with the row's width.
    EXPECT_EQ(chip->geometry().right() + 1, withTrailing->width()); // pushed to the end
    auto *coloured = mount(new CDetailRow({.label = QStringLiteral("Expires"), .value = QStringLiteral("in 3 days"), .valueColor = Qt::red}), 360);
    EXPECT_TRUE(coloured->showsValue());
    EXPECT_EQ(coloured->valueStyle().color, QColor(Qt::red));
    // No 1 is added here, unlike for the chip's geometry: this edge is compared as left + width.
    EXPECT_EQ(coloured->valueRect().right(), coloured->width());
    auto *plain = mount(new CDetailRow({.label = QStringLiteral("Code"), .value = QStringLiteral("HAM-1")}), 360);
    // With no colour given, the value falls back to the primary text colour of the light scheme.
    EXPECT_EQ(plain->valueStyle().color, lightColorScheme().textPrimary);
}

TEST_F(TableTest, CodePreviewKeepsLinesVerbatim)
{
    // The last line starts with two spaces, which would be lost if the preview trimmed or
    // collapsed its text.
    const QString csv = QStringLiteral("name;location;count\nHammer;Garage;1\n  Jar;Kitchen;6");
    auto *preview = mount(new CCodePreview(csv, QStringLiteral("items.csv"), fileIcon), 400);
    EXPECT_EQ(preview->content().text(), csv);
    // Three source lines stay three at the content's width, so none of them wraps.
    EXPECT_EQ(preview->content().lineCount(preview->contentRect().width()), 3);
    // Each line is 14 * 1.6 = 22.4 high, so three take 67.2. The tolerance of half a pixel leaves
    // room for rounding.
    EXPECT_NEAR(preview->contentRect().height(), 3 * 14 * 1.6, 0.5);
    // The header bar: 8 above and below a small icon button (4 of padding), the bar spanning the card.
    EXPECT_EQ(preview->copyIconRect().right() + 16, preview->headerRect().right());
    EXPECT_EQ(preview->contentRect().top(), preview->headerRect().bottom() + 16);
}

TEST_F(TableTest, Screenshot)
{
    // Covers markup shown as typed, a cut text and an empty cell in one compact table, with Czech
    // headers that need their accents drawn.
    host().add(new CTable({.headers = texts({"Název", "Umístění", "Kód"}),
                           .rows = {texts({"<b>Box</b>", "Garáž", "HAM-1"}),
                                    texts({"A very long name of a thing that does not fit", "", "J-2"}), texts({"Pila", "Dílna", "SAW-1"})},
                           .columnSpacing = CTableColumnSpacing::compact}));
    host().add(new CTable({.headers = texts({"Name", "Location", "Code"}),
                           .rows = {texts({"A very long name of a thing that wraps onto lines", "Kitchen", "J-2"})},
                           .overflow = CTableOverflow::wrap}));
    // Six columns of 100 are wider than the 420 set below, so the picture includes the scrolling
    // state.
    host().add(new CTable({.headers = texts({"name", "location", "type", "tags", "code", "count"}),
                           .rows = {texts({"Hammer", "Garage", "Tool", "red", "HAM-1", "1"}), texts({"Jar", "Kitchen", "", "", "J-2", "6"})},
                           .overflow = CTableOverflow::scroll,
                           .columnWidth = 100}));
    host().add(new CCodePreview(QStringLiteral("name;location;count\nHammer;Garage;1\nJar;Kitchen;6"), QStringLiteral("Příklad CSV"), fileIcon));
    host().add(new CDetailRow({.label = QStringLiteral("Code"), .value = QStringLiteral("HAM-1")}));
    host().add(new CDetailRow({.label = QStringLiteral("Expires"), .value = QStringLiteral("in 3 days"), .valueColor = QColor::fromRgba(0xFFCD4266)}));
    // Mounted last, when the other components are already in the host, so the image shows them
    // together.
    mount(new CDetailRow({.label = QStringLiteral("Role"), .trailing = new CStatusChip(QStringLiteral("Admin"), CAccentColor::purple)}), 420);
    shoot(QStringLiteral("table_code_preview"));
}

} // namespace
