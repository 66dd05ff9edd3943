/*
 * Pins the user-visible texts of the domain errors in English and Czech, and their text forms for
 * log lines. Errors hold no translated text: each is rendered against a translation table passed
 * in, so one error object serves both languages. The tests build both tables, run rows of errors
 * through them and compare the results with the expected wording. The last test needs no table, as
 * log texts are the same in every language.
 */
#include "domain_test_support.h"

#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/domain/errors/item_id_generation_error.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/domain/text/organization_validators.h"

#include "support/event_loop.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include <functional>
#include <stdexcept>
#include <vector>

using namespace tovrik;

namespace {

// Building a table is asynchronous, so this runs it to completion before the test goes on.
TranslationsPtr table(AppLocale locale)
{
    return testsupport::await(locale.build());
}

struct Texts {
    QString title;
    QString description;
};

// One error kind: how to render it, and its English and Czech texts.
struct ErrorRow {
    // Used only to name the row in the failure trace.
    const char *kind;
    // Takes the table as an argument, so one row can be rendered once for each language.
    std::function<DynamicErrorMessage(const Translations &)> render;
    Texts en;
    Texts cs;
};

// Hides the concrete error type behind one function type, so different kinds fit in one list of
// rows. The lambda holds a shared pointer by value, which keeps the error alive as long as the
// row. Template deduction does not convert pointers, which is why the rows write
// `make_shared<const ...>`.
template <typename Error>
std::function<DynamicErrorMessage(const Translations &)> rendering(std::shared_ptr<const Error> error)
{
    return [error](const Translations &t) { return error->errorMessage(t); };
}

// The exception is wrapped without being thrown. Its text, "disk I/O error", appears in none of
// the expected user texts: the cause is for logs, not for the user.
RepositoryErrorPtr databaseError()
{
    return std::make_shared<RepositoryDatabaseError>(CaughtError(std::make_exception_ptr(std::runtime_error("disk I/O error"))));
}

} // namespace

TEST(ErrorTextsTest, EveryErrorKindRendersItsTextsInBothLanguages)
{
    // Both tables are needed before the rows are built, because a few expected Czech texts are
    // read from `cs`.
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    // Where the expected Czech text comes from the table itself, the row checks that the error
    // picks the right group, not the wording. Errors with arguments must place them in the texts:
    // 2001 rows against a limit of 2000 gives "Too many rows (2001)" and names both numbers in the
    // description.
    const std::vector<ErrorRow> rows = {
        {"RepositoryDatabaseError", rendering(databaseError()),
         {"Database Error", "An error occurred while working with the database"},
         {"Chyba databáze", "Při práci s databází došlo k chybě"}},
        {"OrganizationNotFoundError", rendering(std::make_shared<const OrganizationNotFoundError>()),
         {"Organization Not Found", "Requested organization doesn't exist in database"},
         {"Organizace nenalezena", "Požadovaná organizace neexistuje v databázi"}},
        {"CannotBeOwnParentError", rendering(std::make_shared<const CannotBeOwnParentError>("l1")),
         {"Invalid Parent Selection", "A label cannot be its own parent."},
         {"Neplatný výběr nadřazeného prvku", "Štítek nemůže být svým vlastním nadřazeným prvkem."}},
        {"CircularReferenceError", rendering(std::make_shared<const CircularReferenceError>("l1", "l2")),
         {"Circular Reference Detected",
          "Cannot move label under its own descendant. This would create an infinite loop in the hierarchy."},
         {"Zjištěn cyklický odkaz",
          "Nelze přesunout štítek pod jeho vlastního potomka. Vytvořilo by to nekonečnou smyčku v hierarchii."}},
        {"ValidationFailedError", rendering(std::make_shared<const ValidationFailedError>(CaughtError(QStringLiteral("boom")))),
         {"Validation Failed", "Unable to validate label hierarchy. Please try again."},
         {"Kontrola hierarchie selhala", "Nelze ověřit hierarchii štítků. Zkuste to prosím znovu."}},
        {"ImportFileTooShortError", rendering(std::make_shared<const ImportFileTooShortError>()),
         {"File Too Short", "The CSV file is empty or contains no data rows."},
         {"Soubor je příliš krátký", cs->error().importFileTooShort().description()}},
        {"ImportFileParseError", rendering(std::make_shared<const ImportFileParseError>()),
         {"Parse Error", "Failed to parse the CSV file. Please check the format."},
         {cs->error().importParseError().title(), cs->error().importParseError().description()}},
        {"ImportMissingColumnsError",
         rendering(std::make_shared<const ImportMissingColumnsError>(QStringList{QStringLiteral("type"), QStringLiteral("name")})),
         {"Missing columns: type, name", "The CSV file is missing required columns: type, name"},
         {"Chybějící sloupce: type, name", "V CSV souboru chybí povinné sloupce: type, name"}},
        {"ImportTooManyRowsError", rendering(std::make_shared<const ImportTooManyRowsError>(2001, 2000)),
         {"Too many rows (2001)", "The CSV file has 2001 rows but maximum allowed is 2000."},
         {"Příliš mnoho řádků (2001)", "CSV soubor má 2001 řádků, ale maximum je 2000."}},
    };
    for (const ErrorRow &row : rows) {
        SCOPED_TRACE(row.kind);
        const DynamicErrorMessage english = row.render(*en);
        const DynamicErrorMessage czech = row.render(*cs);
        EXPECT_EQ(english.title(), row.en.title);
        EXPECT_EQ(english.description(), row.en.description);
        EXPECT_EQ(czech.title(), row.cs.title);
        EXPECT_EQ(czech.description(), row.cs.description);
        // Matters for the rows that take their expectation from the table: an empty text there
        // would equal itself and pass the comparisons above.
        EXPECT_FALSE(czech.title().isEmpty() || czech.description().isEmpty());
        // Fails if both languages give the same title and description, as with a group left
        // untranslated.
        EXPECT_NE(english, czech);
        // Rendering again gives the same texts: the error itself holds none.
        EXPECT_EQ(row.render(*en), english);
    }
}

