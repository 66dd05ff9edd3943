/*
 * Tests the two range pickers of the items filter, one for dates and one for counts, as pages
 * opened on their own. Both offer preset rows, which confirm at once with bounds of their own, and
 * a custom row, which expands to two inputs and a save button. The values being edited live in a
 * state holder that the tests reach through its provider key, while confirmed ranges arrive
 * through a callback and are collected in results. After a direct change to the holder, settle()
 * must run before widgets are read or tapped.
 */
#include "filter_sheet_fixture.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/count_range_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_input_tile.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_range_selection_sheet_page.h"
#include "tovrik/presentation/providers/count_range_sheet_state.h"
#include "tovrik/presentation/providers/date_range_sheet_state.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace tovrik;
using namespace tovrik_ui;
using namespace filtertest;
using foundation::DateTime;

namespace {

using Date = std::optional<DateTime>;

// One confirmation of the date page: the two bounds, either of which may be absent, and the preset
// they came from.
struct DateResult {
    Date after, before;
    DateFilterPreset preset;
};

class DateRangeSheetTest : public FilterSheetTest {
protected:
    // Opens the page for one date field. The preset is passed per field, so a test sets the member
    // that belongs to its type.
    void open(DateRangeSelectionSheetType type, Date after = {}, Date before = {}, DateRangeInitialPresets presets = {})
    {
        QWidget *view = start();
        // Captures by copy because the page is built by a callback handed to openPage; references
        // to the parameters must not outlive this function.
        openPage(view, [=, this](std::function<void()> close) {
            return DateRangeSelectionSheetPage(tovrik_ui::AppTheme::of(view), close, after, before,
                                               [this](Date a, Date b, const DateFilterPreset &p) { results.push_back({a, b, p}); }, type,
                                               presets);
        });
    }
    // Names of the selected rows in the order in which the widgets are found.
    QStringList selectedRows()
    {
        QStringList names;
        for (auto *tile : sheet()->currentPageView()->findChildren<CIconTile *>())
            if (tile->isSelected() && !qobject_cast<DateInputTile *>(tile))
                names << tile->objectName();
        return names;
    }
    // The key has to match the one used by the page, otherwise the tests would change a holder
    // that nobody displays.
    DateRangeSheetState &state() { return container().notifier(dateRangeSheetStateProvider(QStringLiteral("date_range_selection_sheet"))); }

