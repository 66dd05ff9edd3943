// The gallery's import, quick-add, cards and text sections: their view state and samples.
#include "tovrik/presentation/pages/components/content_sections.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/import_section.h"
#include "tovrik/presentation/pages/components/quick_add_preview_section.h"
#include "tovrik/presentation/pages/components/small_sections.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/cards/c_card_header.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/components/data/c_table.h"
#include "tovrik_ui/components/data/table_grid.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/info/c_summary_card.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/components/text/abc_point.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/event_loop.h"
#include "support/screen/screen_test.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Taps through the sections and checks their state from both sides, in the section's accessors and
// in the widgets that show it. mountSections builds the column and waits for it to enter; tap
// clicks a widget and lets 400 pass, so expectations after a tap read the settled state. Where a
// test needs a certain language, it installs the text table with setTexts before the section is
// built, and once more to change the language of a section already mounted.
class GalleryFormsTest : public testsupport::ScreenTest {
protected:
    QWidget *mountSections(const QList<QWidget *> &sections, int height = 0)
    {
        host().setMargins(12);
        QWidget *column = mount(Column(sections).widget(), 420, height);
        advance(800);
        return column;
    }
    void tap(QWidget *widget)
    {
        // A failed assertion leaves tap alone, not the calling test: the failure is recorded and
        // the test goes on without a click.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        advance(400);
    }
};

TextTable tableOf(AppLocale language)
{
    const AppLocale locale(language);
    testsupport::await(locale.build());
    return TextTable::of(locale.buildSync(), locale.languageCode());
}

TEST_F(GalleryFormsTest, QuickAddChipsCollapseAndCountAIsSharedUpToItsMaximum)
{
    auto *section = new QuickAddPreviewSection;
    mountSections({section});
    // Asks the section for its chips on each call, so the texts read after a tap come from the
    // chips it holds then.
    const auto shownChips = [&] {
        QStringList shown;
        for (COptionChip *chip : section->formChips())
            shown << chip->text().plainText();
        return shown;
    };
    // The expanded chip adds its value after a colon. The third one starts expanded; tapping it
    // collapses it and leaves none expanded, and tapping the first then expands that one.
    EXPECT_EQ(shownChips(), (QStringList{"Typ", "Expirace", "Štítky: Jídlo, Nápoje", "Popis"}));
    tap(section->formChips()[2]);
    EXPECT_FALSE(section->expandedChip().has_value());
    EXPECT_EQ(shownChips(), (QStringList{"Typ", "Expirace", "Štítky", "Popis"}));
    tap(section->formChips()[0]);
    // expandedChip() is an optional: it equals 0 when it holds index 0, not when it is empty.
    EXPECT_EQ(section->expandedChip(), 0);
    EXPECT_EQ(shownChips(), (QStringList{"Typ: Potraviny", "Expirace", "Štítky", "Popis"}));
    // The other chip rows show fixed selections; the third one's value is cut to two and a count.
    QStringList fixedValues;
    for (COptionChip *chip : section->findChildren<COptionChip *>())
        if (chip->text().plainText().contains("a +"))
            fixedValues << chip->text().plainText();
    // Three selected values appear as the first two and a count of 3 - 2 = 1 for the rest.
    EXPECT_EQ(fixedValues, (QStringList{"Štítky: Jídlo, Nápoje a +1", "3+ items: A, B a +1"}));

    // Count A follows any of its three steppers and stops at 9999; count B stays apart.
    tap(section->steppersA()[1]->plusButton());
    // One tap adds 1, so count A started at 1. The new value has to reach all three steppers, not
    // just the tapped one.
    EXPECT_EQ(section->countA(), 2);
    for (CCountStepper *stepper : section->steppersA())
        EXPECT_EQ(stepper->value(), 2);
    EXPECT_EQ(section->findChild<TextSpanView *>("countValue")->plainText(), "value: 2");
    section->steppersA()[2]->setValue(9998); // reach the top through the third stepper's own report
    // 9998 + 1 = 9999 reaches the maximum, at which the plus buttons turn inactive. The loop taps
    // them all the same, and count A must still be 9999 afterwards.
    tap(section->steppersA()[2]->plusButton());
    ASSERT_EQ(section->countA(), 9999);
    for (CCountStepper *stepper : section->steppersA()) {
        EXPECT_EQ(stepper->value(), 9999);
        EXPECT_FALSE(stepper->plusButton()->isActive());
        tap(stepper->plusButton());
    }
    EXPECT_EQ(section->countA(), 9999);
    EXPECT_EQ(section->countB(), 3);
    EXPECT_EQ(section->stepperB()->value(), 3);
    shoot(QStringLiteral("gallery_quick_add_preview"));
}

