/*
 * Builds the import preview widgets straight from hand-made rows, with no wizard, file or picker
 * involved, and checks what they show. Each test hands a new widget to the fixture's mounting
 * helper and then reads it back through its accessors, or through child widgets looked up by
 * object name. Clicks are checked through callbacks that write to local variables. Where one test
 * mounts several variants in turn, it deletes the earlier widget before placing the next. The last
 * test covers the separate gallery versions of the cards and tables, which take their own plain
 * data structs.
 */
#include "bulk_insert_fixture.h"

#include "tovrik/presentation/pages/bulk_insert/import_preview_cards.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/gallery/label_preview_table.h"
#include "tovrik_ui/gallery/preview_cards.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace bulkinsert;
using namespace tovrik_ui;

namespace {

class ImportPreviewCardsTest : public testsupport::ScreenTest {
protected:
    // Several checks compare displayed wording such as "Tag", "Error" or "Invalid type", so the
    // English texts have to be in place before a widget is built.
    void SetUp() override { setTexts(textsOf(AppLocale::en)); }

    // Mounts the widget at the given width and moves time on before returning it, so callers check
    // the state after that wait and not the first frame. The concrete type is kept, which lets
    // callers use the card's own accessors.
    template <typename W>
    W *place(W *widget, int width = 420)
    {
        W *shown = mount(widget, width);
        advance(600);
        return shown;
    }
};

ImportItemRow itemRow(QList<ImportRowError> errors = {})
{
    ImportItemRow row;
    row.rowNumber = 1;
    row.name = QStringLiteral("Drill");
    // The status follows from the list: no errors gives a valid row, one or more an error row. It
    // must be worked out before the list is moved away on the next line, or it would be read from
    // a moved-from list.
    row.status = errors.isEmpty() ? ImportRowStatus::valid : ImportRowStatus::error;
    row.errors = std::move(errors);
    return row;
}

TEST_F(ImportPreviewCardsTest, ItemFieldsAndCodeLine)
{
    const QColor red = lightColorScheme().red;
    // Each case pairs a row with the field texts, the red flags and the code line it must give. An
    // unset location or type reads as a dash and is not red. When a row has both "OWN" and the
    // generated "AB12CD34", the generated one is expected. An empty codeLine means that the card
    // has no code widget at all, not a blank one.
    const struct {
        const char *name;
        ImportItemRow row;
        QString location, type;
        bool locationRed, typeRed;
        std::optional<QString> codeLine;
    } cases[] = {
        {"no location or type", itemRow(), "—", "—", false, false, std::nullopt},
        {"a missing location", itemRow({ImportLocationNotFoundError("Attic")}).copyWith({.locationName = QString("Attic"), .typeName = QString("Tools")}),
         "Attic", "Tools", true, false, std::nullopt},
        {"a missing type", itemRow({ImportTypeNotFoundError("Gadgets")}).copyWith({.typeName = QString("Gadgets")}), "—", "Gadgets", false, true,
         std::nullopt},
        {"a generated code", itemRow().copyWith({.code = QString("OWN"), .generatedCode = QString("AB12CD34")}), "—", "—", false, false,
         QString("AB12CD34")},
        {"its own code", itemRow().copyWith({.code = QString("D-1")}), "—", "—", false, false, QString("D-1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *card = place(new ItemPreviewCard(c.row, {}));
        // Stops here on a wrong count, because the checks below index into the list.
        ASSERT_EQ(card->fieldValues().size(), 3);
        EXPECT_EQ(card->fieldValues()[0]->shownText(), c.location);
        EXPECT_EQ(card->fieldValues()[1]->shownText(), c.type);
        // Comparing with the flag tests both directions: a field that is red without a matching
        // error fails just like one that should be red and isn't.
        EXPECT_EQ(card->fieldValues()[0]->textColor() == red, c.locationRed);
        EXPECT_EQ(card->fieldValues()[1]->textColor() == red, c.typeRed);
        auto *code = card->findChild<TextSpanView *>("code");
        EXPECT_EQ(code != nullptr, c.codeLine.has_value());
        if (code && c.codeLine) {
            EXPECT_EQ(code->plainText(), *c.codeLine);
        }
        delete card;
    }
}

TEST_F(ImportPreviewCardsTest, ErrorRowsListTheirErrors)
{
    // An item row lists every error; a label row shows its first one only.
    auto *item = place(new ItemPreviewCard(itemRow({ImportLocationNotFoundError("Attic"), ImportTagNotFoundError("Blue")}), {}));
    EXPECT_EQ(item->findChildren<CIconText *>("errorLine").size(), 2);
    EXPECT_TRUE(item->errorChip());

    ImportLabelRow label;
    label.rowNumber = 2;
    label.name = QStringLiteral("Shelf");
    label.rawType = QStringLiteral("shelf");
    label.status = ImportRowStatus::error;
    // The order matters: the banner must come from the first error, so its title starts with
    // "Invalid type" and the missing parent isn't shown.
    label.errors = {ImportInvalidTypeError("shelf"), ImportParentNotFoundError("Attic")};
    auto *card = place(new LabelPreviewCard(label, {}));
    // The pointer is set only when there is exactly one banner, so both none and two fail the
    // assertion that follows.
    const auto *banners = card->findChildren<CInfoBanner *>("errorBanner").size() == 1 ? card->findChild<CInfoBanner *>("errorBanner") : nullptr;
    ASSERT_TRUE(banners);
    EXPECT_TRUE(banners->titleText().startsWith("Invalid type")) << banners->titleText().toStdString();
    // A row whose kind is not resolved reads as a green tag.
    EXPECT_EQ(card->kindChip()->accessibleName(), "Tag");
    EXPECT_EQ(card->kindChip()->foreground(), lightColorScheme().green);
    EXPECT_EQ(card->statusChip()->accessibleName(), "Error");
}

TEST_F(ImportPreviewCardsTest, TheStatsBarWithoutErrors)
{
    ValidationStatsBar::Texts texts{[](int n) { return UiText(QStringLiteral("%1 Valid").arg(n)); },
                                    [](int n) { return UiText(QStringLiteral("%1 errors").arg(n)); }, UiText("Show all"),
                                    UiText("Errors only")};
    bool asked = false;
    // The switch starts off, so one click must pass true to the callback. With zero errors the
    // chip and the switch are still expected to be there.
    auto *bar = place(new ValidationStatsBar(12, 0, false, [&asked](bool on) { asked = on; }, texts));
    EXPECT_EQ(bar->errorChip()->accessibleName(), "0 errors");
    EXPECT_TRUE(bar->toggle()->isVisible());
    QTest::mouseClick(bar->toggle(), Qt::LeftButton);
    EXPECT_TRUE(asked);
}

TEST_F(ImportPreviewCardsTest, TheDisplayLayoutsOfTheGallery)
{
    using namespace tovrik_ui::gallery;
    const QList<LabelPreviewData> rows{
        {1, LabelPreviewType::location, std::nullopt, "Building A", LabelPreviewStatus::valid, std::nullopt},
        {2, LabelPreviewType::location, QString("Building A"), "Floor 1", LabelPreviewStatus::valid, std::nullopt},
        {3, LabelPreviewType::type, std::nullopt, "Electronics", LabelPreviewStatus::valid, std::nullopt},
        {4, LabelPreviewType::tag, std::nullopt, "Fragile", LabelPreviewStatus::error, QString("Label 'Fragile' already exists")},
        {5, LabelPreviewType::tag, QString("Nowhere"), "Loose", LabelPreviewStatus::error, QString("Parent not found: Nowhere")},
    };
    EXPECT_EQ(toString(LabelPreviewLayout::compact), "LabelPreviewLayout.compact");
    EXPECT_EQ(toString(ItemPreviewStatus::error), "ItemPreviewStatus.error");

    QList<int> removed;
    const auto onRemove = [&removed](int number) { removed << number; };
    auto *cards = place(new LabelPreviewTable(rows, onRemove, LabelPreviewLayout::cards));
    // Index 3 is the fourth remove button, and the callback must report 4, the row's own number
    // and not its position in the list.
    QTest::mouseClick(cards->findChildren<QWidget *>("remove").at(3), Qt::LeftButton);
    EXPECT_EQ(removed, QList<int>{4});
    shoot("label-preview-table-cards");
    delete cards;

    auto *compact = place(new LabelPreviewTable(rows.mid(0, 1), onRemove, LabelPreviewLayout::compact));
    EXPECT_EQ(compact->dividerCount(), 0);
    delete compact;
    compact = place(new LabelPreviewTable(rows, onRemove, LabelPreviewLayout::compact));
    // Dividers stand only between rows: five rows give four, and the single row above gives none.
    EXPECT_EQ(compact->dividerCount(), 4);
    shoot("label-preview-table-compact");
    delete compact;

    // On a narrow screen the table scrolls sideways and keeps its columns.
    auto *table = place(new LabelPreviewTable(rows, onRemove, LabelPreviewLayout::table), 360);
    ASSERT_TRUE(table->scrollArea());
    EXPECT_GE(table->scrollArea()->widget()->width(), LabelPreviewTable::minTableWidth);
    // A maximum above zero means that the content is wider than the 360 wide view, so there is
    // something to scroll.
    EXPECT_GT(table->scrollArea()->horizontalScrollBar()->maximum(), 0);
    shoot("label-preview-table-table");

    // The display item card: the code line always, fields red by the words of the errors.
    delete table;
    // The only error is about the location, so "Attic" must turn red while "Tools" keeps its
    // normal colour.
    const ItemPreviewData data{"Drill", "D-1", "Attic", "Tools", 2, {"Red", "Blue"}, ItemPreviewStatus::error,
                               QStringList{"Location not found: Attic"}};
    // The name is qualified because the using directive in this test also brings in the gallery's
    // card, and the bare name would be ambiguous with the import card used in the tests above.
    auto *item = place(new tovrik_ui::gallery::ItemPreviewCard(data, {}));
    EXPECT_EQ(item->fieldValues()[0]->textColor(), lightColorScheme().red);
    EXPECT_NE(item->fieldValues()[1]->textColor(), lightColorScheme().red);
    EXPECT_EQ(item->findChild<TextSpanView *>("code")->plainText(), "D-1");
    EXPECT_EQ(item->type(), CSurfaceType::transparent);
}

} // namespace
