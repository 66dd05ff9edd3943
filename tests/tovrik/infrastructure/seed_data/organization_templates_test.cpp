/*
 * Checks the labels and items generated for a new organisation against tables written out by hand,
 * for each usage type in English and Czech. Labels are generated first and then passed to the item
 * generator, which links items to them through translated names. Since ids are new in each build,
 * the tests turn an id into a position in the label list and compare that with the position of the
 * expected row. Tables and generated lists must therefore have the same order. A fake clock makes
 * the timestamps exact.
 */
#include "tovrik/infrastructure/seed_data/organization_templates.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include "foundation/fake_clock.h"
#include "support/event_loop.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// Short names that keep the table rows below narrow.
constexpr LabelType loc = LabelType::location;
constexpr LabelType typ = LabelType::type;
constexpr LabelType tag = LabelType::tag;

// One expected label: its English name, icon, colour letter and the English name of its parent.
struct Row {
    // Compared with the generated label at the same position and also counted per type.
    LabelType type;
    const char *name;
    int icon;
    // A key for `colourText`, not a colour itself, because two of the letters stand for different
    // colours in the light and dark schemes.
    char colour;
    // Empty for a root label. The text must match the name of an earlier row exactly.
    const char *parent;
};

// Row order is part of the expectation: row i is compared with label i, and a parent stands before
// its children. Refrigerator at index 7, for example, points back to Kitchen at index 1. Names are
// unique within a table, since parents and item links are looked up by name and the first match
// wins. Adding or removing a row also changes the counts in the list of test cases.
const QList<Row> kHome = {
{loc, "Home", 58050, 'A', ""},
{loc, "Kitchen", 59236, 'O', "Home"},
{loc, "Bedroom", 57548, 'P', "Home"},
{loc, "Living Room", 59382, 'G', "Home"},
{loc, "Bathroom", 59422, 'A', "Home"},
{loc, "Garage", 60630, 'R', "Home"},
{loc, "Cellar", 59628, 'O', "Home"},
{loc, "Refrigerator", 58824, 'A', "Kitchen"},
{loc, "Freezer", 58794, 'A', "Kitchen"},
{loc, "Pantry", 58256, 'O', "Kitchen"},
{loc, "Kitchen Cabinets", 58908, 'O', "Kitchen"},
{loc, "Closet", 58992, 'V', "Bedroom"},
{loc, "Nightstand", 57548, 'P', "Bedroom"},
{loc, "Toolbox", 60576, 'O', "Garage"},
{loc, "Workbench", 59406, 'O', "Garage"},
{loc, "Storage Shelves", 58470, 'S', "Garage"},
{loc, "Medicine Cabinet", 58736, 'G', "Bathroom"},
{loc, "Wine Rack", 57872, 'V', "Cellar"},
{loc, "Preserves Shelf", 58256, 'Y', "Cellar"},
{typ, "Food and Groceries", 58398, 'G', ""},
{typ, "Dairy Products", 59410, 'Y', "Food and Groceries"},
{typ, "Meat and Seafood", 59176, 'R', "Food and Groceries"},
{typ, "Vegetables and Fruits", 58074, 'L', "Food and Groceries"},
{typ, "Preserves", 58256, 'Y', "Food and Groceries"},
{typ, "Jams", 58488, 'R', "Preserves"},
{typ, "Compotes", 58488, 'P', "Preserves"},
{typ, "Beverages", 57794, 'A', "Food and Groceries"},
{typ, "Electronics", 60324, 'S', ""},
{typ, "Computers and Accessories", 58758, 'S', "Electronics"},
{typ, "Notebook", 58758, 'S', "Computers and Accessories"},
{typ, "Tablet", 57832, 'P', "Computers and Accessories"},
{typ, "Mobile Devices", 57824, 'A', "Electronics"},
{typ, "Cables and Chargers", 60250, 'S', "Electronics"},
{typ, "Documents", 57914, 'O', ""},
{typ, "Legal and Financial", 59216, 'O', "Documents"},
{typ, "Warranties and Manuals", 57570, 'Y', "Documents"},
{typ, "Household Items", 58054, 'O', ""},
{typ, "Cleaning Supplies", 60500, 'A', "Household Items"},
{typ, "Utilities and Bulbs", 58076, 'Y', "Household Items"},
{tag, "Consume Quickly", 57754, 'O', ""},
{tag, "Needs to be Bought", 58398, 'G', ""},
{tag, "Perishable", 58514, 'R', ""},
{tag, "Frozen", 58794, 'A', ""},
{tag, "Organic", 60334, 'G', ""},
{tag, "Needs Repair", 58836, 'R', ""},
{tag, "Warranty Active", 58380, 'G', ""},
{tag, "Important", 58474, 'Y', ""},
{tag, "Fragile", 58594, 'O', ""},
{tag, "Favorite", 58024, 'P', ""},
{tag, "Seasonal", 57608, 'P', ""},
};

