/*
 * Checks the icon catalogue against the bundled font's list and then drives the picker built from
 * it. The picker joins a rail of category buttons with a list that builds its blocks as they are
 * needed: tapping the rail scrolls the list, and the list's first visible block decides which
 * button is lit. A tapped icon goes to the caller, and the highlight waits until the caller hands
 * the icon back. Tests that tap the rail let time run before they read the list.
 */
#include "support/screen/screen_test.h"
#include "text_tables.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/icon_picker/category_list_controller.h"
#include "tovrik/presentation/components/icon_picker/icons_data.h"
#include "tovrik/presentation/components/icon_picker/select_icon_navigation.h"
#include "tovrik/presentation/components/icon_picker/select_icon_page_body.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"

#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include <QFile>
#include <QScrollBar>
#include <QSet>

using namespace tovrik;
using tovrik_ui::CIconStyle;
using tovrik_ui::IconData;

namespace {

// The code points of the bundled icon font's own table.
QSet<char32_t> fontCodePoints()
{
    QSet<char32_t> codes;
    // A file that cannot be opened gives an empty set, which the caller must rule out before it
    // trusts a lookup.
    QFile file(QStringLiteral(ORDOVA_ASSETS_DIR "/fonts/phosphor-codepoints.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    while (!file.atEnd()) {
        // The code point is the second field of a line, read as hexadecimal: `name e2c2` gives
        // 0xE2C2. Blank lines and lines starting with # are skipped.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            codes.insert(line.split(u' ').value(1).toUInt(nullptr, 16));
    }
    return codes;
}

class IconPickerTest : public testsupport::ScreenTest {
protected:
    IconPickerTest() { setTexts(table(AppLocale::en)); }

    SelectIconPageBody *mountBody(IconData selected = {0xE2B0, CIconStyle::regular})
    {
        // Picked icons are collected in `chosen` and not passed back to the body, so a test
        // decides itself when the selection changes.
        auto *body = new SelectIconPageBody(iconsData(), selected, tovrik_ui::CSurfaceType::input,
                                            [this](const IconData &icon) { chosen.append(icon); });
        mount(body, 480, 640);
        advance(400);
        return body;
    }
    int railIndex(SelectIconPageBody *body) const { return body->navigation()->currentIndex(); }

    QList<IconData> chosen;
};

TEST_F(IconPickerTest, CatalogueHoldsItsCategoriesInTheBundledFont)
{
    const QList<SelectionIconCategory> catalogue = iconsData();
    const QSet<char32_t> font = fontCodePoints();
    ASSERT_FALSE(font.isEmpty());
    // An icon may stand in several categories, so placements and code points are counted apart:
    // 265 placements of 248 code points leave 17 repeats.
    int total = 0;
    QSet<char32_t> distinct;
    for (const SelectionIconCategory &category : catalogue)
        for (const IconData &icon : category.icons) {
            ++total;
            distinct.insert(icon.codePoint);
            EXPECT_EQ(icon.style, CIconStyle::regular);
            EXPECT_TRUE(font.contains(icon.codePoint)) << std::hex << quint32(icon.codePoint);
        }
    // Exact counts, to be changed together with the catalogue. The 26 categories have indexes 0 to
    // 25, and the tests below use 25 for the last one.
    EXPECT_EQ(catalogue.size(), 26);
    EXPECT_EQ(total, 265);
    EXPECT_EQ(distinct.size(), 248);

    const tovrik_ui::TextTable cs = table(AppLocale::cs);
    EXPECT_EQ(catalogue.first().title.resolve(table(AppLocale::en)), "Animals");
    // The title is resolved with the table passed in, although the fixture has the English texts
    // set.
    EXPECT_EQ(catalogue.first().title.resolve(cs), "Zvířata");
    EXPECT_EQ(catalogue.last().title.resolve(cs), "Ostatní");
    EXPECT_EQ(catalogue[2].icons.first().codePoint, 0xE2C2u);
}

TEST_F(IconPickerTest, RailFollowsTheFirstVisibleBlock)
{
    SelectIconPageBody *body = mountBody();
    EXPECT_EQ(railIndex(body), 0);
    const auto &s = tovrik_ui::lightColorScheme();
    EXPECT_EQ(body->navigation()->buttons()[0]->fill(), s.orange);
    EXPECT_EQ(body->navigation()->buttons()[0]->iconColor(), s.background);
    EXPECT_EQ(body->navigation()->buttons()[1]->fill(), s.surfaceElevated);

    // Scroll by hand until Places (index 2) is the first visible block.
    body->listView()->verticalScrollBar()->setValue(body->list()->rowRect(2).top() + 4);
    // The list now stands 4 pixels past the top of block 2, so block 1 is out of sight and block
    // 2, slightly cut, is the first visible one.
    settle();
    EXPECT_EQ(body->listController()->visibleRange()->first, 2);
    EXPECT_EQ(railIndex(body), 2);
    EXPECT_EQ(body->navigation()->buttons()[2]->fill(), s.orange);
    EXPECT_EQ(body->navigation()->buttons()[0]->fill(), s.surfaceElevated);
}

TEST_F(IconPickerTest, TapScrollsByIndexWithoutBuildingEveryBlock)
{
    SelectIconPageBody *body = mountBody();
    body->navigation()->buttons()[20]->tap();
    // The tap itself moves no highlight.
    EXPECT_EQ(railIndex(body), 0);
    // The rail changes through the list's position, so it is read again once the scroll has ended.
    advance(260);
    EXPECT_FALSE(body->listController()->isAnimating());
    EXPECT_EQ(body->listController()->visibleRange()->first, 20);
    EXPECT_EQ(railIndex(body), 20);
    // Blocks far before it were never needed.
    const QList<int> built = body->list()->builtIndexes();
    // Going from block 0 to block 20 by index must not build the ones between; block 10 stands for
    // those, and the limit of 12 keeps the built share well below the 26.
    EXPECT_FALSE(built.contains(10));
    EXPECT_LT(built.size(), 12);

    // The last category cannot reach the top: the rail rests on whatever is first visible then.
    body->navigation()->buttons()[25]->tap();
    advance(260);
    const QScrollBar *bar = body->listView()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    const int first = body->listController()->visibleRange()->first;
    // The list is at its end with an earlier block still at the top, so the rail shows that
    // block's index and not the 25 that was tapped.
    EXPECT_LT(first, 25);
    EXPECT_EQ(railIndex(body), first);
}

TEST_F(IconPickerTest, SelectionShowsInEveryBlockAndFollowsTheCaller)
{
    // E2B0 stands in Animals and Games.
    SelectIconPageBody *body = mountBody({0xE2B0, CIconStyle::bold});
    // A block is null until the list has built it, so each one is asserted before use. Block 12 is
    // asked for after the rail has scrolled to it.
    ASSERT_NE(body->block(0), nullptr);
    // The selected icon is bold and the question is put in regular, so the match goes by code
    // point and leaves the style aside.
    EXPECT_TRUE(body->block(0)->isHighlighted({0xE2B0, CIconStyle::regular}));
    // Cell 6 here and cell 4 in block 12 are the places of 0xE2B0 in the two categories;
    // reordering the catalogue moves these indexes.
    EXPECT_EQ(body->block(0)->cells()[6]->fill(), tovrik_ui::lightColorScheme().primary);
    body->navigation()->buttons()[12]->tap();
    advance(260);
    ASSERT_NE(body->block(12), nullptr);
    EXPECT_EQ(body->block(12)->cells()[4]->fill(), tovrik_ui::lightColorScheme().primary);

    body->block(12)->cells()[1]->tap();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().codePoint, 0xE1F4u);
    // The tap has reported 0xE1F4 but its cell keeps the plain fill. Once setSelectedIcon is
    // called, the highlight moves from cell 4 to cell 1.
    EXPECT_EQ(body->block(12)->cells()[1]->fill(), tovrik_ui::lightColorScheme().surfaceElevated);
    body->setSelectedIcon(chosen.first());
    EXPECT_EQ(body->block(12)->cells()[1]->fill(), tovrik_ui::lightColorScheme().primary);
    EXPECT_EQ(body->block(12)->cells()[4]->fill(), tovrik_ui::lightColorScheme().surfaceElevated);
}

TEST_F(IconPickerTest, Screenshot)
{
    SelectIconPageBody *body = mountBody({0xE470, CIconStyle::regular});
    body->navigation()->buttons()[2]->tap();
    advance(600);
    shoot("icon_picker");
    // The language changes with the picker open and scrolled, so the second picture shows the same
    // place with Czech titles.
    setTexts(table(AppLocale::cs));
    settle();
    shoot("icon_picker_cs");
}

} // namespace
