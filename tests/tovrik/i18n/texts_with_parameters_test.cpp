/*
 * Checks texts that take parameters, both through their typed accessors and through the key-path
 * lookup with named arguments. Plain texts are compared with full sentences in both languages.
 * Rich texts come back as a list of runs, so the tests pass builders that mark what they made and
 * then check order, blanks, styling and the number of builder calls. The last test pins which
 * exceptions the lookup throws when arguments do not fit.
 */
#include "text_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace tovrik;
using texts_test::lookup;
using texts_test::table;

namespace {

// One text with one set of arguments, given twice: by name for the lookup and by position inside
// the accessor lambda. Both must hold the same values, because they are compared with the same
// expected sentence.
struct ParameterCase {
    const char *key;
    QVariantMap args;                                      // for the key-path lookup
    std::function<QString(const Translations &)> accessor; // the same through the accessor
    const char *english;
    const char *czech;
};

// A builder that marks its run, so the runs show where each one came from.
RunBuilder marking(const QString &mark, int *calls = nullptr)
{
    // The closure copies the mark but keeps only the pointer to the counter, so the counter must
    // outlive the builder. Called with "orgName" and mark "b", it answers "b:orgName".
    return [mark, calls](const QString &text) {
        if (calls)
            ++*calls;
        return TextRun{mark + ":" + text, false, mark};
    };
}

// Lets a call name its builders without wrapping each one; the QVariant must hold a RunBuilder for
// the lookup to accept it.
QVariantMap withBuilders(std::initializer_list<std::pair<QString, RunBuilder>> builders)
{
    QVariantMap args;
    for (const auto &[name, builder] : builders)
        args[name] = QVariant::fromValue(builder);
    return args;
}

} // namespace