// Here a subtree is finished before the next one starts: Floor 1 and its rooms come before Floor
// 2. The tree is up to three levels deep, as in Building A, Floor 1, Classroom 101.
const QList<Row> kSchool = {
{loc, "Building A", 57602, 'A', ""},
{loc, "Floor 1", 59628, 'S', "Building A"},
{loc, "Classroom 101", 58876, 'G', "Floor 1"},
{loc, "Classroom 102", 58876, 'G', "Floor 1"},
{loc, "Teachers' Room", 58582, 'O', "Floor 1"},
{loc, "Floor 2", 59628, 'S', "Building A"},
{loc, "Lab 202", 59294, 'P', "Floor 2"},
{loc, "Computer Room", 58758, 'P', "Floor 2"},
{loc, "Building B", 57602, 'G', ""},
{loc, "Library", 59224, 'O', "Building B"},
{loc, "Reading Area", 57574, 'Y', "Library"},
{loc, "Archive", 57356, 'S', "Library"},
{loc, "Gymnasium", 57526, 'R', "Building B"},
{loc, "Equipment Storage", 60600, 'S', "Gymnasium"},
{loc, "Stock Room", 58256, 'O', ""},
{loc, "Supply Closet", 60600, 'S', "Stock Room"},
{typ, "Educational Equipment", 58924, 'A', ""},
{typ, "Lab Equipment", 59294, 'P', "Educational Equipment"},
{typ, "Microscopes", 60004, 'P', "Lab Equipment"},
{typ, "Chemistry Sets", 59296, 'G', "Lab Equipment"},
{typ, "AV Equipment", 58968, 'O', "Educational Equipment"},
{typ, "Projectors", 58968, 'S', "AV Equipment"},
{typ, "Classroom Supplies", 58286, 'Y', "Educational Equipment"},
{typ, "Sports Equipment", 59158, 'G', ""},
{typ, "Balls", 59172, 'O', "Sports Equipment"},
{typ, "Mats", 58468, 'A', "Sports Equipment"},
{typ, "Outdoor Gear", 58482, 'Y', "Sports Equipment"},
{typ, "Books and Materials", 59224, 'O', ""},
{typ, "Textbooks", 57570, 'A', "Books and Materials"},
{typ, "Reference Books", 57572, 'P', "Books and Materials"},
{typ, "Worksheets", 57914, 'S', "Books and Materials"},
{tag, "Borrowed", 57370, 'A', ""},
{tag, "Return Required", 57380, 'O', ""},
{tag, "Needs Repair", 58836, 'R', ""},
{tag, "Lost", 58344, 'S', ""},
{tag, "High Value", 58704, 'Y', ""},
{tag, "Department Property", 57602, 'P', ""},
{tag, "Consumable", 59226, 'G', ""},
};

