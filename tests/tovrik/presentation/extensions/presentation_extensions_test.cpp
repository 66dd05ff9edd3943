/*
 * Checks how labels, items, states, roles, sort fields and dates are turned into the rows and
 * texts the screens show. Most tests walk a table of cases and put the case name or expected text
 * into a trace, so a failure names its row. Texts come from translation tables built by table()
 * for English and Czech, and ages are measured against a fixed moment or a fake clock, so the real
 * date has no influence. The label tests build a tree first and then flatten it to compare order
 * and subtitles.
 */
#include "support/event_loop.h"
#include "support/icon_font_names.h"

#include "tovrik/i18n/relative_time/relative_time.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/extensions/item_sort_field_translations.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
#include "tovrik/presentation/extensions/label_list_to_selection_items.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/extensions/member_role_ui_extension.h"
#include "tovrik/presentation/extensions/status_ui.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include "foundation/fake_clock.h"

#include <gtest/gtest.h>

using namespace tovrik;
using foundation::DateTime;

namespace {

TranslationsPtr table(AppLocale locale)
{
    // The asynchronous build is waited for first, so the synchronous one that supplies the result
    // starts after it has finished.
    testsupport::await(locale.build());
    return locale.buildSync();
}

// Fills in what the tree tests do not vary. Without a parentId the label is a root.
Label label(const QString &id, const QString &name, std::optional<QString> parentId = std::nullopt)
{
    return Label{.id = id, .iconCode = 0xE2C2, .iconBackgroundColor = "#ff5155d1", .name = name, .parentId = std::move(parentId),
                 .organizationId = QString(), .createdAt = {}, .updatedAt = {}};
}

QStringList titles(const QList<SelectionSheetItem> &rows)
{
    QStringList out;
    for (const SelectionSheetItem &row : rows)
        out.append(row.title);
    return out;
}

// ---- Label tree -----------------------------------------------------------------------------

TEST(LabelTreeTest, BuildsNestedRowsWithAncestorSubtitles)
{
    // No labels give no rows.
    EXPECT_TRUE(LabelListToSelectionItems::toSelectionItems({}).isEmpty());

    // The child comes first and its parent last, so the nesting cannot depend on the order of the
    // input.
    const QList<SelectionSheetItem> roots = LabelListToSelectionItems::toSelectionItems(
        {label("c", "Shelf", "b"), label("a", "House"), label("b", "Kitchen", "a")});
    // The sizes are asserted step by step, because the references below point into these lists and
    // need the elements to exist.
    ASSERT_EQ(roots.size(), 1);
    const SelectionSheetItem &a = roots[0];
    ASSERT_EQ(a.children.size(), 1);
    const SelectionSheetItem &b = a.children[0];
    ASSERT_EQ(b.children.size(), 1);
    const SelectionSheetItem &c = b.children[0];

    EXPECT_EQ(a.subtitle, std::nullopt);
    EXPECT_EQ(b.subtitle, "House");
    // The subtitle lists the ancestors from the root down and leaves out the label's own name.
    EXPECT_EQ(c.subtitle, "House / Kitchen");
    EXPECT_EQ(c.icon, (tovrik_ui::IconData{0xE2C2, tovrik_ui::CIconStyle::regular}));
    // The eight digits start with the alpha value, so ff at the front makes the colour opaque.
    EXPECT_EQ(c.iconBackgroundColor, QColor::fromRgba(0xFF5155D1));
    // A child's parent is its parent's row as first built: without children.
    ASSERT_TRUE(b.parent);
    EXPECT_EQ(b.parent->id, "a");
    EXPECT_TRUE(b.parent->children.isEmpty());
    EXPECT_EQ(c.parent->id, "b");
    // A root is marked by a null parent pointer.
    EXPECT_EQ(a.parent, nullptr);
}

// Shows which labels become roots and how siblings are ordered. The cases go through flatten(), so
// one list of titles and one of subtitles describe a whole tree.
TEST(LabelTreeTest, RootsAndOrphansAndCycles)
{
    struct Case {
        const char *name;
        QList<Label> labels;
        QStringList flattened;  // titles in tree order
        QStringList subtitles;  // per flattened row, "-" for none
    };
    // Titles sort by character code, where capitals come before small letters: B, a, b. A label
    // whose parent is not in the list moves up to the roots and shows no subtitle, yet keeps its
    // own children. A and B name each other as parent and Self names itself, so no root leads to
    // them and they drop out without an endless loop.
    const Case cases[] = {
        {"upper case sorts first", {label("1", "beta"), label("2", "alpha"), label("3", "Alpha")},
         {"Alpha", "alpha", "beta"}, {"-", "-", "-"}},
        {"children sorted under their parent",
         {label("p", "Room"), label("x", "b", "p"), label("y", "B", "p"), label("z", "a", "p")},
         {"Room", "B", "a", "b"}, {"-", "Room", "Room", "Room"}},
        {"parent missing from the list: a root",
         {label("o", "Orphan", "gone"), label("k", "Kid", "o"), label("r", "Root")},
         {"Orphan", "Kid", "Root"}, {"-", "Orphan", "-"}},
        {"a cycle ends and belongs to no tree",
         {label("r", "Root"), label("a", "A", "b"), label("b", "B", "a"), label("s", "Self", "s")},
         {"Root"}, {"-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Flattening puts each row directly before its descendants, so Kid follows Orphan and
        // comes before the next root.
        const QList<SelectionSheetItem> rows =
            SelectionItemListToBottomSheetItems::flatten(LabelListToSelectionItems::toSelectionItems(c.labels));
        EXPECT_EQ(titles(rows), c.flattened);
        QStringList subtitles;
        // The subtitles are collected in the same order as the titles, with a dash where a row has
        // none, so both lists match row by row.
        for (const SelectionSheetItem &row : rows)
            subtitles.append(row.subtitle.value_or("-"));
        EXPECT_EQ(subtitles, c.subtitles);
    }
}

TEST(LabelTreeTest, FlattenKeepsDepthFirstOrderAndChildren)
{
    // Built from the innermost row outwards, because a row holds its children by value: a child
    // added to b later would not show up in a.
    const SelectionSheetItem c{.id = "c", .title = "C"};
    const SelectionSheetItem b{.id = "b", .title = "B", .children = {c}};
    const SelectionSheetItem a{.id = "a", .title = "A", .children = {b}};
    const SelectionSheetItem d{.id = "d", .title = "D"};
    const QList<SelectionSheetItem> flat = SelectionItemListToBottomSheetItems::flatten({a, d});
    EXPECT_EQ(titles(flat), (QStringList{"A", "B", "C", "D"}));
    // Flattening copies rows and does not take them apart. A still holds B as a child, although B
    // also has a row of its own in the list.
    EXPECT_EQ(flat[0].children.size(), 1);
}

// Fixes which fields decide whether two rows are the same. The styled subtitle is left out, while
// the parent counts.
TEST(SelectionSheetItemTest, SubtitleSpanTakesNoPartInEquality)
{
    SelectionSheetItem one{.id = "1", .title = "Box", .subtitle = "Shelf"};
    SelectionSheetItem two = one;
    two.subtitleSpan = tovrik_ui::TextSpan{.text = QStringLiteral("styled"), .style = std::nullopt, .children = {}};
    EXPECT_EQ(one, two);
    // Equal rows must have equal hashes, or a QHash or QSet could keep both of them.
    EXPECT_EQ(qHash(one), qHash(two));
    // From here on the rows differ in their parent as well: one has none and two has p.
    two.parent = std::make_shared<const SelectionSheetItem>(SelectionSheetItem{.id = "p"});
    EXPECT_NE(one, two);
    // Only the beginning and the end of the text are compared, so the icon and colour parts
    // between them are free to change. Unset fields are written as null.
    EXPECT_TRUE(one.toString().startsWith("SelectionSheetItem(id: 1, title: Box, subtitle: Shelf, subtitleSpan: null, icon: "));
    EXPECT_TRUE(one.toString().endsWith(", parent: null, children: [])"));
}

// ---- Colour ---------------------------------------------------------------------------------

TEST(LabelColorTest, ParsesStrictlyWithGreyFallback)
{
    // Leading # marks are skipped, even two of them, and the rest must be a plain hexadecimal
    // number that fits into 32 bits. Ten digits starting with 00 still fit, while 1ff5155d1 is too
    // large and gives grey. A sign, a space, an 0x prefix, a wrong digit or no digits at all also
    // give grey.
    const struct {
        const char *text;
        QRgb expected;
    } cases[] = {
        {"#FF5155D1", 0xFF5155D1}, {"FF5155D1", 0xFF5155D1}, {"#ff5155d1", 0xFF5155D1},
        {"#5155D1", 0x005155D1},  // six digits: transparent
        {"##ff0000ff", 0xFF0000FF},  {"00ff5155d1", 0xFF5155D1},
        {"", 0xFF9E9E9E},          {"#", 0xFF9E9E9E}, {"#FF5155DZ", 0xFF9E9E9E}, {"-1", 0xFF9E9E9E},
        {"0xff5155d1", 0xFF9E9E9E}, {"#1ff5155d1", 0xFF9E9E9E}, {" ff5155d1", 0xFF9E9E9E}, {"+ff", 0xFF9E9E9E},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // rgba() includes the alpha value, so the six-digit case really checks for 00 and not just
        // for the right red, green and blue.
        EXPECT_EQ(LabelUIExtensions::parseColor(c.text).rgba(), c.expected);
    }
}

// ---- Item summary ---------------------------------------------------------------------------

TEST(ItemSummaryTest, JoinsThePartsThatHaveValues)
{
    const TranslationsPtr en = table(AppLocale::en);
    const QLocale locale("en");
    const Item base = Item{}.copyWith({.id = QString("i1"), .name = QString("Drill")});
    // Wraps an item with its labels, so that a case names only the parts it needs.
    const auto withLabels = [](Item item, std::optional<Label> location = std::nullopt, std::optional<Label> type = std::nullopt,
                               QList<Label> tags = {}) {
        return ItemWithLabels{.item = std::move(item), .location = std::move(location), .type = std::move(type), .tags = std::move(tags),
                              .lastModifiedByUserName = std::nullopt, .lastModifiedByUserEmail = std::nullopt};
    };
    // The parts keep one order whatever is set: location, type, tags, code, count, expiration
    // date. Parts are joined with a semicolon and tags with a comma. A part without a value leaves
    // no separator behind, so an item with nothing set gives an empty text. The count appears in
    // the cases that make the item shared.
    const struct {
        const char *name;
        ItemWithLabels item;
        QString expected;
    } cases[] = {
        {"nothing", withLabels(base), ""},
        {"code only", withLabels(base.copyWith({.itemId = QString("A-1")})), "Code: A-1"},
        {"shared adds the count",
         withLabels(base.copyWith({.count = 12, .instancesType = ItemInstancesType::shared, .itemId = QString("A-1")})),
         "Code: A-1; Count: 12"},
        {"a nameless location gives no part", withLabels(base, label("l", "")), ""},
        {"every part",
         withLabels(base.copyWith({.count = 3,
                                   .instancesType = ItemInstancesType::shared,
                                   .itemId = QString("X9"),
                                   .expirationDate = std::optional(DateTime::fromLocalParts(2026, 12, 13))}),
                    label("l", "Garage"), label("t", "Tools"), {label("g1", "red"), label("g2", "heavy")}),
         "Location: Garage; Type: Tools; Tags: red, heavy; Code: X9; Count: 3; Expiration date: Dec 13, 2026"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemWithLabelsExtensions::subtitle(c.item, *en, locale), c.expected);
    }

    // Uses the second case, so its place in the table matters: the expected subtitle below is the
    // text of "code only".
    const SelectionSheetItem row =
        ItemWithLabelsExtensions::toSelectionSheetItem(cases[1].item, tovrik_ui::darkColorScheme(), *en, locale);
    EXPECT_EQ(row.id, "i1");
    EXPECT_EQ(row.title, "Drill");
    EXPECT_EQ(row.subtitle, "Code: A-1");
    // The item glyph of the other item screens, not the font's "dot".
    EXPECT_EQ(row.icon.codePoint, testsupport::iconFontCodePoint(QStringLiteral("cube")));
    EXPECT_NE(row.icon.codePoint, testsupport::iconFontCodePoint(QStringLiteral("dot")));
    EXPECT_EQ(row.iconBackgroundColor, tovrik_ui::darkColorScheme().accentGray);
    // The active background is compared with a fixed colour, while the normal one is taken from
    // the scheme that was passed in.
    EXPECT_EQ(row.activeIconBackgroundColor, QColor::fromRgba(0xFF8E92FE));

    // The row that stands for having no parent label. The label type enters both its title and its
    // subtitle.
    const SelectionSheetItem none =
        SelectionSheetItemExtensions::emptySuperiorLabel(*en, LabelType::type, tovrik_ui::lightColorScheme());
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.title, "No Superior Type");
    EXPECT_EQ(none.subtitle, "Type will be at the highest level");
    EXPECT_EQ(none.icon.codePoint, 0xEDBCu);
    EXPECT_EQ(none.iconBackgroundColor, tovrik_ui::lightColorScheme().accentGray);
}

// ---- Status, type, role and sort texts ------------------------------------------------------

TEST(StatusTextTest, CheckinAndExpirationTexts)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // A status holds the level, the full months and the days. Recent ages below a month are told
    // in days up to 6, as last week from 7 to 13, and then in whole weeks: 14 / 7 is 2 and 27 / 7
    // is 3. At 29 days with no full month the text changes to "less than a month", and once there
    // is a month the days are no longer shown.
    const struct {
        CheckinStatus status;
        const char *english;
    } checkins[] = {
        {{CheckinLevel::recent, 0, 0}, "Verified today"},
        {{CheckinLevel::recent, 0, 1}, "Verified yesterday"},
        {{CheckinLevel::recent, 0, 6}, "Verified 6 days ago"},
        {{CheckinLevel::recent, 0, 7}, "Verified last week"},
        {{CheckinLevel::recent, 0, 13}, "Verified last week"},
        {{CheckinLevel::recent, 0, 14}, "Verified 2 weeks ago"},
        {{CheckinLevel::recent, 0, 27}, "Verified 3 weeks ago"},
        {{CheckinLevel::recent, 1, 40}, "Checked 1 month ago"},
        {{CheckinLevel::recent, 0, 29}, "Checked less than a month ago"},
        {{CheckinLevel::soon, 4, 125}, "Checked 4 months ago"},
        {{CheckinLevel::overdue, 7, 215}, "Overdue - 7 months"},
        {{CheckinLevel::critical, 13, 400}, "Critical! Not checked 13 months"},
    };
    for (const auto &c : checkins)
        EXPECT_EQ(CheckinStatusUI::text(c.status, *en), c.english) << c.english;
    // Czech has a separate plural for 2 to 4, so 3 takes "dny", while the 30 further down takes
    // "dní".
    EXPECT_EQ(CheckinStatusUI::text({CheckinLevel::recent, 0, 3}, *cs), "Zkontrolováno před 3 dny");

    // The day count is negative after the expiry date and is shown without its sign.
    EXPECT_EQ(ExpirationStatusUI::text({ExpirationLevel::expired, -3}, *en), "Expired 3 days ago");
    EXPECT_EQ(ExpirationStatusUI::text({ExpirationLevel::today, 0}, *en), "Expires today");
    EXPECT_EQ(ExpirationStatusUI::text({ExpirationLevel::soon, 1}, *en), "Expires in 1 day");
    EXPECT_EQ(ExpirationStatusUI::text({ExpirationLevel::safe, 30}, *en), "Expires in 30 days");
    EXPECT_EQ(ExpirationStatusUI::text({ExpirationLevel::safe, 30}, *cs), "Expiruje za 30 dní");
}

// The bool at the end of labelTypeLabel and labelTypeChoose picks the plural form.
TEST(EnumTextTest, LabelTypeRoleAndSortTitles)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    using namespace LabelTypeTranslations;
    // The plural of a tag reads "Labels", although the single form is "Tag" and the text for all
    // of them is "All tags". One text can therefore not be derived from another.
    EXPECT_EQ(labelTypeLabel(*en, LabelType::tag, true), "Labels");
    EXPECT_EQ(labelTypeLabel(*en, LabelType::tag, false), "Tag");
    EXPECT_EQ(labelTypeLabel(*en, LabelType::location, false), "Location");
    EXPECT_EQ(labelTypeLabel(*cs, LabelType::tag, true), "Štítky");
    EXPECT_EQ(labelTypePlural(*en, LabelType::type), "Types");
    EXPECT_EQ(labelTypeChoose(*en, LabelType::location, true), "Choose Locations");
    EXPECT_EQ(labelTypeChoose(*en, LabelType::tag, false), "Choose Tag");
    EXPECT_EQ(labelTypeAll(*en, LabelType::tag), "All tags");
    EXPECT_EQ(labelTypeEditTitle(*en, LabelType::location), "Edit location");
    EXPECT_EQ(labelTypeSearchPlaceholder(*en, LabelType::type), "Search types...");