TEST(ErrorTextsTest, RenderedMessagesEqualTheirTextTableGroups)
{
    const TranslationsPtr en = table(AppLocale::en);
    const RepositoryErrorPtr error = databaseError();
    // A reference into the table, so `en` has to stay alive while `group` is used.
    const ErrorMessage &group = en->error().repositoryDatabaseError();
    EXPECT_TRUE(error->errorMessage(*en) == group);
    EXPECT_FALSE(error->errorMessage(*en) == en->error().repositoryOrgNotFound());
    // Any message with the same texts is equal, whatever its kind.
    EXPECT_TRUE(DynamicErrorMessage(group.title(), group.description()) == group);
    // Messages of different kinds can be equal, so their hashes must depend on the texts alone.
    EXPECT_EQ(qHash(DynamicErrorMessage::copyOf(group)), qHash(group));
}

// Validation errors have a single message instead of a title and description, so they get a row
// type of their own.
TEST(ErrorTextsTest, EveryValidationMessageInBothLanguages)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    struct Row {
        ValidationErrorPtr error;
        QString en;
        QString cs;
    };
    // `LabelNameRequired` stands here three times because its message depends on the label type:
    // the same class speaks of a location, a type or a tag.
    const std::vector<Row> rows = {
        {std::make_shared<ItemNameRequired>(), "Item name is required", "Název položky je povinný"},
        {std::make_shared<ItemNameTooShort>(), "Name must be at least 3 characters", "Název musí mít alespoň 3 znaky"},
        {std::make_shared<ItemNameTooLong>(), "Name must not exceed 100 characters", "Název nesmí přesáhnout 100 znaků"},
        {std::make_shared<ItemExpirationDateInvalid>(), "Expiration date must be in the future", "Datum expirace musí být v budoucnosti"},
        {std::make_shared<ItemCountInvalid>(), "Count must be zero or greater", "Počet musí být nula nebo větší"},
        {std::make_shared<LabelNameRequired>(LabelType::location), "Location name is required", "Název lokace je povinný"},
        {std::make_shared<LabelNameRequired>(LabelType::type), "Type name is required", "Název typu je povinný"},
        {std::make_shared<LabelNameRequired>(LabelType::tag), "Tag name is required", "Název štítku je povinný"},
        {std::make_shared<LabelColorInvalid>(), "Invalid color value", "Neplatná hodnota barvy"},
        {std::make_shared<EmailRequired>(), "Email is required", "E-mail je povinný"},
        {std::make_shared<EmailInvalid>(), "Enter a valid email address", "Zadejte platnou e-mailovou adresu"},
        {std::make_shared<PasswordRequired>(), "Password is required", "Heslo je povinné"},
        {std::make_shared<PasswordTooShort>(), "Password must be at least 8 characters", "Heslo musí mít alespoň 8 znaků"},
        {std::make_shared<PasswordMissingUppercase>(), "Password must contain an uppercase letter", "Heslo musí obsahovat velké písmeno"},
        {std::make_shared<PasswordMissingLowercase>(), "Password must contain a lowercase letter", "Heslo musí obsahovat malé písmeno"},
        {std::make_shared<PasswordMissingNumber>(), "Password must contain a number", "Heslo musí obsahovat číslo"},
        {std::make_shared<PasswordsDoNotMatch>(), "Passwords do not match", "Hesla se neshodují"},
    };
    for (const Row &row : rows) {
        // The English text names the row in a failure, as the rows have no other label.
        SCOPED_TRACE(row.en.toStdString());
        EXPECT_EQ(row.error->message(*en), row.en);
        EXPECT_EQ(row.error->message(*cs), row.cs);
    }
    // Organization name errors are plain enum values rendered by a static function, not
    // `ValidationError` objects, so they cannot join the rows above.
    EXPECT_EQ(OrganizationNameErrorX::message(OrganizationNameError::empty, *en), QStringLiteral("Organization name is required"));
    EXPECT_EQ(OrganizationNameErrorX::message(OrganizationNameError::empty, *cs), QStringLiteral("Název organizace je povinný"));
    EXPECT_EQ(OrganizationNameErrorX::message(OrganizationNameError::tooShort, *en),
              QStringLiteral("Organization name must be at least 8 characters"));
    EXPECT_EQ(OrganizationNameErrorX::message(OrganizationNameError::tooShort, *cs),
              QStringLiteral("Název organizace musí mít alespoň 8 znaků"));
}