// Names are unique in English but not in Czech, where Warehouse at index 7 and Stock Room at index
// 13 have the same text. The position therefore tells such labels apart, not the translated name.
const QList<Row> kWork = {
{loc, "Office", 57582, 'A', ""},
{loc, "Room A", 58908, 'S', "Office"},
{loc, "Desk 1", 60694, 'S', "Room A"},
{loc, "Desk 2", 60694, 'S', "Room A"},
{loc, "Room B", 58908, 'S', "Office"},
{loc, "Conference Room", 58876, 'G', "Office"},
{loc, "Break Room", 57794, 'O', "Office"},
{loc, "Warehouse", 60628, 'O', ""},
{loc, "Section A", 58470, 'S', "Warehouse"},
{loc, "Rack 1", 58256, 'S', "Section A"},
{loc, "Rack 2", 58256, 'S', "Section A"},
{loc, "Section B", 58470, 'S', "Warehouse"},
{loc, "Loading Dock", 58548, 'O', "Warehouse"},
{loc, "Stock Room", 58256, 'G', ""},
{loc, "IT Storage", 58016, 'P', "Stock Room"},
{loc, "Office Supplies", 58286, 'Y', "Stock Room"},
{loc, "Reception", 58562, 'P', ""},
{typ, "Office Equipment", 57582, 'A', ""},
{typ, "Furniture", 59382, 'O', "Office Equipment"},
{typ, "Desks", 60694, 'S', "Furniture"},
{typ, "Chairs", 57362, 'S', "Furniture"},
{typ, "Stationery", 58286, 'Y', "Office Equipment"},
{typ, "Presentation Equipment", 58968, 'O', "Office Equipment"},
{typ, "IT Equipment", 58016, 'P', ""},
{typ, "Computers", 58758, 'S', "IT Equipment"},
{typ, "Workstations", 58722, 'S', "Computers"},
{typ, "Servers", 58016, 'P', "Computers"},
{typ, "Networking", 58602, 'A', "IT Equipment"},
{typ, "Routers", 60250, 'S', "Networking"},
{typ, "Switches", 60250, 'S', "Networking"},
{typ, "Peripherals", 58072, 'O', "IT Equipment"},
{typ, "Consumables", 59226, 'G', ""},
{typ, "Paper Products", 57904, 'S', "Consumables"},
{typ, "Cleaning Supplies", 60500, 'A', "Consumables"},
{typ, "Kitchen Supplies", 59236, 'O', "Consumables"},
{tag, "Company Asset", 57602, 'A', ""},
{tag, "Leased", 58754, 'O', ""},
{tag, "Personal", 58562, 'P', ""},
{tag, "Client Property", 59022, 'G', ""},
{tag, "Needs Repair", 58836, 'R', ""},
{tag, "Warranty Active", 58380, 'G', ""},
{tag, "Scheduled Maintenance", 59154, 'Y', ""},
{tag, "Deprecated", 58594, 'S', ""},
{tag, "In Use", 57732, 'G', ""},
{tag, "Available", 58882, 'A', ""},
{tag, "Reserved", 58106, 'O', ""},
};

// One expected item with its name in both languages. The links use English label names for both,
// because the position of a label does not depend on the language.
struct ItemRowExpected {
    const char *itemId;
    const char *english;
    // UTF-16 text, read with `fromUtf16`, while the English name is read as UTF-8.
    const char16_t *czech;
    int count;
    const char *location; // English label name; empty for none
    // Follows the same convention as `location`: the screwdriver has an empty type and must end up
    // without a type id.
    const char *type;
};