    EXPECT_EQ(MemberRoleUIExtension::getTitle(MemberRole::admin, *en), "Administrator");
    EXPECT_EQ(ItemSortFieldTranslations::trName(ItemSortField::lastCheckinDate, *en), "Last check-in date");
    EXPECT_EQ(ItemSortFieldTranslations::trName(ItemSortField::createdAt, *en), "Created");
}

// ---- Dates ----------------------------------------------------------------------------------

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
// 64 bits are needed: 30 days already make 2,592,000,000 milliseconds, more than a 32-bit int can
// hold.
constexpr qint64 kDay = 24 * kHour;

// Walks through the limits at which the wording changes to a larger unit, in both languages and in
// both directions of time.
TEST(RelativeTimeTest, EachThresholdPastAndFutureInEnglishAndCzech)
{
    const DateTime now = DateTime::fromLocalParts(2026, 12, 15, 12);
    // Several cases come in pairs, one millisecond before a limit and exactly on it. Minutes and
    // hours are rounded: 90 seconds are 1.5 minutes and read as 2, and a millisecond less than a
    // day reads as 24 hours. Months count as 30 days and years as 365, so 364 days are 12 months
    // and 1900 days are 5 years. Czech uses another word form after "za" for 3 than for 5, which
    // is why both numbers appear.
    const struct {
        qint64 ms;  // how far before now
        const char *english;
        const char *czech;
    } cases[] = {
        {0, "a moment ago", "před chvílí"},
        {45 * kSecond - 1, "a moment ago", "před chvílí"},
        {45 * kSecond, "a minute ago", "před minutou"},
        {90 * kSecond - 1, "a minute ago", "před minutou"},
        {90 * kSecond, "2 minutes ago", "před 2 minutami"},
        {44 * kMinute, "44 minutes ago", "před 44 minutami"},
        {45 * kMinute, "about an hour ago", "před hodinou"},
        {90 * kMinute - 1, "about an hour ago", "před hodinou"},
        {90 * kMinute, "2 hours ago", "před 2 hodinami"},
        {24 * kHour - 1, "24 hours ago", "před 24 hodinami"},
        {24 * kHour, "a day ago", "před dnem"},
        {48 * kHour, "2 days ago", "před 2 dny"},
        {30 * kDay - 1, "30 days ago", "před 30 dny"},
        {30 * kDay, "about a month ago", "před měsícem"},
        {60 * kDay, "2 months ago", "před 2 měsíci"},
        {364 * kDay, "12 months ago", "před 12 měsíci"},
        {365 * kDay, "about a year ago", "před rokem"},
        {730 * kDay, "2 years ago", "před 2 lety"},
        {1900 * kDay, "5 years ago", "před 5 lety"},
        {-10 * kSecond, "a moment from now", "za chvíli"},
        {-3 * kMinute, "3 minutes from now", "za 3 minuty"},
        {-5 * kHour, "5 hours from now", "za 5 hodin"},
        {-2 * kDay, "2 days from now", "za 2 dny"},
        {-5 * kDay, "5 days from now", "za 5 dní"},
        {-90 * kDay, "3 months from now", "za 3 měsíce"},
        {-1900 * kDay, "5 years from now", "za 5 let"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.english);
        // The sign is turned round, so a negative entry in the table gives a date after now.
        const DateTime date = now.addMilliseconds(-c.ms);
        // The last argument is allowFromNow. Without it the entries with negative times could not
        // read as "from now".
        EXPECT_EQ(RelativeTime::format(date, now, "en", true), c.english);
        EXPECT_EQ(RelativeTime::format(date, now, "cs", true), c.czech);
    }
    // A language without phrases speaks English; without allowFromNow a future date reads as now.
    EXPECT_EQ(RelativeTime::format(now.addMilliseconds(-2 * kDay), now, "de", true), "2 days ago");
    EXPECT_EQ(RelativeTime::format(now.addMilliseconds(2 * kDay), now, "en"), "a moment ago");
    // The short Czech form gives just the number and unit, without a word for past or future.
    EXPECT_EQ(RelativeTime::format(now.addMilliseconds(-5 * kMinute), now, "cs_short", true), "5 min");
}

