/*
 * Compares Czech and English texts with the wording expected of them, above all the agreement
 * between a number and the words around it. Tables of keys, arguments and expected forms are run
 * through lookup by key, and a number of typed accessors are called directly, so both routes to a
 * text are covered. The last test bypasses the rendered tables and searches the raw language data,
 * plural forms included, for wordings that must not appear.
 */
#include "text_tables.h"
#include "tovrik/i18n/text_formatter.h"

#include <gtest/gtest.h>

using namespace tovrik;
using texts_test::lookup;
using texts_test::table;

namespace {

// A Czech counted text: its counting argument and its three forms, "#" standing for the number.
struct CountedText {
    const char *key;
    // Name under which the number is passed to lookup; it differs between texts, such as count, n,
    // min or minLength.
    const char *argument;
    // A form may lack "#", as in "Platný", where the number chooses the word without being shown.
    const char *one;
    const char *few;
    const char *other;
};

QString withNumber(const char *form, double n)
{
    // Uses the formatter's own number writer, so the expectation does not depend on how 2.0 or 1.5
    // is spelled; a form without "#" comes back unchanged.
    return QString::fromUtf8(form).replace(u'#', i18n_detail::writeNumber(n));
}

// Every text of a language, the forms of the counted ones included.
QStringList allTexts(const i18n_detail::LanguageTexts &texts)
{
    const i18n_detail::TextSchema &schema = i18n_detail::textSchema();
    QStringList out;
    const auto add = [&](std::u16string_view text) {
        // fromStdU16String needs a std::u16string, so the view is copied into one first.
        out << QString::fromStdU16String(std::u16string(text));
    };
    for (std::size_t id = 0; id < schema.keyCount; ++id) {
        add(texts.texts[id]);
        // A negative slot marks a text without counted forms; testing it first keeps plurals from
        // being indexed out of range.
        const int slot = schema.keys[id].pluralSlot;
        if (slot >= 0) {
            const i18n_detail::PluralTexts &forms = texts.plurals[slot];
            // These forms live outside the flat list of texts, so a search of that list alone
            // would miss wordings that show up only at 1 or at 2 to 4.
            for (std::u16string_view form : {forms.zero, forms.one, forms.few})
                add(form);
        }
    }
    return out;
}

} // namespace