// The order matters here too, as item i is compared with row i. The list covers an item with both
// links, items without a type and one without a location.
const QList<ItemRowExpected> kHomeItems = {
    {"MILK-001", "Milk", u"Mléko", 2, "Refrigerator", "Dairy Products"},
    {"BREAD-001", "Bread", u"Chléb", 1, "Pantry", "Food and Groceries"},
    {"TOOL-001", "Screwdriver", u"Šroubovák", 1, "Toolbox", ""},
    {"CLOTH-001", "Winter Jacket", u"Zimní bunda", 1, "Closet", ""},
    {"DOC-001", "Passport", u"Cestovní pas", 1, "", "Legal and Financial"},
};
// A traced example: the microscope must point to Lab 202 at index 6 and to Microscopes at index 18
// of the school labels.
const QList<ItemRowExpected> kSchoolItems = {
    {"LAB-001", "Microscope", u"Mikroskop", 1, "Lab 202", "Microscopes"},
    {"AV-001", "Projector", u"Projektor", 1, "Classroom 101", "Projectors"},
    {"SPORT-001", "Soccer Ball", u"Fotbalový míč", 5, "Equipment Storage", "Balls"},
    {"BOOK-001", "Math Textbook", u"Učebnice matematiky", 30, "Library", "Textbooks"},
    {"CLASS-001", "Whiteboard", u"Tabule", 1, "Classroom 102", "Classroom Supplies"},
};
// `AV-001` is a conference phone here and a projector in the school list, so these ids identify an
// item only within one template.
const QList<ItemRowExpected> kWorkItems = {
    {"IT-001", "Laptop", u"Notebook", 1, "Desk 1", "Computers"},
    {"FURN-001", "Office Chair", u"Kancelářská židle", 10, "Room A", "Chairs"},
    {"IT-002", "Printer", u"Tiskárna", 1, "Office Supplies", "Peripherals"},
    {"AV-001", "Conference Phone", u"Konferenční telefon", 1, "Conference Room", "Presentation Equipment"},
    {"NET-001", "Network Switch", u"Síťový switch", 1, "IT Storage", "Switches"},
};

// Built once from the real theme colours. `colourText` compares against the dark one to choose
// between its variants.
const SeedColorScheme kLight = SeedColorScheme::from(tovrik_ui::lightColorScheme());
const SeedColorScheme kDark = SeedColorScheme::from(tovrik_ui::darkColorScheme());

// Translates a colour letter of the tables into the text expected on the label. Seven letters give
// the same text for both schemes; A and S depend on the scheme, and a scheme that is not equal to
// `kDark` gets the light variant. An unknown letter gives an empty text, so a typo in a table
// shows up as a mismatch.
QString colourText(char letter, const SeedColorScheme &scheme)
{
    switch (letter) {
    case 'O': return "#ffe49329";
    case 'P': return "#ffea4691";
    case 'V': return "#ffbc3ff8";
    case 'G': return "#ff42af8b";
    case 'L': return "#ff30d560";
    case 'Y': return "#fff9da47";
    case 'R': return "#ffcd4266";
    case 'A': return scheme == kDark ? "#ff5155d1" : "#ff7c7ff2";
    case 'S': return scheme == kDark ? "#ff5a5a6c" : "#ff9ca3af";
    }
    return {};
}

// Building a translation table is asynchronous, so this waits for it and lets the tests use the
// table directly.
TranslationsPtr table(AppLocale locale)
{
    return testsupport::await(locale.build());
}

// Index of the label with this id in the list; -1 for none.
int indexOf(const QList<Label> &labels, const std::optional<QString> &id)
{
    // A missing id gives -1, the same value that `expectedIndex` gives for an empty name, so a
    // root label and a row without a parent compare as equal.
    if (!id)
        return -1;
    for (int i = 0; i < labels.size(); ++i) {
        if (labels[i].id == *id)
            return i;
    }
    // `expectedIndex` never returns -2, so a dangling id fails the comparison instead of passing
    // for a missing one.
    return -2; // an id that points outside the list
}

// Index of the expected row named `name`; -1 for none.
int expectedIndex(const QList<Row> &rows, const char *name)
{
    // The first match wins. An empty name gives -1 because no row has one. A misspelt name gives
    // -1 as well, so a typo in a parent or link column makes the test expect no link.
    for (int i = 0; i < rows.size(); ++i) {
        if (qstrcmp(rows[i].name, name) == 0)
            return i;
    }
    return -1;
}

