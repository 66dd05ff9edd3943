/*
 * Runs small CSV texts through the import's parsing and validation and checks the errors, resolved
 * labels and generated codes they lead to. Rows are judged against what the fixture has stored and
 * against earlier rows of the same text. Expected errors are listed in file order and compared as
 * text, so index 0 is the first line under the header. The last test uses a fixture without an
 * organization, where parsing still works but validation and execution fail.
 */
#include "import_fixture.h"

#include "tovrik/i18n/translations.h"

#include <QRegularExpression>

using namespace testsupport;

namespace {

using ImportValidationTest = ImportFixture;

QStringList errorsOf(const QList<ImportRowError> &errors)
{
    QStringList texts;
    for (const ImportRowError &error : errors)
        texts.append(error.toString());
    return texts;
}

// Codes are compared without regard to letter case, with stored items and with earlier rows: NEW-1
// in the second row is kept and new-1 in the third is the duplicate. A location is looked up among
// locations alone, so Red, which exists as a tag, is not found in the fourth row.
TEST_F(ImportValidationTest, ItemRowsResolveLabelsFindDuplicatesAndMakeCodes)
{
    const ImportState state = prepared(ImportType::items, "name,code,location,type,tags\n"
                                                          "Hammer,ab12,,,\n"
                                                          "Saw,NEW-1,kitchen,TOOLS,\"red, Green\"\n"
                                                          "Drill,new-1,,,\n"
                                                          ",,Red,,\n"
                                                          "Box,,,,\"blue,blue\"\n"
                                                          "Nail,,,,\n");
    const QList<ImportItemRow> &rows = state.itemRows;
    ASSERT_EQ(rows.size(), 6);
    const QList<QStringList> expected{
        {"ImportDuplicateCodeError(ab12)"},
        {"ImportTagNotFoundError(Green)"},
        {"ImportDuplicateCodeError(new-1)"},
        {"ImportNameRequiredError", "ImportLocationNotFoundError(Red)"},
        {},
        {},
    };
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(errorsOf(rows[i].errors), expected[i]) << i;
        EXPECT_EQ(rows[i].status, expected[i].isEmpty() ? ImportRowStatus::valid : ImportRowStatus::error) << i;
    }
    EXPECT_EQ(rows[1].resolvedLocation->id, "kitchen");
    EXPECT_EQ(rows[1].resolvedType->id, "tools");
    // Of the two tags named, only red exists. It stays resolved although the missing Green makes
    // the row an error.
    ASSERT_EQ(rows[1].resolvedTags.size(), 1);
    EXPECT_EQ(rows[1].resolvedTags[0].id, "red");
    EXPECT_EQ(rows[4].resolvedTags.size(), 2); // named twice, resolved twice
    // The row brought its own code, so none is generated for it.
    EXPECT_EQ(rows[1].generatedCode, std::nullopt);

    // Rows without a code get different codes, none equal to a stored one in any letter case;
    // rows with errors get one too.
    const QRegularExpression shape(QStringLiteral("^[A-Z0-9]{8}$"));
    // Holds codes in lower case that a generated one must not match. Each generated code is added
    // in the loop, so the three are also compared with one another.
    QSet<QString> codes{"ab12", "cd34", "ef56", "xab99", "new-1"};
    for (const int i : {3, 4, 5}) {
        ASSERT_TRUE(rows[i].generatedCode) << i;
        EXPECT_TRUE(shape.match(*rows[i].generatedCode).hasMatch()) << rows[i].generatedCode->toStdString();
        EXPECT_FALSE(codes.contains(rows[i].generatedCode->toLower()));
        codes.insert(rows[i].generatedCode->toLower());
    }
    // Only Box and Nail are free of errors. The fourth row has two errors but counts once.
    EXPECT_EQ(state.validCount(), 2);
    EXPECT_EQ(state.errorCount(), 4);
    EXPECT_TRUE(logged("ImportValidator.validateItemReferences: 2 valid, 4 errors"));

    const auto english = AppLocale(AppLocale::en).buildSync();
    EXPECT_EQ(rows[3].errors[1].message(*english), "Location not found: Red");
    EXPECT_EQ(rows[0].errors[0].message(*english), "Item code 'ab12' already exists");
    EXPECT_TRUE(rows[3].errors[1].is<ImportLocationNotFoundError>());
    EXPECT_FALSE(rows[3].errors[1].is<ImportTypeNotFoundError>());
}

TEST_F(ImportValidationTest, AQuantityThatIsNoCountIsTheRowsError)
{
    // 2.0 is a whole number written with a fraction and reads as 2, while 2.5, abc and 0 are
    // refused. An empty quantity is no error.
    const ImportState state = prepared(ImportType::items, "name,quantity\nA,2.0\nB,2.5\nC,abc\nD,0\nE,\n");
    QList<QStringList> errors;
    for (const ImportItemRow &row : state.itemRows)
        errors.append(errorsOf(row.errors));
    const QStringList invalid{"ImportInvalidQuantityError"};
    EXPECT_EQ(errors, (QList<QStringList>{{}, invalid, invalid, invalid, {}}));
    EXPECT_EQ(state.itemRows[0].quantity, 2);
}