TEST(TextsWithParametersTest, ArgumentsAreWrittenAsTheirKindSaysInBothLanguages)
{
    // Each row runs against both tables, so it needs an English and a Czech sentence. Arguments
    // are chosen to tell parameters apart, such as 7 and 0 or 2 and "5", so that swapped ones
    // would show.
    const ParameterCase cases[] = {
        {"scannedTimes", {{"count", 3}}, [](const Translations &t) { return t.scannedTimes(3); },
         "Scanned 3×", "Naskenováno 3×"},
        {"resendIn", {{"seconds", 30}}, [](const Translations &t) { return t.resendIn(30); },
         "Resend in 30s", "Odeslat znovu za 30s"},
        {"idAlreadyUsedBy", {{"itemName", "Box"}}, [](const Translations &t) { return t.idAlreadyUsedBy("Box"); },
         "Already used by \"Box\"", "Již používá \"Box\""},
        {"andNMore", {{"n", 5}}, [](const Translations &t) { return t.andNMore(5); }, "+5 more", "+5 další"},
        {"andNMoreItems", {{"n", 5}}, [](const Translations &t) { return t.andNMoreItems(5); },
         "and +5 more", "a +5 dalších"},
        {"batchOperationComplete", {{"success", 7}, {"failed", 0}},
         [](const Translations &t) { return t.batchOperationComplete(7, 0); },
         "Operation completed: 7 succeeded, 0 failed", "Operace dokončena: 7 úspěšných, 0 neúspěšných"},
        {"validationItemNameMaxLength", {{"max", 100}},
         [](const Translations &t) { return t.validationItemNameMaxLength(100); },
         "Name must not exceed 100 characters", "Název nesmí přesáhnout 100 znaků"},
        {"validationItemNameMinLength", {{"min", 3}},
         [](const Translations &t) { return t.validationItemNameMinLength(3); },
         "Name must be at least 3 characters", "Název musí mít alespoň 3 znaky"},
        {"validationOrganizationNameTooShort", {{"minLength", 8}},
         [](const Translations &t) { return t.validationOrganizationNameTooShort(8); },
         "Organization name must be at least 8 characters", "Název organizace musí mít alespoň 8 znaků"},
        {"validationPasswordMinLength", {{"min", 8}},
         [](const Translations &t) { return t.validationPasswordMinLength(8); },
         "Password must be at least 8 characters", "Heslo musí mít alespoň 8 znaků"},
        // Two texts of one kind keep their order whatever the order of the parameters.
        {"failedToUpdateLabelForItem", {{"labelType", "tag"}, {"itemName", "A, B"}},
         [](const Translations &t) { return t.failedToUpdateLabelForItem("tag", "A, B"); },
         "Failed to update tag for item A, B", "Nepodařilo se aktualizovat tag pro položku A, B"},
        // Numbers: a minus sign, no grouping, whatever the language.
        {"currentCountIs", {{"count", -3}}, [](const Translations &t) { return t.currentCountIs(-3); },
         "Current count: -3", "Aktuální počet: -3"},
        {"changelogPrintedLabels", {{"count", 1234567}, {"items", 12}},
         [](const Translations &t) { return t.changelogPrintedLabels(1234567, 12); },
         "Printed 1234567 labels (12 items)", "Vytištěno 1234567 štítků (12 položek)"},
        // Any value: a text as it is, a number in digits.
        {"tourStepProgress", {{"current", 2}, {"total", "5"}},
         [](const Translations &t) { return t.tourStepProgress(2, "5"); }, "Step 2 of 5", "Krok 2 z 5"},
        {"itemsCount", {{"n", 2}}, [](const Translations &t) { return t.itemsCount(2); }, "2 items", "2 položky"},
        {"nItemsContext", {{"n", 1}}, [](const Translations &t) { return t.nItemsContext(1); }, "1 item", "1 položku"},
        {"checkedInRecently", {{"n", 1}}, [](const Translations &t) { return t.checkedInRecently(1); },
         "Checked 1 month ago", "Zkontrolováno před 1 měsícem"},
        {"checkedInRecently", {{"n", 3}}, [](const Translations &t) { return t.checkedInRecently(3); },
         "Checked 3 months ago", "Zkontrolováno před 3 měsíci"},
        {"expiresIn", {{"n", 1}}, [](const Translations &t) { return t.expiresIn(1); }, "Expires in 1 day", "Expiruje za 1 den"},
        {"expiresIn", {{"n", 3}}, [](const Translations &t) { return t.expiresIn(3); }, "Expires in 3 days", "Expiruje za 3 dny"},
        {"expiresIn", {{"n", 5}}, [](const Translations &t) { return t.expiresIn(5); }, "Expires in 5 days", "Expiruje za 5 dní"},
        // The form follows n, the other numbers are only shown.
        {"thisWillGenerate", {{"n", 1}, {"count", 5}, {"name", "Jam"}},
         [](const Translations &t) { return t.thisWillGenerate(1, 5, "Jam"); },
         "This will generate 5 unique code, which after creating the item will mean the creation of 5 piece of item: "
         "'Jam' in the app, where each piece will have a unique code.",
         "Toto vygeneruje 5 unikátní kód, což po vytvoření položky bude znamenat vznik 5 kusu položky: 'Jam' v "
         "aplikaci, kde každý kus bude mít unikátní kód."},
        {"itemInstancesProgressDescription", {{"itemName", "Jam"}},
         [](const Translations &t) { return t.itemInstancesProgressDescription("Jam"); },
         "Recording multiple pieces of item: Jam", "Evidování více kusů položky: Jam"},
    };
    const TranslationsPtr tables[] = {table(AppLocale::en), table(AppLocale::cs)};
    for (const ParameterCase &c : cases) {
        for (const TranslationsPtr &t : tables) {
            // The expected texts are UTF-8 literals with diacritics and signs such as ×, so they
            // are converted explicitly.
            const QString expected = QString::fromUtf8(t->appLocale() == AppLocale::en ? c.english : c.czech);
            EXPECT_EQ(c.accessor(*t), expected) << c.key << " " << t->appLocale().toString().toStdString();
            // The same sentence is expected again by name, which catches a parameter whose name or
            // kind differs between the lookup and the accessor.
            EXPECT_EQ(lookup(*t, c.key, c.args), expected) << c.key << " by lookup";
        }
    }
}