// An age reads in the language of the texts it stands among (nothing registered beforehand), not
// in the system locale's: the system here speaks the other language.
TEST(DateTextTest, AgesReadInTheLanguageOfTheTexts)
{
    // The ages are measured from this fixed time, so the results do not depend on when the test
    // runs.
    const foundation::FakeClock clock(DateTime::fromLocalParts(2026, 12, 16, 10));
    const struct {
        qint64 ms; // how far before now
        const char *english;
        const char *czech;
    } cases[] = {
        {30 * kSecond, "a moment ago", "před chvílí"},
        {3 * kHour, "3 hours ago", "před 3 hodinami"},
        {15 * kDay, "15 days ago", "před 15 dny"},
        {61 * kDay, "2 months ago", "před 2 měsíci"},
    };
    // A default-constructed QLocale is the current default. It is kept here because the loop
    // replaces it.
    const QLocale system;
    // Each language of the texts is paired with a default locale in the other one. If the code
    // asked the default instead of the texts, the results would come out swapped.
    for (const auto &[language, otherSystem] : {std::pair{AppLocale::en, "cs_CZ"}, std::pair{AppLocale::cs, "en_US"}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(otherSystem)));
        const TranslationsPtr texts = table(language);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.english);
            // The locale is derived from the translation table itself, which ties the age to the
            // words around it.
            EXPECT_EQ(DateTimeRelativeX::toRelativeTime(clock.now().addMilliseconds(-c.ms), uiLocaleOf(*texts), clock),
                      language == AppLocale::en ? c.english : c.czech);
        }
    }
    // The default locale belongs to the whole process, so later tests would inherit the changed
    // one. The checks above do not end the test when they fail, so this line is reached even then.
    QLocale::setDefault(system);
}