// One parameter set for the fixture. The tables are held by pointer and are not owned; they are
// constants at namespace scope and outlive the tests.
struct TemplateCase {
    UsageType usageType;
    AppLocale locale;
    const QList<Row> *rows;
    const QList<ItemRowExpected> *items;
    // Written separately from the rows as a second check on the label types. Their sum is the
    // table size, as in 19 + 20 + 11 = 50 for home.
    int locations, types, tags;
};

// Makes gtest name the usage type and locale of a failing case; without a printer it would show
// the bytes of the struct.
void PrintTo(const TemplateCase &c, std::ostream *os)
{
    *os << enumName(c.usageType).toStdString() << "/" << c.locale.name().toStdString();
}

// gtest creates a new fixture for each test and parameter, so advancing the clock in one test does
// not affect another.
class TemplateTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    foundation::FakeClock clock{foundation::DateTime::fromLocalParts(2026, 5, 4, 10, 30)};
};

TEST_P(TemplateTest, LabelsFollowTheTemplateRowByRow)
{
    const TemplateCase &c = GetParam();
    const TranslationsPtr texts = table(c.locale);
    const QList<Label> labels = OrganizationTemplates::generateLabels("org-1", *texts, kLight, c.usageType, clock);
    const QList<Row> &rows = *c.rows;
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(labels.size(), rows.size());
    // Indexed by the numeric value of the label type, so the three enum values must be 0, 1 and 2
    // in some order.
    int counts[3] = {0, 0, 0};
    QSet<QString> ids;
    // The form of a random UUID in lower case: the third group starts with the version digit 4 and
    // the fourth with 8, 9, a or b.
    const QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    for (int i = 0; i < rows.size(); ++i) {
        const Label &label = labels[i];
        // Adds the English row name to failures inside the loop, which helps in the Czech runs,
        // where the label text differs.
        SCOPED_TRACE(rows[i].name);
        ++counts[int(label.type)];
        EXPECT_EQ(label.type, rows[i].type);
        EXPECT_EQ(label.iconCode, rows[i].icon);
        EXPECT_EQ(label.iconBackgroundColor, colourText(rows[i].colour, kLight));
        // The table holds just English names. For Czech the loop asks for a text that is not
        // empty, and a separate test checks samples.
        if (c.locale == AppLocale::en) {
            EXPECT_EQ(label.name, QString::fromUtf8(rows[i].name));
        }
        EXPECT_FALSE(label.name.isEmpty());
        // The parent is the label of the row's parent, even where two labels share a text.
        EXPECT_EQ(indexOf(labels, label.parentId), expectedIndex(rows, rows[i].parent));
        // A root label gives -1, which is below even index 0. The order means that a list can be
        // stored from front to back with each parent already present.
        EXPECT_LT(indexOf(labels, label.parentId), i) << "parents precede their children";
        EXPECT_EQ(label.organizationId, "org-1");
        // Exact equality works because the fake clock stands still until a test advances it.
        EXPECT_EQ(label.createdAt, clock.now());
        EXPECT_EQ(label.updatedAt, clock.now());
        EXPECT_TRUE(uuid.match(label.id).hasMatch()) << label.id.toStdString();
        ids.insert(label.id);
    }
    // A repeated id would make the set smaller than the list. Unique ids also matter to `indexOf`,
    // which returns the first match.
    EXPECT_EQ(ids.size(), labels.size());
    EXPECT_EQ(counts[int(loc)], c.locations);
    EXPECT_EQ(counts[int(typ)], c.types);
    EXPECT_EQ(counts[int(tag)], c.tags);
}

