// Subtitles of sheet headers (names lists, what a sheet acts on, filter contexts) and the text of
// chips that stand for several values.

#include "tovrik/presentation/components/text_tables.h"
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/dialogs/sheets/utils/format_chip_value.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/screen/screen_test.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tovrik;
using tovrik_ui::TextSpanView;

namespace {

// These constants hold no finished text; they are resolved against the table in use, which is why
// the same objects give English and later Czech subtitles.
const tovrik_ui::UiText andWord = localised(&Translations::andConnector);
const tovrik_ui::UiText actionsTemplate = localised(&Translations::actionsForNamesAtOnce);
// Captures n by value, because the returned text is resolved later, after this call has ended.
const AndNMoreBuilder andMore = [](int n) { return localised([n](const Translations &t) { return t.andNMoreItems(n); }); };

class SheetSubtitlesTest : public testsupport::ScreenTest {
protected:
    // Shows `view` alone in a column `width` wide.
    template <typename W>
    W *show(W *view, int width = 420)
    {
        // The column has no margins, so the view gets the full width, and the stretch below it
        // takes the spare height, so the view keeps the height it asks for. The checks on height
        // and on the empty subtitle depend on this.
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        layout->addStretch();
        mount(column, width, 200);
        return view;
    }
    TextSpanView *names(const QStringList &list, const tovrik_ui::UiText &templateText = actionsTemplate)
    {
        // The cast holds only for a list with names. For an empty list, call
        // buildNamesListSubtitle directly, as the test for that case does.
        return show(static_cast<TextSpanView *>(buildNamesListSubtitle(templateText, andMore, andWord, list)));
    }
};

TEST_F(SheetSubtitlesTest, NamesListsUpToFourNamesAndCountsTheRest)
{
    setTexts(table(AppLocale::en));
    // Up to four names are written out, with "and" before the last. From the fifth on, the first
    // four stay and the rest become a number, which then takes the "and": six names give A, B, C,
    // D and +2 more.
    const struct {
        QStringList names;
        QString text;
    } cases[]{
        {{"Drill"}, "Actions for Drill at once"},
        {{"A", "B"}, "Actions for A and B at once"},
        {{"A", "B", "C", "D"}, "Actions for A, B, C and D at once"},
        {{"A", "B", "C", "D", "E"}, "Actions for A, B, C, D and +1 more at once"},
        {{"A", "B", "C", "D", "E", "F"}, "Actions for A, B, C, D and +2 more at once"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(names(c.names)->plainText(), c.text);
    }
}

TEST_F(SheetSubtitlesTest, NamesAreBoldInTheHighlightColourAndShownAsTheyAre)
{
    setTexts(table(AppLocale::en));
    // The first name looks like markup on purpose: it has to appear letter for letter, tags
    // included, and not be read as formatting.
    TextSpanView *view = names({"<b>Saw</b>", "Ladder"});
    const auto runs = view->runs();
    const auto &scheme = tovrik_ui::AppTheme::of(view);
    QStringList bold;
    for (const auto &run : runs) {
        // Weight tells the names apart from the words around them. Names have the highlight
        // colour, while the template text, commas and "and" keep the tertiary colour at size 14.
        if (run.style.weight == 700) {
            bold << run.text;
            EXPECT_EQ(run.style.color, QColor::fromRgba(0xFF8E92FE));
        } else {
            EXPECT_EQ(run.style.color, scheme.textStyles.tertiary()) << run.text.toStdString();
            EXPECT_EQ(run.style.size, 14);
        }
    }
    // Each name must be a run of its own, without the connecting words, for this list to match.
    EXPECT_EQ(bold, QStringList({"<b>Saw</b>", "Ladder"}));

    setTexts(table(AppLocale::cs));
    EXPECT_EQ(names({"A", "B", "C", "D", "E"})->plainText(), "Akce pro A, B, C, D a +1 další najednou");
}

TEST_F(SheetSubtitlesTest, TemplateWithoutMarkerComesFirstAndAnEmptyListShowsNothing)
{
    setTexts(table(AppLocale::en));
    // This template has no place marked for the names, so it is put in front of them as it stands,
    // including its trailing space.
    EXPECT_EQ(names({"A", "B", "C"}, QStringLiteral("Chosen: "))->plainText(), "Chosen: A, B and C");
    QWidget *empty = show(buildNamesListSubtitle(actionsTemplate, andMore, andWord, {}));
    // Even inside a column 420 wide the empty subtitle must take no room, so a header without
    // names leaves no gap.
    EXPECT_EQ(empty->size(), QSize(0, 0));
}

TEST_F(SheetSubtitlesTest, LongListsAreCutToTwoLines)
{
    setTexts(table(AppLocale::en));
    TextSpanView *view = names({"A very long name of a first item", "Another rather long name", "Third long name of an item",
                                "Fourth item with long name", "Fifth"});
    // The view is given as laid out, and shownAt returns the text as cut for that width, so both
    // the line count and the ending refer to what is on screen.
    const tovrik_ui::TextBlock &shown = view->shownAt(view->width());
    EXPECT_EQ(shown.lineCount(view->width()), 2);
    EXPECT_TRUE(shown.plainText().endsWith(QChar(0x2026)));
    // The view must be as tall as it reports for its width; otherwise the cut text would be
    // clipped or leave a gap below.
    EXPECT_EQ(view->height(), view->heightForWidth(view->width()));
}

// Gives the mixin a concrete type, so a test can set just the fields it needs and leave the others
// at their defaults.
struct Context : SheetContextMixin {};

TEST_F(SheetSubtitlesTest, ContextualSubtitleNamesWhatTheSheetActsOn)
{
    setTexts(table(AppLocale::en));
    const tovrik_ui::UiText prefix(QStringLiteral("Location for"));
    const tovrik_ui::UiText creation = localised(&Translations::selectForNewItem);

    Context none;
    // With no creation flag and no names there is nothing to describe, so the result is null
    // instead of an empty view; callers have to allow for that.
    EXPECT_EQ(buildContextualSubtitle(andWord, none, prefix), nullptr);

    Context creating;
    creating.isCreation = true;
    // When creating, the creation text replaces the whole subtitle, prefix included.
    EXPECT_EQ(show(buildContextualSubtitle(andWord, creating, prefix, andMore, creation))->plainText(), "Select for new item");

    Context one;
    one.contextItemName = QStringLiteral("Cordless drill with two batteries");  // 33 characters
    // A single long name is cut to 22 characters plus three dots, 25 in all.
    EXPECT_EQ(show(buildContextualSubtitle(andWord, one, prefix))->plainText(), "Location for Cordless drill with tw...");

    Context several;
    // With several names the limit for each is tighter: "Screwdriver set" has 15 characters and
    // becomes 9 plus three dots, 12 in all, while the two short names stay whole.
    several.contextItemNames = QStringList{"Hammer", "Screwdriver set", "Saw"};
    EXPECT_EQ(show(buildContextualSubtitle(andWord, several, prefix, andMore, creation))->plainText(),
              "Location for Hammer, Screwdriv... and Saw");
}

TEST_F(SheetSubtitlesTest, FilterContextListsTheFiltersOrFallsBack)
{
    setTexts(table(AppLocale::en));
    const tovrik_ui::UiText allItems = localised(&Translations::filterContextAllItems);
    EXPECT_EQ(show(buildFilterContextSubtitle(allItems, std::nullopt))->plainText(), "All items");
    // An empty list counts the same as no list at all; both show the fallback text.
    EXPECT_EQ(show(buildFilterContextSubtitle(allItems, QList<FilterContextEntry>{}))->plainText(), "All items");
    EXPECT_EQ(show(buildFilterContextSubtitle(allItems, QList<FilterContextEntry>{{"Location", "Garage"}}))->plainText(), "Location: Garage");
    EXPECT_EQ(show(buildFilterContextSubtitle(allItems, QList<FilterContextEntry>{{"Location", "Garage"}, {"Tag", "Tools"}}))->plainText(),
              "Location: Garage, Tag: Tools");

    const FilterContextEntry entry{"Type", "Box"};
    EXPECT_EQ(entry, (FilterContextEntry{"Type", "Box"}));
    EXPECT_NE(entry, (FilterContextEntry{"Type", "Bag"}));
    // Equal entries must have equal hashes, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(entry), qHash(FilterContextEntry{"Type", "Box"}));
    EXPECT_EQ(entry.toString(), "FilterContextEntry(Type: Box)");
}

TEST(FormatChipValue, JoinsUpToTwoValuesAndCountsTheRest)
{
    // No values give nullopt and not an empty string, so a caller can tell that there is nothing
    // to show.
    EXPECT_EQ(formatChipValue({}), std::nullopt);
    EXPECT_EQ(formatChipValue({"Kitchen"}), "Kitchen");
    EXPECT_EQ(formatChipValue({"Kitchen", "Garage"}), "Kitchen, Garage");
    EXPECT_EQ(formatChipValue({"Kitchen", "Garage", "Attic"}), "Kitchen, Garage a +1");
    // The number is the count of values beyond the first two, so four values give +2.
    EXPECT_EQ(formatChipValue({"Kitchen", "Garage", "Attic", "Cellar"}), "Kitchen, Garage a +2");
}

} // namespace