    std::vector<DateResult> results;
};

TEST_F(DateRangeSheetTest, OpenedWithoutAPresetNothingIsSelectedAndTheCustomInputsAreHidden)
{
    open(DateRangeSelectionSheetType::expiration);
    // The absence of a preset is not the same as a custom one: no row is marked and the custom
    // section stays closed.
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(onTop<DateInputTile>(QStringLiteral("fromDate")), nullptr);
    EXPECT_TRUE(infoLines().contains("Opened date range selection sheet (type: DateRangeSelectionSheetType.expiration)"));
}

// The bounds are those of the tapped preset at the clock's now (Saturday 14 March 2026, 10:00 in
// Prague): thirty days of elapsed time reach across the change to summer time.
TEST_F(DateRangeSheetTest, APresetRowConfirmsItsBoundsAtTheMomentOfTheTap)
{
    open(DateRangeSelectionSheetType::expiration);
    onTop<CIconTile>(QStringLiteral("thisMonth"))->tap();
    // No waiting is needed after the tap: the row calls back at once.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].after, DateTime::fromLocalParts(2026, 3, 14));
    // The range runs 720 hours from midnight on 14 March. The clocks go forward on 29 March, so it
    // ends at 01:00 on 13 April and not at midnight.
    EXPECT_EQ(results[0].before, DateTime::fromLocalParts(2026, 4, 13, 1));
    EXPECT_EQ(results[0].preset, DateFilterPreset(ExpirationPreset{ExpirationFilterPreset::thisMonth}));
    EXPECT_TRUE(infoLines().contains("Confirmed expiration preset: ExpirationFilterPreset.thisMonth"));

    // Tapped again a day later, the same row confirms new bounds.
    clock->advanceSeconds(24 * 3600);
    advance(50);
    onTop<CIconTile>(QStringLiteral("thisMonth"))->tap();
    ASSERT_EQ(results.size(), 2u);
    // The lower bound moved from 14 to 15 March, so the bounds are computed at the tap and not
    // once when the page opens.
    EXPECT_EQ(results[1].after, DateTime::fromLocalParts(2026, 3, 15));
}

TEST_F(DateRangeSheetTest, TheCustomRangeOpensWithTheGivenDatesAndSavesThemSwappedWhenReversed)
{
    const DateTime early = DateTime::fromLocalParts(2026, 1, 5), late = DateTime::fromLocalParts(2026, 2, 20);
    open(DateRangeSelectionSheetType::created, early, late, {.initialCreatedPreset = CreatedFilterPreset::custom});
    EXPECT_EQ(selectedRows(), QStringList{"custom"});
    EXPECT_TRUE(onTop<CIconTile>(QStringLiteral("custom"))->isExpanded());
    EXPECT_EQ(onTop<DateInputTile>(QStringLiteral("fromDate"))->accessibleName(), QStringLiteral("From date, Jan 5, 2026"));

    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    // Puts the later date into the lower bound: 20 February to 5 January.
    state().setAfterDate(late);
    state().setBeforeDate(early);
    settle();
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    // Clearing both inputs leaves a custom range without bounds, which can still be saved and must
    // not be taken for no preset.
    onTop<DateInputTile>(QStringLiteral("fromDate"))->clearButton()->tap();
    onTop<DateInputTile>(QStringLiteral("toDate"))->clearButton()->tap();
    settle();
    onTop<CButton>(QStringLiteral("saveRange"))->tap();

    const DateFilterPreset custom = CreatedPreset{CreatedFilterPreset::custom};
    // Three saves, three results: the dates as given, the reversed pair, and the cleared one.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].after, early);
    EXPECT_EQ(results[0].before, late);
    EXPECT_EQ(results[1].after, early); // swapped back into order
    EXPECT_EQ(results[1].before, late);
    EXPECT_EQ(results[2].after, std::nullopt);
    EXPECT_EQ(results[2].before, std::nullopt);
    // The preset stays custom throughout, even when both dates are absent.
    for (const DateResult &r : results)
        EXPECT_EQ(r.preset, custom);
}

TEST_F(DateRangeSheetTest, DatesPickedForTheCustomRangeAreNotHandedBackByAPresetRow)
{
    open(DateRangeSelectionSheetType::lastModified);
    // Unlike the other rows, the custom one does not confirm when tapped; it opens its inputs.
    onTop<CIconTile>(QStringLiteral("custom"))->tap();
    settle();
    state().setAfterDate(DateTime::fromLocalParts(2025, 1, 1));
    settle();
    ASSERT_NE(onTop<DateInputTile>(QStringLiteral("fromDate")), nullptr);
    // Changing a date goes to the holder alone, without a callback.
    EXPECT_TRUE(results.empty());
    onTop<CIconTile>(QStringLiteral("today"))->tap();
    ASSERT_EQ(results.size(), 1u);
    // The bound is midnight of the current day, not the 1 January 2025 left in the holder.
    EXPECT_EQ(results[0].after, DateTime::fromLocalParts(2026, 3, 14));
    EXPECT_EQ(results[0].preset, DateFilterPreset(LastModifiedPreset{LastModifiedFilterPreset::today}));
}

// A date tile pushes the date picker; its date comes back into the tile and the range page
// shows again.
TEST_F(DateRangeSheetTest, ThePickedDateReturnsToTheRangePage)
{
    const DateTime start = DateTime::fromLocalParts(2026, 2, 1);
    open(DateRangeSelectionSheetType::expiration, start, std::nullopt, {.initialExpirationPreset = ExpirationFilterPreset::custom});
    // Opens the date picker as a further page of the same sheet, so the page ids below tell which
    // one is showing.
    onTop<DateInputTile>(QStringLiteral("fromDate"))->tap();
    advance(600);
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("date_selection_sheet"));
    onTop<SheetConfirmButton>()->button()->tap(); // "Choose: <date>" confirms the date the picker started on
    advance(600);
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("date_range_selection_sheet_page"));
    EXPECT_EQ(sheet()->pageCount(), 1);
    // Checked before saving: the picked date has to be in the holder already, since the save
    // button takes its dates from there.
    EXPECT_EQ(container().read(dateRangeSheetStateProvider(QStringLiteral("date_range_selection_sheet"))).afterDate, start);
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].after, start);
}