TEST_F(GalleryFormsTest, TheImportStepperMovesBetweenOneAndThreeAndTheWideTableScrolls)
{
    auto *section = new ImportSection;
    mountSections({section});
    EXPECT_EQ(section->stepperPosition(), 1);
    EXPECT_TRUE(section->previousButton()->style().disabled);
    // The position runs 1, 2, 3, then stays at 3 for the tap on the disabled next button, and goes
    // back to 2.
    tap(section->nextButton());
    tap(section->nextButton());
    EXPECT_EQ(section->stepperPosition(), 3);
    EXPECT_EQ(section->stepper()->currentStep(), 3);
    EXPECT_TRUE(section->nextButton()->style().disabled);
    EXPECT_FALSE(section->previousButton()->style().disabled);
    tap(section->nextButton());
    EXPECT_EQ(section->stepperPosition(), 3);
    tap(section->previousButton());
    EXPECT_EQ(section->stepperPosition(), 2);

    // The six 120-wide columns do not fit: the table scrolls sideways and keeps its cells whole.
    ASSERT_TRUE(section->wideTable()->scrollArea());
    // 6 x 120 = 720 has to pass through at most 420 - 24 = 396. A scroll range above 0 shows that
    // the columns were not squeezed to fit.
    EXPECT_GT(section->wideTable()->scrollArea()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(section->wideTable()->grid()->cellText(0, 0), "Laptop Dell XPS 15");

    // The summary card without items shows the count 0 and no chips.
    const QList<CSummaryCard *> summaries = section->findChildren<CSummaryCard *>();
    ASSERT_EQ(summaries.size(), 4);
    EXPECT_EQ(summaries.last()->countChip()->accessibleName(), "0");
    EXPECT_TRUE(summaries.last()->itemChips().isEmpty());
    shoot(QStringLiteral("gallery_import_section"));
}

TEST_F(GalleryFormsTest, TheVerifiedCardsShareOneExpandedStateWithoutGrowing)
{
    setTexts(tableOf(AppLocale::en));
    auto *cards = new CardsSection;
    auto *data = new DataSection;
    mountSections({cards, data});
    // Measured while collapsed, as the comparison after the tap needs the height from before.
    const int verifiedHeight = cards->verifiedCard()->height();
    tap(cards->verifiedCard()->header());
    EXPECT_TRUE(cards->expanded());
    EXPECT_TRUE(cards->verifiedCard()->isExpanded());
    EXPECT_TRUE(cards->unverifiedCard()->isExpanded());
    EXPECT_EQ(cards->verifiedCard()->height(), verifiedHeight);
    // Tapping the other card's header collapses both, so either header toggles the one state.
    tap(cards->unverifiedCard()->header());
    EXPECT_FALSE(cards->verifiedCard()->isExpanded());
    // The second card of items keeps its content hidden: it is not expanded and has no toggle.
    const QList<CCard *> all = cards->findChildren<CCard *>();
    ASSERT_EQ(all.size(), 4);
    EXPECT_FALSE(all[1]->isExpanded());

    // The data tables: the first wraps, the second cuts its long cells to one line.
    const QList<CTable *> tables = data->findChildren<CTable *>();
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0]->options().overflow, CTableOverflow::wrap);
    TableGrid *cut = tables[1]->grid();
    // The text on one line is wider than its cell, so it has to be cut, and its rectangle is at
    // most one line high, with 1 allowed on top. A cell wrapped to two lines would fail the second
    // check.
    const TextBlock &longCell = cut->cellBlock(0, 0);
    EXPECT_GT(longCell.lineSize().width(), cut->cellTextRect(0, 0).width());
    EXPECT_LE(cut->cellTextRect(0, 0).height(), longCell.lineSize().height() + 1);
    shoot(QStringLiteral("gallery_cards_data"));
}

TEST_F(GalleryFormsTest, TheTextSectionFollowsTheLanguage)
{
    setTexts(tableOf(AppLocale::en));
    auto *text = new TextSection;
    mountSections({text});
    // These pointers are used again after the language change, so the section has to give its
    // points new texts in place; building them anew would leave the pointers dangling.
    const QList<AbcPoint *> points = text->findChildren<AbcPoint *>();
    ASSERT_EQ(points.size(), 3);
    EXPECT_TRUE(points[0]->textBlock().plainText().startsWith("If each piece has its own unique barcode or QR code"));
    // The empty icon text shows its placeholder.
    EXPECT_EQ(text->findChildren<CIconText *>().last()->shownText(), "—");
    shoot(QStringLiteral("gallery_text_section"));
    setTexts(tableOf(AppLocale::cs));
    advance(100);
    EXPECT_TRUE(points[2]->textBlock().plainText().startsWith("Když však"));
    shoot(QStringLiteral("gallery_text_section_cs"));
}

} // namespace