TEST(ErrorTextsTest, TextFormsForLogLines)
{
    const RepositoryDatabaseError withoutTrace(CaughtError(std::make_exception_ptr(std::runtime_error("disk full"))));
    // The line break after the error is written even without a trace, so the text ends in "\n".
    EXPECT_EQ(withoutTrace.toString(), QStringLiteral("RepositoryDatabaseError: disk full\n"));
    // The original exception stays reachable, not just its text.
    EXPECT_NE(withoutTrace.error().exception(), nullptr);
    // Built from a string instead of an exception; the string is printed as it is, with the trace
    // on the next line.
    const RepositoryDatabaseError withTrace(CaughtError(QStringLiteral("x")), QStringLiteral("#0 main"));
    EXPECT_EQ(withTrace.toString(), QStringLiteral("RepositoryDatabaseError: x\n#0 main"));

    EXPECT_EQ(CircularReferenceError("a", "b").toString(), QStringLiteral("CircularReferenceError: Cannot move label a under its descendant b"));
    EXPECT_EQ(CannotBeOwnParentError("a").toString(), QStringLiteral("CannotBeOwnParentError: Label a cannot be its own parent"));
    EXPECT_EQ(ValidationFailedError(CaughtError(QStringLiteral("gone")), QStringLiteral("trace")).toString(),
              QStringLiteral("ValidationFailedError: gone\ntrace"));

    // Zero counts as not positive. The prefix is the name of the family, `ItemIdGenerationError`,
    // and not that of the concrete class.
    EXPECT_EQ(InvalidAmountError(0).toString(), QStringLiteral("ItemIdGenerationError: Amount must be positive, got: 0"));
    // `message()` gives the bare text; the prefix is added by `toString()` and `what()`.
    EXPECT_EQ(DatabaseQueryError(QStringLiteral("locked")).message(), QStringLiteral("Database query failed: locked"));
    const GenerationFailedError failed(5, QStringLiteral("box"));
    EXPECT_EQ(failed.message(), QStringLiteral("Failed to generate 5 unique IDs for \"box\""));
    // `what()` returns a C string, so the characters have to be compared; `EXPECT_EQ` would
    // compare the pointers.
    EXPECT_STREQ(failed.what(), "ItemIdGenerationError: Failed to generate 5 unique IDs for \"box\"");
}
