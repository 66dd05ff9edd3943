/*
 * Turns fixed tables of rows into the starter labels and items of an organisation, one set for
 * each usage type. The rows hold pointers to translation methods instead of text, so names come
 * out in the language of the Translations object passed in. generateLabels has to run first,
 * because generateItems finds an item's location and type by searching the finished labels for the
 * translated name. Both calls therefore need the same translations and usage type; a name that
 * isn't found leaves the link empty and raises no error. The results are only returned, not
 * stored.
 */
#include "tovrik/infrastructure/seed_data/organization_templates.h"

#include "tovrik/i18n/translations.h"

#include "foundation/ids.h"

#include <QHash>

namespace tovrik {

namespace {

using Text = QString (Translations::*)() const;
using T = Translations;

// The template colours by letter; A and S come from the colour scheme.
enum class Colour { O, P, V, G, L, Y, R, A, S };

// Maps a table letter to a 32-bit ARGB value. The seven fixed colours are fully opaque, with FF as
// their top byte, while A and S follow the scheme given for this build, so the same row can differ
// in colour between two schemes.
quint32 argb(Colour colour, const SeedColorScheme &scheme)
{
    switch (colour) {
    case Colour::O: return 0xFFE49329;
    case Colour::P: return 0xFFEA4691;
    case Colour::V: return 0xFFBC3FF8;
    case Colour::G: return 0xFF42AF8B;
    case Colour::L: return 0xFF30D560;
    case Colour::Y: return 0xFFF9DA47;
    case Colour::R: return 0xFFCD4266;
    case Colour::A: return scheme.accentPrimary;
    case Colour::S: return scheme.accentGray;
    }
    // Reached only by a value outside the enum. With no default case in the switch, compilers can
    // warn when a new letter has no case of its own.
    return scheme.accentGray;
}

// One label before translation. The fields are filled by position in the tables, so their order
// here is part of the table format.
struct LabelRow {
    Text name;
    LabelType type;
    int icon;
    Colour colour;
    // The default lets a root row stop after its colour. A child repeats the method pointer of its
    // parent's name, which gives the same text as the parent row within one build.
    Text parentName = nullptr; // none for a root
};

// One starter item before translation. The location and type are named by the same method pointers
// as in the label tables, and each has to occur in the label table of the same usage type for the
// link to be found.
struct TemplateItemRow {
    // Plain text that is not translated, so it stays the same in all languages. It is not the
    // item's key, which is a new UUID for each build.
    const char *itemId;
    Text name;
    int count;
    Text location; // none: no location
    Text type;     // none: no type
};

// Short names that keep a table row on one line. The colour letters can also stand unqualified
// there, because the enum's members are brought into this scope.
constexpr LabelType loc = LabelType::location;
constexpr LabelType typ = LabelType::type;
constexpr LabelType tag = LabelType::tag;
using enum Colour;

// Row order matters: a parent must stand above its children, because buildLabels links each row
// only to labels it has already made. Kitchen comes after Home and Refrigerator after Kitchen,
// which gives a chain of three levels. A child moved above its parent would silently become a
// root.
const QList<LabelRow> &homeLabelRows()
{
    // Built on the first call and constant from then on. The language runtime guards the
    // initialisation of such a static, so concurrent first calls are allowed, and the returned
    // reference stays valid until the program ends.
    static const QList<LabelRow> rows = {
        {&T::seedLabelsLocationsHome, loc, 58050, A},
        {&T::seedLabelsLocationsKitchen, loc, 59236, O, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsBedroom, loc, 57548, P, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsLivingRoom, loc, 59382, G, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsBathroom, loc, 59422, A, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsGarage, loc, 60630, R, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsCellar, loc, 59628, O, &T::seedLabelsLocationsHome},
        {&T::seedLabelsLocationsRefrigerator, loc, 58824, A, &T::seedLabelsLocationsKitchen},
        {&T::seedLabelsLocationsFreezer, loc, 58794, A, &T::seedLabelsLocationsKitchen},
        {&T::seedLabelsLocationsPantry, loc, 58256, O, &T::seedLabelsLocationsKitchen},
        {&T::seedLabelsLocationsKitchenCabinets, loc, 58908, O, &T::seedLabelsLocationsKitchen},
        {&T::seedLabelsLocationsCloset, loc, 58992, V, &T::seedLabelsLocationsBedroom},
        {&T::seedLabelsLocationsNightstand, loc, 57548, P, &T::seedLabelsLocationsBedroom},
        {&T::seedLabelsLocationsToolbox, loc, 60576, O, &T::seedLabelsLocationsGarage},
        {&T::seedLabelsLocationsWorkbench, loc, 59406, O, &T::seedLabelsLocationsGarage},
        {&T::seedLabelsLocationsStorageShelves, loc, 58470, S, &T::seedLabelsLocationsGarage},
        {&T::seedLabelsLocationsMedicineCabinet, loc, 58736, G, &T::seedLabelsLocationsBathroom},
        {&T::seedLabelsLocationsWineRack, loc, 57872, V, &T::seedLabelsLocationsCellar},
        {&T::seedLabelsLocationsPreservesShelf, loc, 58256, Y, &T::seedLabelsLocationsCellar},

        {&T::seedLabelsTypesFoodAndGroceries, typ, 58398, G},
        {&T::seedLabelsTypesDairyProducts, typ, 59410, Y, &T::seedLabelsTypesFoodAndGroceries},
        {&T::seedLabelsTypesMeatAndSeafood, typ, 59176, R, &T::seedLabelsTypesFoodAndGroceries},
        {&T::seedLabelsTypesVegetablesAndFruits, typ, 58074, L, &T::seedLabelsTypesFoodAndGroceries},
        {&T::seedLabelsTypesPreserves, typ, 58256, Y, &T::seedLabelsTypesFoodAndGroceries},
        {&T::seedLabelsTypesJams, typ, 58488, R, &T::seedLabelsTypesPreserves},
        {&T::seedLabelsTypesCompotes, typ, 58488, P, &T::seedLabelsTypesPreserves},
        {&T::seedLabelsTypesBeverages, typ, 57794, A, &T::seedLabelsTypesFoodAndGroceries},
        {&T::seedLabelsTypesElectronics, typ, 60324, S},
        {&T::seedLabelsTypesComputersAndAccessories, typ, 58758, S, &T::seedLabelsTypesElectronics},
        {&T::seedLabelsTypesNotebook, typ, 58758, S, &T::seedLabelsTypesComputersAndAccessories},
        {&T::seedLabelsTypesTablet, typ, 57832, P, &T::seedLabelsTypesComputersAndAccessories},
        {&T::seedLabelsTypesMobileDevices, typ, 57824, A, &T::seedLabelsTypesElectronics},
        {&T::seedLabelsTypesCablesAndChargers, typ, 60250, S, &T::seedLabelsTypesElectronics},
        {&T::seedLabelsTypesDocuments, typ, 57914, O},
        {&T::seedLabelsTypesLegalAndFinancial, typ, 59216, O, &T::seedLabelsTypesDocuments},
        {&T::seedLabelsTypesWarrantiesAndManuals, typ, 57570, Y, &T::seedLabelsTypesDocuments},
        {&T::seedLabelsTypesHouseholdItems, typ, 58054, O},
        {&T::seedLabelsTypesCleaningSupplies, typ, 60500, A, &T::seedLabelsTypesHouseholdItems},
        {&T::seedLabelsTypesUtilitiesAndBulbs, typ, 58076, Y, &T::seedLabelsTypesHouseholdItems},

        {&T::seedLabelsTagsConsumeQuickly, tag, 57754, O},
        {&T::seedLabelsTagsNeedsToBeBought, tag, 58398, G},
        {&T::seedLabelsTagsPerishable, tag, 58514, R},
        {&T::seedLabelsTagsFrozen, tag, 58794, A},
        {&T::seedLabelsTagsOrganic, tag, 60334, G},
        {&T::seedLabelsTagsNeedsRepair, tag, 58836, R},
        {&T::seedLabelsTagsWarrantyActive, tag, 58380, G},
        {&T::seedLabelsTagsImportant, tag, 58474, Y},
        {&T::seedLabelsTagsFragile, tag, 58594, O},
        {&T::seedLabelsTagsFavorite, tag, 58024, P},
        {&T::seedLabelsTagsSeasonal, tag, 57608, P},
    };
    return rows;
}

// Keeps locations, then types, then tags, as the other two tables do. The order matters when a
// location and a type translate to the same text: the location's children are linked before the
// type takes over the name, and the type's children are linked after it.
const QList<LabelRow> &schoolLabelRows()
{
    static const QList<LabelRow> rows = {
        {&T::seedLabelsLocationsBuildingA, loc, 57602, A},
        {&T::seedLabelsLocationsFloor1, loc, 59628, S, &T::seedLabelsLocationsBuildingA},
        {&T::seedLabelsLocationsClassroom101, loc, 58876, G, &T::seedLabelsLocationsFloor1},
        {&T::seedLabelsLocationsClassroom102, loc, 58876, G, &T::seedLabelsLocationsFloor1},
        {&T::seedLabelsLocationsTeachersRoom, loc, 58582, O, &T::seedLabelsLocationsFloor1},
        {&T::seedLabelsLocationsFloor2, loc, 59628, S, &T::seedLabelsLocationsBuildingA},
        {&T::seedLabelsLocationsLab202, loc, 59294, P, &T::seedLabelsLocationsFloor2},
        {&T::seedLabelsLocationsComputerRoom, loc, 58758, P, &T::seedLabelsLocationsFloor2},
        {&T::seedLabelsLocationsBuildingB, loc, 57602, G},
        {&T::seedLabelsLocationsLibrary, loc, 59224, O, &T::seedLabelsLocationsBuildingB},
        {&T::seedLabelsLocationsReadingArea, loc, 57574, Y, &T::seedLabelsLocationsLibrary},
        {&T::seedLabelsLocationsArchive, loc, 57356, S, &T::seedLabelsLocationsLibrary},
        {&T::seedLabelsLocationsGymnasium, loc, 57526, R, &T::seedLabelsLocationsBuildingB},
        {&T::seedLabelsLocationsEquipmentStorage, loc, 60600, S, &T::seedLabelsLocationsGymnasium},
        {&T::seedLabelsLocationsStockRoom, loc, 58256, O},
        {&T::seedLabelsLocationsSupplyCloset, loc, 60600, S, &T::seedLabelsLocationsStockRoom},

        {&T::seedLabelsTypesEducationalEquipment, typ, 58924, A},
        {&T::seedLabelsTypesLabEquipment, typ, 59294, P, &T::seedLabelsTypesEducationalEquipment},
        {&T::seedLabelsTypesMicroscopes, typ, 60004, P, &T::seedLabelsTypesLabEquipment},
        {&T::seedLabelsTypesChemistrySets, typ, 59296, G, &T::seedLabelsTypesLabEquipment},
        {&T::seedLabelsTypesAvEquipment, typ, 58968, O, &T::seedLabelsTypesEducationalEquipment},
        {&T::seedLabelsTypesProjectors, typ, 58968, S, &T::seedLabelsTypesAvEquipment},
        {&T::seedLabelsTypesClassroomSupplies, typ, 58286, Y, &T::seedLabelsTypesEducationalEquipment},
        {&T::seedLabelsTypesSportsEquipment, typ, 59158, G},
        {&T::seedLabelsTypesBalls, typ, 59172, O, &T::seedLabelsTypesSportsEquipment},
        {&T::seedLabelsTypesMats, typ, 58468, A, &T::seedLabelsTypesSportsEquipment},
        {&T::seedLabelsTypesOutdoorGear, typ, 58482, Y, &T::seedLabelsTypesSportsEquipment},
        {&T::seedLabelsTypesBooksAndMaterials, typ, 59224, O},
        {&T::seedLabelsTypesTextbooks, typ, 57570, A, &T::seedLabelsTypesBooksAndMaterials},
        {&T::seedLabelsTypesReferenceBooks, typ, 57572, P, &T::seedLabelsTypesBooksAndMaterials},
        {&T::seedLabelsTypesWorksheets, typ, 57914, S, &T::seedLabelsTypesBooksAndMaterials},

        {&T::seedLabelsTagsBorrowed, tag, 57370, A},
        {&T::seedLabelsTagsReturnRequired, tag, 57380, O},
        {&T::seedLabelsTagsNeedsRepair, tag, 58836, R},
        {&T::seedLabelsTagsLost, tag, 58344, S},
        {&T::seedLabelsTagsHighValue, tag, 58704, Y},
        {&T::seedLabelsTagsDepartmentProperty, tag, 57602, P},
        {&T::seedLabelsTagsConsumable, tag, 59226, G},
    };
    return rows;
}

// Some names occur in other tables too, such as StockRoom and NeedsRepair. Each build uses a
// single table and makes new ids, so labels from two templates never share an id through a common
// name.
const QList<LabelRow> &workLabelRows()
{
    static const QList<LabelRow> rows = {
        {&T::seedLabelsLocationsOffice, loc, 57582, A},
        {&T::seedLabelsLocationsRoomA, loc, 58908, S, &T::seedLabelsLocationsOffice},
        {&T::seedLabelsLocationsDesk1, loc, 60694, S, &T::seedLabelsLocationsRoomA},
        {&T::seedLabelsLocationsDesk2, loc, 60694, S, &T::seedLabelsLocationsRoomA},
        {&T::seedLabelsLocationsRoomB, loc, 58908, S, &T::seedLabelsLocationsOffice},
        {&T::seedLabelsLocationsConferenceRoom, loc, 58876, G, &T::seedLabelsLocationsOffice},
        {&T::seedLabelsLocationsBreakRoom, loc, 57794, O, &T::seedLabelsLocationsOffice},
        {&T::seedLabelsLocationsWarehouse, loc, 60628, O},
        {&T::seedLabelsLocationsSectionA, loc, 58470, S, &T::seedLabelsLocationsWarehouse},
        {&T::seedLabelsLocationsRack1, loc, 58256, S, &T::seedLabelsLocationsSectionA},
        {&T::seedLabelsLocationsRack2, loc, 58256, S, &T::seedLabelsLocationsSectionA},
        {&T::seedLabelsLocationsSectionB, loc, 58470, S, &T::seedLabelsLocationsWarehouse},
        {&T::seedLabelsLocationsLoadingDock, loc, 58548, O, &T::seedLabelsLocationsWarehouse},
        {&T::seedLabelsLocationsStockRoom, loc, 58256, G},
        {&T::seedLabelsLocationsItStorage, loc, 58016, P, &T::seedLabelsLocationsStockRoom},
        {&T::seedLabelsLocationsOfficeSupplies, loc, 58286, Y, &T::seedLabelsLocationsStockRoom},
        {&T::seedLabelsLocationsReception, loc, 58562, P},

        {&T::seedLabelsTypesOfficeEquipment, typ, 57582, A},
        {&T::seedLabelsTypesFurniture, typ, 59382, O, &T::seedLabelsTypesOfficeEquipment},
        {&T::seedLabelsTypesDesks, typ, 60694, S, &T::seedLabelsTypesFurniture},
        {&T::seedLabelsTypesChairs, typ, 57362, S, &T::seedLabelsTypesFurniture},
        {&T::seedLabelsTypesStationery, typ, 58286, Y, &T::seedLabelsTypesOfficeEquipment},
        {&T::seedLabelsTypesPresentationEquipment, typ, 58968, O, &T::seedLabelsTypesOfficeEquipment},
        {&T::seedLabelsTypesItEquipment, typ, 58016, P},
        {&T::seedLabelsTypesComputers, typ, 58758, S, &T::seedLabelsTypesItEquipment},
        {&T::seedLabelsTypesWorkstations, typ, 58722, S, &T::seedLabelsTypesComputers},
        {&T::seedLabelsTypesServers, typ, 58016, P, &T::seedLabelsTypesComputers},
        {&T::seedLabelsTypesNetworking, typ, 58602, A, &T::seedLabelsTypesItEquipment},
        {&T::seedLabelsTypesRouters, typ, 60250, S, &T::seedLabelsTypesNetworking},
        {&T::seedLabelsTypesSwitches, typ, 60250, S, &T::seedLabelsTypesNetworking},
        {&T::seedLabelsTypesPeripherals, typ, 58072, O, &T::seedLabelsTypesItEquipment},
        {&T::seedLabelsTypesConsumables, typ, 59226, G},
        {&T::seedLabelsTypesPaperProducts, typ, 57904, S, &T::seedLabelsTypesConsumables},
        {&T::seedLabelsTypesCleaningSupplies, typ, 60500, A, &T::seedLabelsTypesConsumables},
        {&T::seedLabelsTypesKitchenSupplies, typ, 59236, O, &T::seedLabelsTypesConsumables},

        {&T::seedLabelsTagsCompanyAsset, tag, 57602, A},
        {&T::seedLabelsTagsLeased, tag, 58754, O},
        {&T::seedLabelsTagsPersonal, tag, 58562, P},
        {&T::seedLabelsTagsClientProperty, tag, 59022, G},
        {&T::seedLabelsTagsNeedsRepair, tag, 58836, R},
        {&T::seedLabelsTagsWarrantyActive, tag, 58380, G},
        {&T::seedLabelsTagsScheduledMaintenance, tag, 59154, Y},
        {&T::seedLabelsTagsDeprecated, tag, 58594, S},
        {&T::seedLabelsTagsInUse, tag, 57732, G},
        {&T::seedLabelsTagsAvailable, tag, 58882, A},
        {&T::seedLabelsTagsReserved, tag, 58106, O},
    };
    return rows;
}

// Chooses the item table for a usage type. All the tables are statics, so the caller gets a
// reference without a copy, and that includes the empty one.
const QList<TemplateItemRow> &itemRows(UsageType usageType)
{
    // The last two columns have no default, so a missing link is written as nullptr. The
    // screwdriver and the jacket have a location but no type; the passport has a type but no
    // location.
    static const QList<TemplateItemRow> home = {
        {"MILK-001", &T::seedItemsHomeMilk, 2, &T::seedLabelsLocationsRefrigerator, &T::seedLabelsTypesDairyProducts},
        {"BREAD-001", &T::seedItemsHomeBread, 1, &T::seedLabelsLocationsPantry, &T::seedLabelsTypesFoodAndGroceries},
        {"TOOL-001", &T::seedItemsHomeScrewdriver, 1, &T::seedLabelsLocationsToolbox, nullptr},
        {"CLOTH-001", &T::seedItemsHomeWinterJacket, 1, &T::seedLabelsLocationsCloset, nullptr},
        {"DOC-001", &T::seedItemsHomePassport, 1, nullptr, &T::seedLabelsTypesLegalAndFinancial},
    };
    static const QList<TemplateItemRow> school = {
        {"LAB-001", &T::seedItemsSchoolMicroscope, 1, &T::seedLabelsLocationsLab202, &T::seedLabelsTypesMicroscopes},
        {"AV-001", &T::seedItemsSchoolProjector, 1, &T::seedLabelsLocationsClassroom101, &T::seedLabelsTypesProjectors},
        {"SPORT-001", &T::seedItemsSchoolSoccerBall, 5, &T::seedLabelsLocationsEquipmentStorage, &T::seedLabelsTypesBalls},
        {"BOOK-001", &T::seedItemsSchoolTextbookMath, 30, &T::seedLabelsLocationsLibrary, &T::seedLabelsTypesTextbooks},
        {"CLASS-001", &T::seedItemsSchoolWhiteboard, 1, &T::seedLabelsLocationsClassroom102, &T::seedLabelsTypesClassroomSupplies},
    };
    // The item codes are distinct within a table but not across them: AV-001 is a projector for a
    // school and a conference phone here. One call reads one table, so the two don't meet.
    static const QList<TemplateItemRow> work = {
        {"IT-001", &T::seedItemsWorkLaptop, 1, &T::seedLabelsLocationsDesk1, &T::seedLabelsTypesComputers},
        {"FURN-001", &T::seedItemsWorkOfficeChair, 10, &T::seedLabelsLocationsRoomA, &T::seedLabelsTypesChairs},
        {"IT-002", &T::seedItemsWorkPrinter, 1, &T::seedLabelsLocationsOfficeSupplies, &T::seedLabelsTypesPeripherals},
        {"AV-001", &T::seedItemsWorkConferencePhone, 1, &T::seedLabelsLocationsConferenceRoom, &T::seedLabelsTypesPresentationEquipment},
        {"NET-001", &T::seedItemsWorkNetworkSwitch, 1, &T::seedLabelsLocationsItStorage, &T::seedLabelsTypesSwitches},
    };
    // Gives the empty usage type, and any value outside the enum, something to refer to. A
    // temporary list could not be returned by reference.
    static const QList<TemplateItemRow> none;
    switch (usageType) {
    case UsageType::home: return home;
    case UsageType::school: return school;
    case UsageType::work: return work;
    case UsageType::empty: break;
    }
    return none;
}

// Builds one template's list in row order. Parents are found by name in a map that a later label
// of the same name takes over, so a child links to the most recent label of its parent's text.
// Each build has a map of its own, so builds on different threads cannot disturb each other.
QList<Label> buildLabels(const QList<LabelRow> &rows, const QString &organizationId, const Translations &translations,
                         const SeedColorScheme &scheme, const foundation::Clock &clock)
{
    // Maps a translated name to the id of the latest label with that name. Names are the link
    // between rows because the ids don't exist until the rows are built.
    QHash<QString, QString> labelMap;
    // Read once before the loop, so all labels of a build carry the same creation and update time,
    // however long the build takes.
    const foundation::DateTime now = clock.now();
    QList<Label> labels;
    labels.reserve(rows.size());
    const auto addLabel = [&](const LabelRow &row) {
        // A new random id for each row, so building the same template twice gives two independent
        // sets of labels.
        const QString id = foundation::Ids::uuidV4();
        const QString name = (translations.*row.name)();
        // Stays empty for a root and also when the parent's name is not in the map yet, in which
        // case the label is still added, at the top level.
        std::optional<QString> parentId;
        if (row.parentName) {
            // The parent's name is translated with the same object as the labels themselves, so
            // the two texts are equal. For the Refrigerator row this looks up the text for Kitchen
            // and finds the id stored when the Kitchen row was built.
            const auto parent = labelMap.constFind((translations.*row.parentName)());
            if (parent != labelMap.cend())
                parentId = *parent;
        }
        // Has to come after the parent lookup. If a label's text equals its parent's, the lookup
        // still finds the earlier label; inserting first would make the label its own parent.
        labelMap.insert(name, id);
        // The label stores its colour as text, so the letter is first resolved against the scheme
        // and then formatted. The G of LivingRoom becomes 0xFF42AF8B and is stored as "#ff42af8b".
        labels.append(Label{.id = id, .type = row.type, .iconCode = row.icon,
                            .iconBackgroundColor = OrganizationTemplates::colorText(argb(row.colour, scheme)), .name = name,
                            .parentId = parentId, .organizationId = organizationId, .createdAt = now, .updatedAt = now});
    };
    for (const LabelRow &row : rows)
        addLabel(row);
    return labels;
}

// Ties the home table to the shared builder. The school and work versions differ from it only in
// the table they pass.
QList<Label> _homeLabels(const QString &organizationId, const Translations &translations, const SeedColorScheme &scheme,
                         const foundation::Clock &clock)
{
    return buildLabels(homeLabelRows(), organizationId, translations, scheme, clock);
}

QList<Label> _schoolLabels(const QString &organizationId, const Translations &translations, const SeedColorScheme &scheme,
                           const foundation::Clock &clock)
{
    return buildLabels(schoolLabelRows(), organizationId, translations, scheme, clock);
}

QList<Label> _workLabels(const QString &organizationId, const Translations &translations, const SeedColorScheme &scheme,
                         const foundation::Clock &clock)
{
    return buildLabels(workLabelRows(), organizationId, translations, scheme, clock);
}

// The id of the first label named exactly `name`, whatever its type.
std::optional<QString> findLabelId(const QList<Label> &labels, const QString &name)
{
    // The comparison covers the whole text and is case-sensitive, so the labels must come from the
    // same translations as the name. The scan stops at the first match in list order.
    for (const Label &label : labels) {
        if (label.name == name)
            return label.id;
    }
    return std::nullopt;
}

} // namespace

// Eight hexadecimal digits padded with zeros, alpha first, so the text is always nine characters
// long. 0xFFE49329 gives "#ffe49329" and 0x0000000A gives "#0000000a"; without the padding the
// second would shrink to "#a" and lose its alpha and colour positions.
QString OrganizationTemplates::colorText(quint32 argb)
{
    return u'#' + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

// The labels keep the order of the table, so a caller going through the list meets a parent before
// its children. The organisation id is copied into each label without a check.
QList<Label> OrganizationTemplates::generateLabels(const QString &organizationId, const Translations &translations,
                                                   const SeedColorScheme &colorScheme, UsageType usageType,
                                                   const foundation::Clock &clock)
{
    switch (usageType) {
    case UsageType::home: return _homeLabels(organizationId, translations, colorScheme, clock);
    case UsageType::school: return _schoolLabels(organizationId, translations, colorScheme, clock);
    case UsageType::work: return _workLabels(organizationId, translations, colorScheme, clock);
    // The empty usage type is a valid choice, not an error: it leads to the empty list below.
    case UsageType::empty: break;
    }
    return {};
}

// Takes the labels as they are and changes none of them. Their organisation is not compared with
// organizationId, so the caller has to pass the id that the labels were generated with.
QList<Item> OrganizationTemplates::generateItems(const QList<Label> &labels, const QString &organizationId,
                                                 const Translations &translations, UsageType usageType,
                                                 const foundation::Clock &clock)
{
    // A reading separate from the one in generateLabels. The items share one time among
    // themselves, but it can be later than that of the labels if the clock has moved on between
    // the calls.
    const foundation::DateTime now = clock.now();
    // Two cases give an empty link: a null key, where nothing is searched, and a name that no
    // label carries. For the milk row, the location key becomes the text for Refrigerator, and the
    // id of the label with that text becomes the item's locationId.
    const auto linked = [&](Text key) { return key ? findLabelId(labels, (translations.*key)()) : std::nullopt; };
    QList<Item> items;
    // Each row gives one item, whether or not its links were found. For the empty usage type there
    // are no rows, so the result is an empty list.
    for (const TemplateItemRow &row : itemRows(usageType)) {
        // The row's count goes into a single item: the 30 maths textbooks are one entry with count
        // 30, not 30 entries. Fields the table has no column for, such as the description and the
        // expiry date, start out empty.
        items.append(Item{.id = foundation::Ids::uuidV4(), .name = (translations.*row.name)(), .count = row.count,
                          .instancesType = ItemInstancesType::independent, .itemId = QString::fromLatin1(row.itemId),
                          .description = std::nullopt, .expirationDate = std::nullopt, .lastCheckinDatetime = std::nullopt,
                          .locationId = linked(row.location), .typeId = linked(row.type),
                          .lastModifiedByUserId = std::nullopt, .lastPrintedAt = std::nullopt, .lastPrintedCount = std::nullopt,
                          .lastPrintedByUserId = std::nullopt, .organizationId = organizationId, .createdAt = now,
                          .updatedAt = now});
    }
    return items;
}

} // namespace tovrik