TEST_F(ImportValidationTest, LabelRowsResolveTypesParentsAndDuplicates)
{
    // The type word is matched without regard to letter case or surrounding spaces, in English or
    // Czech: Lokace is a location and STITEK a tag. Names are unique within a type, so the type
    // Kitchen can stand beside the stored location of that name, while the location kitchen after
    // it is a duplicate.
    const ImportState state = prepared(ImportType::labels, "type,name,parent_name\n"
                                                           "location,Garage,\n"
                                                           "Lokace,Shelf,garage\n"
                                                           "location,Box,Attic\n"
                                                           "location,Attic,\n"
                                                           "tag,Shelf,\n"
                                                           "location,shelf,\n"
                                                           "type,Bin,Garage\n"
                                                           ",,\n"
                                                           "STITEK, Fragile ,\n"
                                                           " type ,Kitchen,\n"
                                                           "location,kitchen,\n"
                                                           "location,Pantry,Kitchen\n"
                                                           "colour,Blue,\n");
    const QList<ImportLabelRow> &rows = state.labelRows;
    ASSERT_EQ(rows.size(), 13);
    const QList<QStringList> expected{
        {},
        {},
        {"ImportParentNotFoundError(Attic)"}, // a parent in a later row is not found
        {},
        {},                                   // same name, other type
        {"ImportDuplicateLabelError(shelf)"},
        {"ImportParentNotFoundError(Garage)"}, // Garage is a location, not a type
        {"ImportNameRequiredError", "ImportInvalidTypeError()"},
        {},
        {},
        {"ImportDuplicateLabelError(kitchen)"},
        {},
        {"ImportInvalidTypeError(colour)"},
    };
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(errorsOf(rows[i].errors), expected[i]) << i;
    EXPECT_EQ(rows[1].resolvedType, LabelType::location);
    EXPECT_EQ(rows[8].resolvedType, LabelType::tag);
    EXPECT_EQ(rows[8].name, "Fragile");
    EXPECT_EQ(rows[9].resolvedType, LabelType::type);

    // An earlier valid row is the preview parent; a stored label is itself.
    ASSERT_TRUE(rows[1].resolvedParent);
    // The row names its parent as garage, so parents are matched without regard to letter case
    // too.
    EXPECT_EQ(rows[1].resolvedParent->name, "Garage");
    EXPECT_EQ(rows[1].resolvedParent->type, LabelType::location);
    // The row just before Pantry, also named kitchen, was refused as a duplicate, and the parent
    // is the stored label.
    EXPECT_EQ(rows[11].resolvedParent->id, "kitchen");

    const auto english = AppLocale(AppLocale::en).buildSync();
    const auto czech = await(AppLocale(AppLocale::cs).build());
    // The error's text form leaves the brackets empty for an empty type, but its message says
    // (empty). That word is the same in both languages, while the list of valid words is
    // translated.
    EXPECT_EQ(rows[7].errors[1].message(*english), "Invalid type: '(empty)'. Valid values: location, type, tag");
    EXPECT_EQ(rows[7].errors[1].message(*czech), "Neplatný typ: '(empty)'. Platné hodnoty: lokace, typ, stitek");
    EXPECT_EQ(rows[5].errors[0].message(*english), "Label 'shelf' already exists");
}

TEST_F(ImportValidationTest, OnlyRowsOfTheStatesTypeAreJudged)
{
    // The local variable hides the fixture's read method, hence the call through this.
    const ImportState read = this->read(ImportType::items, "name\nA\n");
    const ImportState judged = validated(read);
    // Putting the unjudged rows back must give the first state again, which shows that validation
    // changed nothing but itemRows.
    EXPECT_EQ(judged.copyWith({.itemRows = read.itemRows}), read);
    EXPECT_EQ(judged.itemRows[0].status, ImportRowStatus::valid);
}

using ImportValidationSyncedWithoutOrganization = SyncedWithoutOrganization<ImportFixture>;

TEST_F(ImportValidationSyncedWithoutOrganization, ValidationAndExecutionNeedTheOrganization)
{
    const ImportState state = read(ImportType::items, "name\nA\n");
    const auto validation = await(importRepository->validateItemReferences(state).run());
    ASSERT_TRUE(validation.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(validation.left()));
    // The failed validation left no judged state to go on with, so the row is marked valid by
    // hand. Execution then has to notice the missing organization by itself.
    const auto execution = execute(state.copyWith({.itemRows = QList<ImportItemRow>{state.itemRows[0].copyWith({.status = ImportRowStatus::valid})}}));
    ASSERT_TRUE(execution.isLeft());
    EXPECT_TRUE(std::dynamic_pointer_cast<const OrganizationNotFoundError>(execution.left()));
}

} // namespace