TEST_P(TemplateTest, ItemsAreLinkedByTheirLabelsNames)
{
    const TemplateCase &c = GetParam();
    const TranslationsPtr texts = table(c.locale);
    // The labels get no organisation id, so the id expected on the items can only come from the
    // argument of `generateItems`.
    const QList<Label> labels = OrganizationTemplates::generateLabels(QString(), *texts, kDark, c.usageType, clock);
    // Labels are stamped at 10:30:00 and items at 10:30:05, so an item that copied the time of its
    // label would be noticed.
    clock.advanceSeconds(5);
    const QList<Item> items = OrganizationTemplates::generateItems(labels, "org-2", *texts, c.usageType, clock);
    ASSERT_EQ(items.size(), c.items->size());
    for (int i = 0; i < items.size(); ++i) {
        const ItemRowExpected &expected = c.items->at(i);
        const Item &item = items[i];
        SCOPED_TRACE(expected.english);
        // The suite runs with en and cs only, so a locale other than en means Czech here. Another
        // language would need a name column of its own.
        EXPECT_EQ(item.name, c.locale == AppLocale::en ? QString::fromUtf8(expected.english) : QString::fromUtf16(expected.czech));
        EXPECT_EQ(item.itemId, expected.itemId);
        EXPECT_EQ(item.count, expected.count);
        EXPECT_EQ(item.instancesType, ItemInstancesType::independent);
        // The expected position comes from the English table even in a Czech run, since both
        // languages produce the rows in the same order.
        EXPECT_EQ(indexOf(labels, item.locationId), expectedIndex(*c.rows, expected.location));
        EXPECT_EQ(indexOf(labels, item.typeId), expectedIndex(*c.rows, expected.type));
        // An item without a location gives -1, which must not be used as a list index.
        if (item.locationId) {
            EXPECT_EQ(labels[indexOf(labels, item.locationId)].type, LabelType::location);
        }
        if (item.typeId) {
            EXPECT_EQ(labels[indexOf(labels, item.typeId)].type, LabelType::type);
        }
        EXPECT_EQ(item.organizationId, "org-2");
        EXPECT_EQ(item.createdAt, clock.now());
        EXPECT_EQ(item.updatedAt, clock.now());
        // The optional fields must stay unset, so a new item carries no description, dates or
        // print history.
        EXPECT_FALSE(item.description || item.expirationDate || item.lastCheckinDatetime || item.lastModifiedByUserId
                     || item.lastPrintedAt || item.lastPrintedCount || item.lastPrintedByUserId);
    }
}

// Three usage types in two languages give six cases, and each runs both parameterised tests. The
// empty usage type has no table and gets its own test.
INSTANTIATE_TEST_SUITE_P(
    AllTemplates, TemplateTest,
    ::testing::Values(TemplateCase{UsageType::home, AppLocale::en, &kHome, &kHomeItems, 19, 20, 11},
                      TemplateCase{UsageType::home, AppLocale::cs, &kHome, &kHomeItems, 19, 20, 11},
                      TemplateCase{UsageType::school, AppLocale::en, &kSchool, &kSchoolItems, 16, 15, 7},
                      TemplateCase{UsageType::school, AppLocale::cs, &kSchool, &kSchoolItems, 16, 15, 7},
                      TemplateCase{UsageType::work, AppLocale::en, &kWork, &kWorkItems, 17, 18, 11},
                      TemplateCase{UsageType::work, AppLocale::cs, &kWork, &kWorkItems, 17, 18, 11}));

QStringList names(const QList<Label> &labels)
{
    QStringList result;
    for (const Label &l : labels)
        result.append(l.name);
    return result;
}

TEST(OrganizationTemplates, CzechNamesComeFromTheCzechTable)
{
    const TranslationsPtr cs = table(AppLocale::cs);
    const QStringList home = names(OrganizationTemplates::generateLabels({}, *cs, kLight, UsageType::home));
    // The first three rows of the home table are Home, Kitchen and Bedroom, so this checks the
    // order as well as the texts.
    EXPECT_EQ(home.mid(0, 3), (QStringList{QStringLiteral("Domov"), QStringLiteral("Kuchyň"), QStringLiteral("Ložnice")}));
    EXPECT_TRUE(home.contains("Notebook") && home.contains("Tablet"));
    // Warehouse and Stock Room share one Czech text, and so do Office Supplies and Stationery.
    const QStringList work = names(OrganizationTemplates::generateLabels({}, *cs, kLight, UsageType::work));
    // This shared text is why parents are compared by position above: IT Storage must belong to
    // Stock Room at index 13 and not to Warehouse at index 7, although both have the same name in
    // Czech.
    EXPECT_EQ(work.count(QStringLiteral("Sklad")), 2);
    EXPECT_EQ(work.count(QStringLiteral("Kancelářské potřeby")), 2);
}