TEST(DateTextTest, PrettyPrintWithRelativeTime)
{
    // Exactly two days after the date below, at the same hour, so the age is 48 hours and reads as
    // 2 days.
    const foundation::FakeClock clock(DateTime::fromLocalParts(2026, 12, 14, 12));
    const DateTime date = DateTime::fromLocalParts(2026, 12, 12, 12);
    EXPECT_EQ(DateTimeRelativeX::prettyPrint(date, QLocale("en_US")), "Sat, Dec 12, 2026");
    // Two spaces separate the date from the age in brackets.
    EXPECT_EQ(DateTimeRelativeX::prettyPrintWithRelativeTime(date, QLocale("en"), clock), "Sat, Dec 12, 2026  (2 days ago)");
    const QString czech = DateTimeRelativeX::prettyPrintWithRelativeTime(date, QLocale("cs_CZ"), clock);
    // For Czech only the ending is compared, which leaves the spelling of the date itself open.
    EXPECT_TRUE(czech.endsWith("  (před 2 dny)")) << czech.toStdString();
    // Four days after the 12th is the 16th, two days ahead of the clock. A future date keeps its
    // own wording here, unlike in RelativeTime::format without allowFromNow.
    EXPECT_EQ(DateTimeRelativeX::toRelativeTime(date.addDays(4), QLocale("en"), clock), "2 days from now");

    const tovrik_ui::TextSpan span =
        DateTimeRelativeX::prettyPrintWithRelativeTimeRichText(date, QLocale("en"), tovrik_ui::lightColorScheme(), clock);
    // The styled version must read exactly like the plain one, since plainText() joins the texts
    // of the span and its children.
    EXPECT_EQ(span.plainText(), "Sat, Dec 12, 2026  (2 days ago)");
    // Asserted before the only child is read, which must carry the scheme's secondary text style.
    ASSERT_EQ(span.children.size(), 1);
    EXPECT_EQ(span.children[0].style, tovrik_ui::lightColorScheme().textStyles.regular14Secondary());
}

} // namespace
