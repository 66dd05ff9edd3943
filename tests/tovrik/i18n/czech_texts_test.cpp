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
    const char *argument;
    const char *one;
    const char *few;
    const char *other;
};

QString withNumber(const char *form, double n)
{
    return QString::fromUtf8(form).replace(u'#', i18n_detail::writeNumber(n));
}

// Every text of a language, the forms of the counted ones included.
QStringList allTexts(const i18n_detail::LanguageTexts &texts)
{
    const i18n_detail::TextSchema &schema = i18n_detail::textSchema();
    QStringList out;
    const auto add = [&](std::u16string_view text) {
        out << QString::fromStdU16String(std::u16string(text));
    };
    for (std::size_t id = 0; id < schema.keyCount; ++id) {
        add(texts.texts[id]);
        const int slot = schema.keys[id].pluralSlot;
        if (slot >= 0) {
            const i18n_detail::PluralTexts &forms = texts.plurals[slot];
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
    EXPECT_EQ(cs->selectedItemsCount(21), "21 vybraných položek");
}

TEST(CzechTextsTest, EnglishCountedTextsKeepTheirOneForm)
{
    const TranslationsPtr en = table(AppLocale::en);
    EXPECT_EQ(en->bulkInsert().rowsFound(1), "1 rows found");
    EXPECT_EQ(en->bulkInsert().valid(1), "Valid");
    EXPECT_EQ(en->bulkInsert().errors(1), "errors");
    EXPECT_EQ(en->selectedItemsCount(1), "1 selected items");
    EXPECT_EQ(en->changelogPrintedLabels(1, 1), "Printed 1 labels (1 items)");
    EXPECT_EQ(en->validationPasswordMinLength(8), "Password must be at least 8 characters");
}

// Texts with two counts: the form follows the first, an inline choice makes the second agree.
TEST(CzechTextsTest, EachOfTwoCountsAgreesWithItsOwnNumber)
{
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_EQ(cs->changelogPrintedLabels(1, 1), "Vytištěn 1 štítek (1 položka)");
    EXPECT_EQ(cs->changelogPrintedLabels(3, 1), "Vytištěny 3 štítky (1 položka)");
    EXPECT_EQ(cs->changelogPrintedLabels(12, 3), "Vytištěno 12 štítků (3 položky)");
    EXPECT_EQ(cs->changelogPrintedLabels(1, 5), "Vytištěn 1 štítek (5 položek)");
    EXPECT_EQ(cs->batchOperationComplete(1, 0), "Operace dokončena: 1 úspěšná, 0 neúspěšných");
    EXPECT_EQ(cs->batchOperationComplete(4, 1), "Operace dokončena: 4 úspěšné, 1 neúspěšná");
    EXPECT_EQ(cs->batchOperationComplete(7, 2), "Operace dokončena: 7 úspěšných, 2 neúspěšné");
    EXPECT_EQ(lookup(*cs, "changelogPrintedLabels", {{"count", 2}, {"items", 2}}), "Vytištěny 2 štítky (2 položky)");
    EXPECT_EQ(cs->resultWillBeCreationOfNPiecesOfItemXShortened(1, {}, [](const QString &t) { return TextRun{t}; })
                  .toPlainText(),
              "Výsledkem bude vytvoření 1 kusu položky 'itemName' s volitelnými vlastnostmi.");
}

TEST(CzechTextsTest, ConsentLineIsOneSentenceWithBothLinks)
{
    const auto line = [](const Translations &t) {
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
    EXPECT_EQ(cs->error().deviceNotAuthenticated().title(), cs->error().authNotAuthenticated().title());
}

TEST(CzechTextsTest, NoTextKeepsAWrongWording)
{
    const QStringList czech = allTexts(i18n_detail::czechTexts());
    const QStringList english = allTexts(i18n_detail::englishTexts());
    for (const char *wrong : {"NIMBOT", "příjde", "Vytvořit nové", "Klepněte pro", "Protokoly", "souhlasím s "}) {
        const QString text = QString::fromUtf8(wrong);
        for (const QString &found : czech.filter(text))
            ADD_FAILURE() << "Czech text with \"" << wrong << "\": " << found.toStdString();
    }
    EXPECT_TRUE(english.filter(QStringLiteral("NIMBOT")).isEmpty());
    EXPECT_FALSE(czech.filter(QStringLiteral("NIIMBOT")).isEmpty());
}
