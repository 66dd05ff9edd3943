/*
 * Lays out samples of the kit's text components as a gallery section, all from the constructor.
 * Samples that take a plain colour value from the scheme sit in a SchemeBuiltView, so that they
 * can be built again with another scheme; the others are made once. The lettered points are
 * prepared before the list, because two of them bind a translated rich text to the finished
 * widget.
 */
#include "tovrik/presentation/pages/components/small_sections.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/text/abc_point.h"
#include "tovrik_ui/components/text/bullet_point.h"
#include "tovrik_ui/components/text/c_icon_bullet_list.h"
#include "tovrik_ui/components/text/c_icon_label.h"
#include "tovrik_ui/components/text/c_section_title.h"
#include "tovrik_ui/components/text/c_small_label.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {


// A lettered point of a rich text of the table, its highlighted words in regular 14 tertiary.
AbcPoint *richPoint(const char *letter, RichTextRead read)
{
    // One style is listed, so the reads passed in below use emphasis index 0 only.
    const RichTextSpan rich(std::move(read), {[](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }});
    auto *point = new AbcPoint(text(letter), {}, rich.builder());
    // Binding needs an existing point, so it follows the construction. The rich text itself is a
    // local and ends with this call; the point keeps only what builder() and bindTo() gave it.
    rich.bindTo(point);
    return point;
}

} // namespace

TextSection::TextSection() : ComponentsSection(text("Text"))
{
    auto *a = richPoint("a.", [](const Translations &t, const RichEmphasis &e) { return t.ifEveryPieceHasItsOwnUniqueBarCode(e(0)); });
    auto *b = richPoint("b.", [](const Translations &t, const RichEmphasis &e) { return t.ifYouHavePiecesInDifferentSystem(e(0)); });
    // No words are highlighted here, so a plain localised text does without richPoint.
    auto *c = new AbcPoint(text("c."), localised(&Translations::whenAnyOfTheseIsNotTrueThenUse));
    // In the last column the spacing of 8 applies on both sides of each gapBox(8), so the lettered
    // points stand 8 + 8 + 8 = 24 apart, against 8 for the bullet points.
    setChildren({new CSectionTitle(text("Section Title")), new CSmallLabel(text("Small Label")),
                 leftAligned(new CIconLabel(IconData{0xE150}, text("Created today"))),
                 (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                     // The icon colour is a value fixed when this runs, while the text style is a
                     // function that receives a scheme of its own.
                     return leftAligned(new CIconLabel(IconData{0xE478}, text("Labels"), s.purple,
                                                       [](const CustomColorScheme &scheme) { return scheme.textStyles.bold14Primary(); }));
                 }))->passingShadows(),
                 (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                     return leftAligned(new CIconText(IconData{0xE316}, text("Kitchen"), 16, text("—"), s.green));
                 }))->passingShadows(),
                 leftAligned(new CIconText(IconData{0xE108}, {}, 16, text("—"))),
                 (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                     return new CIconBulletList({{IconData{0xE182}, text("Scan the code on the label")},
                                                 {IconData{0xE182}, text("Check the item's location")},
                                                 {IconData{0xE182}, text("Confirm the count")}},
                                                s.green);
                 }))->passingShadows(),
                 Column{new BulletPoint(text("First bullet point")), new BulletPoint(text("Second bullet point")),
                           new BulletPoint(text("Third bullet point"))}.spacing(8).widget(),
                 Column{a, gapBox(8), b, gapBox(8), c}.spacing(8).widget()});
}

} // namespace tovrik