// One for 1; few for 2 to 4; other for 5 and more, 21 to 24 and fractions outside 2 to 4.
TEST(CzechTextsTest, CountedTextsAgreeWithTheirNumber)
{
    // Verbs and adjectives change too, not just the noun, as in Nalezen, Nalezeny, Nalezeno. This
    // is why the rows spell out whole sentences for each form.
    const CountedText texts[] = {
        {"bulkInsert.rowsFound", "count", "Nalezen # řádek", "Nalezeny # řádky", "Nalezeno # řádků"},
        {"bulkInsert.rowsHaveErrors", "count", "# řádek obsahuje chyby a bude přeskočen",
         "# řádky obsahují chyby a budou přeskočeny", "# řádků obsahuje chyby a bude přeskočeno"},
        {"bulkInsert.labelsWillBeCreated", "count", "Bude vytvořen # štítek", "Budou vytvořeny # štítky",
         "Bude vytvořeno # štítků"},
        {"bulkInsert.itemsWillBeCreated", "count", "Bude vytvořena # položka", "Budou vytvořeny # položky",
         "Bude vytvořeno # položek"},
        {"bulkInsert.importLabels", "count", "Importovat # štítek", "Importovat # štítky", "Importovat # štítků"},
        {"bulkInsert.importItems", "count", "Importovat # položku", "Importovat # položky", "Importovat # položek"},
        {"bulkInsert.successfullyImported", "count", "Úspěšně importována # položka",
         "Úspěšně importovány # položky", "Úspěšně importováno # položek"},
        {"bulkInsert.success.labelsCreated", "count", "Vytvořen # štítek", "Vytvořeny # štítky", "Vytvořeno # štítků"},
        {"bulkInsert.success.itemsCreated", "count", "Vytvořena # položka", "Vytvořeny # položky",
         "Vytvořeno # položek"},
        {"bulkInsert.success.rowsSkipped", "count", "# řádek přeskočen", "# řádky přeskočeny", "# řádků přeskočeno"},
        {"bulkInsert.valid", "n", "Platný", "Platné", "Platných"},
        {"bulkInsert.errors", "n", "chyba", "chyby", "chyb"},
        {"validationItemNameMinLength", "min", "Název musí mít alespoň # znak", "Název musí mít alespoň # znaky",
         "Název musí mít alespoň # znaků"},
        {"validationItemNameMaxLength", "max", "Název nesmí přesáhnout # znak", "Název nesmí přesáhnout # znaky",
         "Název nesmí přesáhnout # znaků"},
        {"validationPasswordMinLength", "min", "Heslo musí mít alespoň # znak", "Heslo musí mít alespoň # znaky",
         "Heslo musí mít alespoň # znaků"},
        {"validationOrganizationNameTooShort", "minLength", "Název organizace musí mít alespoň # znak",
         "Název organizace musí mít alespoň # znaky", "Název organizace musí mít alespoň # znaků"},
        {"selectedItemsCount", "count", "# vybraná položka", "# vybrané položky", "# vybraných položek"},
        {"selectedUsersCount", "count", "# vybraný uživatel", "# vybraní uživatelé", "# vybraných uživatelů"},
        {"showingLatestChanges", "count", "Zobrazena poslední # změna", "Zobrazeny poslední # změny",
         "Zobrazeno posledních # změn"},
        {"youHaveXPieces", "count", "Máte # kus", "Máte # kusy", "Máte # kusů"},
        {"andNMoreItems", "n", "a +# další", "a +# další", "a +# dalších"},
        {"confirmDeleteItems", "count", "Smazat # položku?", "Smazat # položky?", "Smazat # položek?"},
        {"dashboardChangesCount", "count", "# změna", "# změny", "# změn"},
    };
    const TranslationsPtr cs = table(AppLocale::cs);
    for (const CountedText &text : texts) {
        const QString key = QString::fromLatin1(text.key);
        // Covers both ends of the few range, 2 and 4, and the first whole number past it. 22
        // guards against choosing by the last digit, as some other Slavic languages do, and 1.5
        // against rounding to 1 or 2.
        for (double n : {1.0, 2.0, 4.0, 5.0, 22.0, 1.5}) {
            const char *form = n == 1 ? text.one : (n >= 2 && n <= 4) ? text.few : text.other;
            EXPECT_EQ(lookup(*cs, key, {{QString::fromLatin1(text.argument), n}}), withNumber(form, n))
                << text.key << " n=" << n;
        }
    }

    // The accessors take the count as the number that chooses the form.
    EXPECT_EQ(cs->bulkInsert().valid(2), "Platné");
    EXPECT_EQ(cs->bulkInsert().errors(1), "chyba");
    EXPECT_EQ(cs->validationItemNameMinLength(3), "Název musí mít alespoň 3 znaky");
    // 21 takes the same form as 5, although it ends in 1.
    EXPECT_EQ(cs->selectedItemsCount(21), "21 vybraných položek");
}