// The holder is shared by all five fields: a preset of another field never selects a row, even
// when its value has the same name.
TEST_F(DateRangeSheetTest, APresetOfAnotherFieldLeftInTheHolderSelectsNothing)
{
    open(DateRangeSelectionSheetType::created, {}, {}, {.initialCreatedPreset = CreatedFilterPreset::yesterday});
    state().setPreset(LastModifiedPreset{LastModifiedFilterPreset::today});
    settle();
    // The foreign preset is ignored and the row of the preset given on opening stays selected.
    EXPECT_EQ(selectedRows(), QStringList{"yesterday"});
    // The same value name, this time for the field the page was opened for, does move the
    // selection.
    state().setPreset(CreatedPreset{CreatedFilterPreset::today});
    settle();
    EXPECT_EQ(selectedRows(), QStringList{"today"});
}

TEST_F(DateRangeSheetTest, OnlyTheVerificationListHasSectionTitles)
{
    open(DateRangeSelectionSheetType::verification);
    QStringList titles;
    // Collects the section titles by their object name, so the titles of the rows are not
    // included.
    for (auto *title : sheet()->currentPageView()->findChildren<TextSpanView *>(QStringLiteral("sectionTitle")))
        titles << title->plainText();
    // The order counts as well: the verified section comes before the other.
    EXPECT_EQ(titles, (QStringList{"Verified in last", "Not verified in last"}));
}

TEST_F(DateRangeSheetTest, Screenshot)
{
    open(DateRangeSelectionSheetType::created, DateTime::fromLocalParts(2026, 3, 2), std::nullopt,
         {.initialCreatedPreset = CreatedFilterPreset::custom});
    advance(600);
    shoot(QStringLiteral("date-range-custom"));
    setTexts(texts(AppLocale::cs));
    // Makes sure the language change has reached the open page, date format included, before the
    // second picture is taken.
    EXPECT_EQ(onTop<DateInputTile>(QStringLiteral("fromDate"))->accessibleName(), QStringLiteral("Datum od, 2. 3. 2026"));
    shoot(QStringLiteral("date-range-custom-czech"));
}

class CountRangeSheetTest : public FilterSheetTest {
protected:
    // One confirmation of the count page. The defaulted comparison lets a test compare its whole
    // list of results in a single check.
    struct CountResult {
        std::optional<int> minCount, maxCount;
        CountFilterPreset preset;
        bool operator==(const CountResult &) const = default;
    };

    // Without arguments the page opens with no preset and no bounds. The bounds are handed over as
    // they are, even reversed; ordering them is left to the page.
    void open(CountFilterPreset preset = CountFilterPreset::none, std::optional<int> minCount = {}, std::optional<int> maxCount = {})
    {
        QWidget *view = start();
        openPage(view, [=, this](std::function<void()> close) {
            return CountRangeSelectionSheetPage(AppTheme::of(view), close, preset, minCount, maxCount,
                                                [this](std::optional<int> a, std::optional<int> b, CountFilterPreset p) { results.push_back({a, b, p}); });
        });
    }
    CountRangeSheetState &state() { return container().notifier(countRangeSheetStateProvider(QStringLiteral("count_range_selection_sheet"))); }

    std::vector<CountResult> results;
};