TEST(OrganizationTemplates, SchemeColoursAreTakenWhenTheListIsBuilt)
{
    const TranslationsPtr en = table(AppLocale::en);
    // Returns the colour of the first label with this name. A missing label gives a null string,
    // which fails against the colours expected below.
    const auto colourOf = [](const QList<Label> &labels, const QString &name) {
        for (const Label &l : labels)
            if (l.name == name)
                return l.iconBackgroundColor;
        return QString();
    };
    const QList<Label> light = OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::home);
    const QList<Label> dark = OrganizationTemplates::generateLabels({}, *en, kDark, UsageType::home);
    EXPECT_EQ(colourOf(light, "Home"), "#ff7c7ff2");
    EXPECT_EQ(colourOf(light, "Storage Shelves"), "#ff9ca3af");
    EXPECT_EQ(colourOf(dark, "Home"), "#ff5155d1");
    EXPECT_EQ(colourOf(dark, "Storage Shelves"), "#ff5a5a6c");
    // Kitchen has the letter O, whose colour does not depend on the scheme, so it must be the same
    // in a dark build.
    EXPECT_EQ(colourOf(dark, "Kitchen"), "#ffe49329");
    // The value has four significant hex digits, ff00, and needs four leading zeros to keep the
    // fixed width.
    EXPECT_EQ(OrganizationTemplates::colorText(0x0000ff00), "#0000ff00") << "filled up to eight digits";
}

TEST(OrganizationTemplates, EveryBuildMakesNewIdsForTheSameTree)
{
    const TranslationsPtr en = table(AppLocale::en);
    const QList<Label> first = OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::school);
    const QList<Label> second = OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::school);
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < first.size(); ++i) {
        // Ids must differ at each position while names agree, so two organisations made from one
        // template do not share label ids.
        EXPECT_NE(first[i].id, second[i].id);
        EXPECT_EQ(first[i].name, second[i].name);
        // Parent ids differ between the builds too, so the trees are compared by the positions
        // those ids resolve to.
        EXPECT_EQ(indexOf(first, first[i].parentId), indexOf(second, second[i].parentId));
    }
}

TEST(OrganizationTemplates, EmptyUsageTypeAndUnmatchedLabels)
{
    const TranslationsPtr en = table(AppLocale::en);
    const TranslationsPtr cs = table(AppLocale::cs);
    EXPECT_TRUE(OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::empty).isEmpty());
    // Home labels are passed in on purpose: the usage type decides that there are no items, not a
    // lack of labels.
    EXPECT_TRUE(OrganizationTemplates::generateItems(
                    OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::home), {}, *en, UsageType::empty)
                    .isEmpty());

    // Labels of the other language, or none at all: the five items, without labels.
    const QList<Label> englishLabels = OrganizationTemplates::generateLabels({}, *en, kLight, UsageType::home);
    // Item links are looked up with Czech names here, which the English labels do not match for
    // these items. A failed lookup must leave the link empty and still produce the item.
    for (const QList<Label> &labels : {englishLabels, QList<Label>{}}) {
        const QList<Item> items = OrganizationTemplates::generateItems(labels, {}, *cs, UsageType::home);
        // The same number as the rows in `kHomeItems`, so no item may be dropped for want of a
        // label.
        ASSERT_EQ(items.size(), 5);
        for (const Item &item : items) {
            EXPECT_FALSE(item.locationId) << item.name.toStdString();
            EXPECT_FALSE(item.typeId) << item.name.toStdString();
        }
    }
}

} // namespace