// Every English count reads in the singular at 1 and in the plural otherwise.
TEST(CzechTextsTest, EnglishCountedTextsAgreeWithTheirNumber)
{
    // Whole argument maps are kept, not one number, because some texts take two counts.
    struct EnglishCount {
        const char *key;
        QVariantMap one;
        const char *singular;
        QVariantMap two;
        const char *plural;
    };
    // In the logRecordCount row shown stays 1 while total goes from 1 to 2, so it is total that
    // turns record into records.
    const EnglishCount texts[] = {
        {"changelogPrintedLabels", {{"count", 1}, {"items", 1}}, "Printed 1 label (1 item)", {{"count", 2}, {"items", 2}},
         "Printed 2 labels (2 items)"},
        {"youHaveXPieces", {{"count", 1}}, "You have 1 piece", {{"count", 2}}, "You have 2 pieces"},
        {"bulkInsert.rowsFound", {{"count", 1}}, "1 row found", {{"count", 2}}, "2 rows found"},
        {"bulkInsert.errors", {{"n", 1}}, "error", {{"n", 2}}, "errors"},
        {"bulkInsert.rowsHaveErrors", {{"count", 1}}, "1 row has errors and will be skipped", {{"count", 2}},
         "2 rows have errors and will be skipped"},
        {"bulkInsert.labelsWillBeCreated", {{"count", 1}}, "1 label will be created", {{"count", 2}}, "2 labels will be created"},
        {"bulkInsert.itemsWillBeCreated", {{"count", 1}}, "1 item will be created", {{"count", 2}}, "2 items will be created"},
        {"bulkInsert.importLabels", {{"count", 1}}, "Import 1 Label", {{"count", 2}}, "Import 2 Labels"},
        {"bulkInsert.importItems", {{"count", 1}}, "Import 1 Item", {{"count", 2}}, "Import 2 Items"},
        {"bulkInsert.successfullyImported", {{"count", 1}}, "Successfully imported 1 item", {{"count", 2}},
         "Successfully imported 2 items"},
        {"bulkInsert.success.labelsCreated", {{"count", 1}}, "1 label created", {{"count", 2}}, "2 labels created"},
        {"bulkInsert.success.itemsCreated", {{"count", 1}}, "1 item created", {{"count", 2}}, "2 items created"},
        {"bulkInsert.success.rowsSkipped", {{"count", 1}}, "1 row skipped", {{"count", 2}}, "2 rows skipped"},
        {"confirmDeleteItems", {{"count", 1}}, "Delete 1 item?", {{"count", 2}}, "Delete 2 items?"},
        {"dashboardChangesCount", {{"count", 1}}, "1 change", {{"count", 2}}, "2 changes"},
        {"selectedItemsCount", {{"count", 1}}, "1 selected item", {{"count", 2}}, "2 selected items"},
        {"selectedUsersCount", {{"count", 1}}, "1 selected user", {{"count", 2}}, "2 selected users"},
        {"showingLatestChanges", {{"count", 1}}, "Showing the latest change", {{"count", 2}}, "Showing latest 2 changes"},
        {"validationItemNameMinLength", {{"min", 1}}, "Name must be at least 1 character", {{"min", 2}},
         "Name must be at least 2 characters"},
        {"validationItemNameMaxLength", {{"max", 1}}, "Name must not exceed 1 character", {{"max", 2}},
         "Name must not exceed 2 characters"},
        {"validationPasswordMinLength", {{"min", 1}}, "Password must be at least 1 character", {{"min", 2}},
         "Password must be at least 2 characters"},
        {"validationOrganizationNameTooShort", {{"minLength", 1}}, "Organization name must be at least 1 character",
         {{"minLength", 2}}, "Organization name must be at least 2 characters"},
        {"logRecordCount", {{"shown", 1}, {"total", 1}}, "1 of 1 record", {{"shown", 1}, {"total", 2}}, "1 of 2 records"},
    };
    const TranslationsPtr en = table(AppLocale::en);
    for (const EnglishCount &text : texts) {
        const QString key = QString::fromLatin1(text.key);
        EXPECT_EQ(lookup(*en, key, text.one), QString::fromUtf8(text.singular)) << text.key;
        EXPECT_EQ(lookup(*en, key, text.two), QString::fromUtf8(text.plural)) << text.key;
    }
    // Only the first count chooses the sentence; the second agrees on its own.
    EXPECT_EQ(en->changelogPrintedLabels(1, 3), "Printed 1 label (3 items)");
    // Here the first count is plural and the second singular, the reverse of the line above, so
    // neither can be borrowing the other's form.
    EXPECT_EQ(en->changelogPrintedLabels(4, 1), "Printed 4 labels (1 item)");
    EXPECT_EQ(en->bulkInsert().valid(1), "Valid");
    // Czech after "z" takes the genitive: of one record, of records.
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_EQ(cs->logRecordCount(1, 1), "1 z 1 záznamu");
    // 4 alone would call for the few form, but after "z" there are just two: the genitive singular
    // for 1 and the genitive plural otherwise.
    EXPECT_EQ(cs->logRecordCount(3, 4), "3 z 4 záznamů");
}