TEST_F(CountRangeSheetTest, PresetRowsHandBackTheirInclusiveBounds)
{
    open();
    // The inputs of the custom range are not built until that row is open.
    EXPECT_EQ(onTop<CIconTile>(QStringLiteral("minCount")), nullptr);
    // The last row is tapped twice on purpose: a row that is already selected must confirm again.
    for (const char *row : {"zero", "lowStock", "belowFive", "belowTen", "belowTen"})
        onTop<CIconTile>(QString::fromLatin1(row))->tap();
    // The bounds are inclusive, so belowFive gives a maximum of 5. Only zero sets a minimum; the
    // other presets leave it absent rather than 0.
    const std::vector<CountResult> expected{{0, 0, CountFilterPreset::zero},
                                            {std::nullopt, 2, CountFilterPreset::lowStock},
                                            {std::nullopt, 5, CountFilterPreset::belowFive},
                                            {std::nullopt, 10, CountFilterPreset::belowTen},
                                            {std::nullopt, 10, CountFilterPreset::belowTen}};
    EXPECT_EQ(results, expected);
}

TEST_F(CountRangeSheetTest, TheCustomRangeSavesItsBoundsInOrderAndAPresetIgnoresThem)
{
    open(CountFilterPreset::custom, 8, 3);
    EXPECT_TRUE(onTop<CIconTile>(QStringLiteral("custom"))->isExpanded());
    // The tile shows the 8 it was given although it exceeds the maximum of 3; the order is put
    // right on saving, not on display.
    EXPECT_EQ(onTop<CIconTile>(QStringLiteral("minCount"))->accessibleName(), QStringLiteral("Minimum count, 8"));
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    // Saving handed back 3 and 8 but left the holder at 8 and 3. With the maximum now 8, the next
    // save gives 8 and 8; had the swap been written back, it would give 3 and 8.
    state().setMaxCount(8);
    settle();
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    onTop<CIconTile>(QStringLiteral("minCount"))->clearButton()->tap();
    onTop<CIconTile>(QStringLiteral("maxCount"))->clearButton()->tap();
    settle();
    EXPECT_EQ(onTop<CIconTile>(QStringLiteral("maxCount"))->accessibleName(), QStringLiteral("Maximum count, No filter"));
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    // Leaves a minimum of 4 in the holder, which the preset tapped next must not hand back.
    state().setMinCount(4);
    settle();
    onTop<CIconTile>(QStringLiteral("belowTen"))->tap();
    const std::vector<CountResult> expected{{3, 8, CountFilterPreset::custom},
                                            {8, 8, CountFilterPreset::custom},
                                            {std::nullopt, std::nullopt, CountFilterPreset::custom},
                                            {std::nullopt, 10, CountFilterPreset::belowTen}};
    EXPECT_EQ(results, expected);
}

TEST_F(CountRangeSheetTest, ThePickedCountReturnsToTheRangePage)
{
    open(CountFilterPreset::custom, std::nullopt, 6);
    onTop<CIconTile>(QStringLiteral("maxCount"))->tap();
    advance(600);
    // The picker is pushed onto the same sheet, and the range page below it keeps its state until
    // the choice returns.
    EXPECT_EQ(sheet()->pageIds().last(), QStringLiteral("number_selection_sheet"));
    onTop<SheetConfirmButton>()->button()->tap(); // "Count: 6"
    advance(600);
    EXPECT_EQ(sheet()->pageCount(), 1);
    EXPECT_EQ(onTop<CIconTile>(QStringLiteral("maxCount"))->accessibleName(), QStringLiteral("Maximum count, 6"));
    onTop<CIconTile>(QStringLiteral("minCount"))->tap();
    advance(600);
    onTop<SheetConfirmButton>()->button()->tap(); // an absent bound starts the picker at 0
    advance(600);
    onTop<CButton>(QStringLiteral("saveRange"))->tap();
    ASSERT_EQ(results.size(), 1u);
    // A picked 0 is a real bound and must come back as 0, not as an absent minimum.
    EXPECT_EQ(results[0], (CountResult{0, 6, CountFilterPreset::custom}));
}

TEST_F(CountRangeSheetTest, Screenshot)
{
    // Only the minimum is set, so the picture shows a filled input next to an empty one.
    open(CountFilterPreset::custom, 2, std::nullopt);
    advance(600);
    shoot(QStringLiteral("count-range-custom"));
    setTexts(texts(AppLocale::cs));
    shoot(QStringLiteral("count-range-custom-czech"));
}

} // namespace
