/*
 * Checks how a number picks the zero, one, few or other form of a text, first in the rule itself
 * and then in finished texts. The first test gives pluralCategory a language, a number and the set
 * of forms a text supplies, and expects other wherever the fitting form is not supplied. The
 * second goes through the table accessors and the key-path lookup, where the same choice shows in
 * the wording.
 */
#include "text_tables.h"
#include "tovrik/i18n/plural_rules.h"

#include <gtest/gtest.h>

using namespace tovrik;
using texts_test::lookup;
using texts_test::table;

namespace {

// The flags stand for zero, one and few, in that order. The form other has no flag because it is
// the fallback, as the cases with an empty set show.
constexpr PluralForms kOneOther{false, true, false};
constexpr PluralForms kAll{true, true, true};
constexpr PluralForms kOneFewOther{false, true, true};

struct PluralCase {
    AppLocale locale;
    // A double, so that fractions and negative numbers can be tried as well.
    double n;
    PluralForms given;
    PluralCategory expected;
};

} // namespace

TEST(PluralRulesTest, EachLanguageChoosesByItsOwnRule)
{
    using enum PluralCategory;
    const PluralCase cases[] = {
        // English: zero and one only where given, everything else other.
        {AppLocale::en, 0, kAll, zero},
        {AppLocale::en, 0, kOneOther, other},
        {AppLocale::en, 1, kOneOther, one},
        {AppLocale::en, 1, {}, other},
        {AppLocale::en, 2, kAll, other},
        {AppLocale::en, 3, kAll, other},
        {AppLocale::en, 4, kAll, other},
        {AppLocale::en, 2.5, kAll, other},
        {AppLocale::en, 1.5, kAll, other},
        {AppLocale::en, -1, kAll, other},
        // Czech: few for 2 to 4, fractions included, never for 21 to 24.
        {AppLocale::cs, 0, kAll, zero},
        {AppLocale::cs, 0, kOneFewOther, other},
        {AppLocale::cs, 1, kOneFewOther, one},
        {AppLocale::cs, 2, kOneFewOther, few},
        {AppLocale::cs, 3, kOneFewOther, few},
        {AppLocale::cs, 4, kOneFewOther, few},
        {AppLocale::cs, 2.5, kOneFewOther, few},
        {AppLocale::cs, 3.99, kOneFewOther, few},
        {AppLocale::cs, 1.5, kOneFewOther, other},
        {AppLocale::cs, 4.5, kOneFewOther, other},
        {AppLocale::cs, 5, kOneFewOther, other},
        {AppLocale::cs, 21, kOneFewOther, other},
        {AppLocale::cs, 22, kOneFewOther, other},
        {AppLocale::cs, 24, kOneFewOther, other},
        {AppLocale::cs, -2, kOneFewOther, other},
        // A text without a few form (the counted rich texts) falls back to other.
        {AppLocale::cs, 3, kOneOther, other},
    };
    for (const PluralCase &c : cases)
        EXPECT_EQ(pluralCategory(c.locale, c.n, c.given), c.expected) << c.locale.toString().toStdString() << " n=" << c.n;
}

TEST(PluralRulesTest, CountedTextsTakeTheFormOfTheirTable)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // The number is written with a decimal point in Czech too. 2.5 takes the few form like 2 and
    // 4, while -1 takes other.
    const std::pair<double, const char *> czechItems[] = {
        {0, "0 položek"}, {1, "1 položka"}, {2, "2 položky"}, {4, "4 položky"},
        {5, "5 položek"}, {22, "22 položek"}, {2.5, "2.5 položky"}, {-1, "-1 položek"},
    };
    for (const auto &[n, text] : czechItems)
        EXPECT_EQ(cs->itemsCount(n), QString::fromUtf8(text)) << n;
    EXPECT_EQ(en->itemsCount(0), "0 items"); // no zero form in English itemsCount
    EXPECT_EQ(en->itemsCount(1), "1 item");
    EXPECT_EQ(en->itemsCount(3), "3 items");
    // Here zero has wording of its own, without the number, unlike the English itemsCount above.
    EXPECT_EQ(en->checkedInRecently(0), "Checked less than a month ago");
    EXPECT_EQ(cs->checkedInRecently(0), "Zkontrolováno méně než měsíc zpátky");
    // The lookup form applies the same rule as the accessor.
    EXPECT_EQ(lookup(*cs, "tags", {{"n", 2}}), cs->tags(2));
    // The word comes without its number: 2 picks few in Czech and other in English, and only the
    // ending tells them apart.
    EXPECT_EQ(cs->tags(2), "štítky");
    EXPECT_EQ(en->tags(2), "labels");
}