TEST(TextsWithParametersTest, ThisWillGenerateWithOneOfEachTakesTheOneForm)
{
    // The table of cases above covers n = 1 with count = 5, where the wording stays singular
    // beside a 5. Here both are 1, so number and wording agree.
    const QString text = table(AppLocale::en)->thisWillGenerate(1, 1, "Jam");
    // The comma belongs to the check: "1 unique codes," would not match.
    EXPECT_TRUE(text.contains("1 unique code,")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 piece of item: 'Jam'")) << text.toStdString();
}

TEST(TextsWithParametersTest, MarkerAccessorKeepsTheMarkerAndLookupPutsTheNamesIn)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // The accessor takes no argument and leaves "$names" in the text, so a caller can find the
    // marker and put its own content there. The lookup below takes the names and replaces it.
    EXPECT_EQ(en->actionsForNamesAtOnce(), "Actions for $names at once");
    EXPECT_EQ(cs->actionsForNamesAtOnce(), "Akce pro $names najednou");
    EXPECT_EQ(lookup(*en, "actionsForNamesAtOnce", {{"names", "A, B"}}), "Actions for A, B at once");
}

TEST(TextsWithParametersTest, RichTextsAreRunsInTemplateOrderWithTheirBlanks)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);

    const RichText inside = en->itWillBeCreateInsideXOrganization(marking("b"));
    // ASSERT, because the lines below index the runs and a shorter list would be read out of
    // range.
    ASSERT_EQ(inside.runs.size(), 3);
    // The leading blank is part of the text. Trimming it would join this sentence to whatever is
    // shown before it.
    EXPECT_EQ(inside.runs[0], (TextRun{" It will be created in organization: ", false, {}}));
    // The builder returned its run with the flag false, yet the run comes out styled: the text
    // sets the flag on what a builder returns. The builder receives the name of the place,
    // "orgName", as its text.
    EXPECT_EQ(inside.runs[1], (TextRun{"b:orgName", true, "b"}));
    EXPECT_EQ(inside.runs[2], (TextRun{".", false, {}}));

    const RichText move = en->youCanAlwaysMoveBetweenUniqueAndShared(marking("o"));
    ASSERT_EQ(move.runs.size(), 2);
    EXPECT_TRUE(move.runs.first().styled);
    // The closing blank must survive as the last character, since the caller may continue the line
    // after it.
    EXPECT_TRUE(move.runs.last().text.endsWith(": "));

    EXPECT_TRUE(cs->ifYouHavePiecesInDifferentSystem(marking("t")).toPlainText().endsWith("prostředí. "));
    // The double blanks here and in the next check are part of the expected Czech wording, so
    // collapsing whitespace would break them.
    EXPECT_TRUE(cs->piecesInfoIntroText(marking("e"), marking("o")).toPlainText().contains("položky  e:"));
    EXPECT_TRUE(cs->theseTraitsWillHelpYouWith(marking("b")).toPlainText().contains("uvedení  vám také  pomůže"));
    for (const TranslationsPtr &t : {en, cs}) {
        const QString summary = t->summaryUniqueDescription(marking("h"), marking("e"), marking("x")).toPlainText();
        // Two paragraph breaks are looked for in turn: the first follows a full stop and is
        // followed by a blank, the second has a blank on both sides. Starting the second search at
        // first + 1 makes sure it is a later break.
        const qsizetype first = summary.indexOf(".\n\n ");
        EXPECT_GT(first, 0) << summary.toStdString();
        EXPECT_GT(summary.indexOf(" \n\n ", first + 1), first) << summary.toStdString();
    }

    // A builder is called anew for each of its places, with that place's text.
    QStringList asked;
    const RunBuilder collecting = [&](const QString &text) {
        asked << text;
        return TextRun{text};
    };
    cs->uniqueCodePrinting(collecting);
    // Three places give three calls, in template order, each with its own word form. This must be
    // checked before the next line, which calls the text again and appends three more entries.
    EXPECT_EQ(asked, (QStringList{"unikátní kódy", "unikátní kód", "unikátních kódů"}));
    EXPECT_TRUE(cs->uniqueCodePrinting(collecting).toPlainText().contains("vlastní  unikátní kód"));

    // A span is put in as the caller made it.
    const RichText print = en->printNLabelsForX(TextRun{"3", false, "bold"}, marking("i"));
    ASSERT_EQ(print.runs.size(), 4);
    EXPECT_EQ(print.runs[0].text, "Print ");
    // The text and the "bold" value come back as passed, but the styled flag turns from false to
    // true, as it does for runs from builders.
    EXPECT_EQ(print.runs[1], (TextRun{"3", true, "bold"}));
    EXPECT_EQ(print.runs[2].text, " labels for ");
    EXPECT_EQ(print.runs[3].text, "i:itemName");
}