// Texts with two counts: the form follows the first, an inline choice makes the second agree.
TEST(CzechTextsTest, EachOfTwoCountsAgreesWithItsOwnNumber)
{
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_EQ(cs->changelogPrintedLabels(1, 1), "Vytištěn 1 štítek (1 položka)");
    EXPECT_EQ(cs->changelogPrintedLabels(3, 1), "Vytištěny 3 štítky (1 položka)");
    // 12 selects the other form and 3 the few form within one sentence, so the two choices are
    // made separately.
    EXPECT_EQ(cs->changelogPrintedLabels(12, 3), "Vytištěno 12 štítků (3 položky)");
    EXPECT_EQ(cs->changelogPrintedLabels(1, 5), "Vytištěn 1 štítek (5 položek)");
    // Zero counts as other: 0 neúspěšných.
    EXPECT_EQ(cs->batchOperationComplete(1, 0), "Operace dokončena: 1 úspěšná, 0 neúspěšných");
    EXPECT_EQ(cs->batchOperationComplete(4, 1), "Operace dokončena: 4 úspěšné, 1 neúspěšná");
    EXPECT_EQ(cs->batchOperationComplete(7, 2), "Operace dokončena: 7 úspěšných, 2 neúspěšné");
    // Lookup by key must agree as well, with both counts found by their names in the map.
    EXPECT_EQ(lookup(*cs, "changelogPrintedLabels", {{"count", 2}, {"items", 2}}), "Vytištěny 2 štítky (2 položky)");
    // The callback turns the text it receives into a run, and toPlainText() joins the result.
    // After "vytvoření" the noun is in the genitive, so 1 reads kusu and not kus.
    EXPECT_EQ(cs->resultWillBeCreationOfNPiecesOfItemXShortened(1, {}, [](const QString &t) { return TextRun{t}; })
                  .toPlainText(),
              "Výsledkem bude vytvoření 1 kusu položky 'itemName' s volitelnými vlastnostmi.");
}

TEST(CzechTextsTest, ConsentLineIsOneSentenceWithBothLinks)
{
    const auto line = [](const Translations &t) {
        // The four parts are joined without separators, so the spaces between them have to be part
        // of the texts themselves; trimming those texts would glue words together.
        return t.ageConfirmationPrefix() + t.termsOfService() + t.ageConfirmationMiddle() + t.privacyPolicy();
    };
    EXPECT_EQ(line(*table(AppLocale::cs)), "Je mi alespoň 13 let a přijímám Podmínky služby a Zásady ochrany osobních údajů");
    EXPECT_EQ(line(*table(AppLocale::en)), "I am at least 13 years old and agree to the Terms of Service and Privacy Policy");
}

TEST(CzechTextsTest, WordingsOfTheReview)
{
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_EQ(cs->logs(), "Logy");
    EXPECT_EQ(cs->logsDescription(), "Zobrazit logy aplikace");
    EXPECT_EQ(cs->changesMadeHereAreImmedietelyAppliedToTheItem(), "Změny, které zde provedete, se okamžitě projeví u položek/kusů.");
    EXPECT_EQ(cs->createNew(), "Vytvořit");
    // A title and its flat copy say the same.
    EXPECT_EQ(cs->error().labelHierarchyValidationFailed().title(), "Kontrola hierarchie selhala");
    EXPECT_EQ(cs->errorLabelHierarchyValidationFailedTitle(), "Kontrola hierarchie selhala");
    // These two kinds share a title, which is allowed as long as their descriptions differ, since
    // the error text tests compare title and description as a pair.
    EXPECT_EQ(cs->error().deviceNotAuthenticated().title(), cs->error().authNotAuthenticated().title());
}

TEST(CzechTextsTest, NoTextKeepsAWrongWording)
{
    const QStringList czech = allTexts(i18n_detail::czechTexts());
    const QStringList english = allTexts(i18n_detail::englishTexts());
    // The trailing space in the last entry keeps it to the preposition, so words that merely begin
    // with s are not hit.
    for (const char *wrong : {"NIMBOT", "příjde", "Vytvořit nové", "Klepněte pro", "Protokoly", "souhlasím s "}) {
        const QString text = QString::fromUtf8(wrong);
        // filter() matches substrings with case, and each hit is reported separately, so one run
        // names the whole list of texts to change.
        for (const QString &found : czech.filter(text))
            ADD_FAILURE() << "Czech text with \"" << wrong << "\": " << found.toStdString();
    }
    EXPECT_TRUE(english.filter(QStringLiteral("NIMBOT")).isEmpty());
    // Neither spelling contains the other, so the accepted name does not trip the search above.
    // Finding it also shows that the Czech list was filled: on an empty list the searches above
    // would pass unnoticed.
    EXPECT_FALSE(czech.filter(QStringLiteral("NIIMBOT")).isEmpty());
}