TEST(TextsWithParametersTest, CountedRichTextsAskOnlyOneAndOther)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // The counters run on through both calls below. They must still be 0 after the first one for
    // the later checks for 1 to mean a single call.
    int numberCalls = 0, uniqueCalls = 0;
    const NumberRunBuilder number = [&](double n) {
        ++numberCalls;
        return TextRun{QString::number(n)};
    };

    // With n = 1 the singular wording has no place for the unique-code run, and its "1" does not
    // come from the number builder, so both builders stay unused.
    const RichText one = en->resultWillBeCreationOfNPiecesOfItemX(1, number, marking("i"), marking("u", &uniqueCalls));
    EXPECT_EQ(one.toPlainText(), "The result will be the creation of 1 piece of item i:'itemName' with optional properties.");
    EXPECT_EQ(numberCalls, 0);
    EXPECT_EQ(uniqueCalls, 0);

    // 3 would be few in Czech, but this text has no such form and takes other. That wording asks
    // the number builder for "3" and the unique-code builder for its run, once each.
    const RichText three = cs->resultWillBeCreationOfNPiecesOfItemX(3, number, marking("i"), marking("u", &uniqueCalls));
    EXPECT_EQ(three.toPlainText(), "Výsledkem bude vytvoření 3 kusů položky i:'itemName', kde každý kus bude mít svůj "
                                   "u:unikátní kód a všechny budou sdílet volitelné vlastnosti.");
    EXPECT_EQ(numberCalls, 1);
    EXPECT_EQ(uniqueCalls, 1);

    // Through the lookup, with the builders passed by name.
    QVariantMap args = withBuilders({{"itemName", marking("i")}});
    // n chooses the form and nBuilder makes the run that shows it, so the lookup needs both, under
    // exactly these names.
    args["n"] = 3;
    args["nBuilder"] = QVariant::fromValue(number);
    const auto shortened = (*cs)["resultWillBeCreationOfNPiecesOfItemXShortened"];
    ASSERT_TRUE(shortened);
    // Comparing the rich texts, not their plain forms, also covers styling and run boundaries.
    // std::get throws if the lookup answered with a plain text.
    EXPECT_EQ(std::get<RichText>((*shortened)(args)),
              cs->resultWillBeCreationOfNPiecesOfItemXShortened(3, number, marking("i")));
}

TEST(TextsWithParametersTest, LookupRejectsMissingUnknownAndMistypedArguments)
{
    const TranslationsPtr en = table(AppLocale::en);
    // The optional is dereferenced without a check, so the key has to exist. The copied value is
    // then called several times with different arguments.
    const TextValue resendIn = *(*en)["resendIn"];
    EXPECT_THROW(resendIn({}), std::invalid_argument);
    // The needed argument is present here, so it is the extra name alone that is refused.
    EXPECT_THROW(resendIn({{"seconds", 3}, {"minutes", 1}}), std::invalid_argument);
    // text() is for texts without parameters. std::invalid_argument derives from std::logic_error,
    // so this check would accept either.
    EXPECT_THROW(resendIn.text(), std::logic_error);
    const TextValue everyPiece = *(*en)["everyPiece"];
    EXPECT_THROW(everyPiece({{"bold", "not a builder"}}), std::invalid_argument);
    // The same key with a proper builder goes through, which shows that the refusal above was
    // about the argument's type and not its name.
    EXPECT_NO_THROW(everyPiece(withBuilders({{"bold", marking("b")}})));
}
