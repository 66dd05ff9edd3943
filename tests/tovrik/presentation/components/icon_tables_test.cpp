// Every glyph of every icon table against the icon font's own list of names and code points: a
// glyph written as a bare number once showed the wrong icon.

#include "support/icon_font_names.h"
#include "tovrik/presentation/components/create_items/create_items_icons.h"
#include "tovrik/presentation/components/dashboard/dashboard_icons.h"
#include "tovrik/presentation/components/history/history_icons.h"
#include "tovrik/presentation/components/item/item_icons.h"
#include "tovrik/presentation/components/item/label_icons.h"
#include "tovrik/presentation/components/navigation/navigation_icons.h"
#include "tovrik/presentation/components/pickers/picker_icons.h"
#include "tovrik/presentation/components/scanner/scanning_icons.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_header_icons.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_icons.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/label_sheet_icons.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/selection_icons.h"
#include "tovrik/presentation/pages/account/account_icons.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_icons.h"
#include "tovrik/presentation/pages/onboarding/onboarding_icons.h"
#include "tovrik/presentation/pages/organization/organization_icons.h"
#include "tovrik/presentation/pages/settings/settings_icons.h"
#include "tovrik/presentation/printing/sections/printing_icons.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/gallery/preview_icons.h"


#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace tovrik;
using tovrik_ui::CIcons;
using tovrik_ui::IconData;

namespace {

struct TableEntry {
    const char *name;
    // The font's name of the glyph; none when the entry is named after it, with the style after the
    // name when it is not the regular one (`caretUp`: "caret-up"; `checkBold`: "check" in bold).
    const char *fontName;
    IconData icon;
};

struct IconTable {
    const char *file;
    QList<TableEntry> entries;
};

#define NAMED(scope, entry) TableEntry{#entry, nullptr, scope::entry}
#define AS(scope, entry, font) TableEntry{#entry, font, scope::entry}

// Every icon table of the screens and the kit, entry by entry. A new table or entry is added here.
const QList<IconTable> &iconTables()
{
    static const QList<IconTable> tables = {
        {"tovrik_ui/constants/c_icons.h",
         {
            AS(CIcons, close, "x"),
            NAMED(CIcons, plus),
            NAMED(CIcons, plusBold),
            NAMED(CIcons, minus),
            NAMED(CIcons, caretUp),
            NAMED(CIcons, caretDown),
            NAMED(CIcons, caretLeft),
            NAMED(CIcons, caretLeftBold),
            NAMED(CIcons, caretRight),
            NAMED(CIcons, caretRightBold),
            NAMED(CIcons, check),
            NAMED(CIcons, checkBold),
            NAMED(CIcons, circleBold),
            NAMED(CIcons, circleFill),
            NAMED(CIcons, copy),
            NAMED(CIcons, warning),
            NAMED(CIcons, warningCircle),
         }},
        {"tovrik_ui/gallery/preview_icons.h",
         {
            AS(tovrik_ui::previewicons, item, "package"),
            AS(tovrik_ui::previewicons, location, "map-pin"),
            AS(tovrik_ui::previewicons, type, "shapes"),
            NAMED(tovrik_ui::previewicons, tag),
            AS(tovrik_ui::previewicons, quantity, "hash"),
            NAMED(tovrik_ui::previewicons, warning),
            NAMED(tovrik_ui::previewicons, check),
            AS(tovrik_ui::previewicons, remove, "x"),
         }},
        {"tovrik/presentation/components/item/item_icons.h",
         {
            AS(ItemIcons, expiration, "calendar-x"),
            AS(ItemIcons, checkin, "calendar-check"),
            NAMED(ItemIcons, calendar),
            NAMED(ItemIcons, info),
            AS(ItemIcons, options, "dots-three-vertical"),
            AS(ItemIcons, item, "cube"),
            AS(ItemIcons, code, "qr-code"),
            AS(ItemIcons, codeUsed, "warning"),
            AS(ItemIcons, location, "map-pin"),
            AS(ItemIcons, type, "stack"),
            NAMED(ItemIcons, tag),
            NAMED(ItemIcons, trash),
            NAMED(ItemIcons, printer),
            AS(ItemIcons, filter, "funnel"),
            AS(ItemIcons, showAll, "funnel-x"),
            AS(ItemIcons, search, "magnifying-glass"),
            AS(ItemIcons, clear, "x-circle"),
            NAMED(ItemIcons, users),
            AS(ItemIcons, count, "list-numbers"),
            AS(ItemIcons, modified, "pencil-simple"),
            AS(ItemIcons, created, "calendar-dots"),
            AS(ItemIcons, sort, "arrows-down-up"),
            AS(ItemIcons, more, "dots-three"),
            AS(ItemIcons, history, "clock-counter-clockwise"),
            AS(ItemIcons, bulk, "clipboard-text"),
            AS(ItemIcons, noSelection, "cursor-click"),
         }},
        {"tovrik/presentation/components/item/label_icons.h",
         {
            AS(LabelIcons, location, "house"),
            AS(LabelIcons, type, "wrench"),
            NAMED(LabelIcons, tag),
            AS(LabelIcons, noKind, "dog"),
            AS(LabelIcons, noParent, "empty"),
         }},
        {"tovrik/presentation/components/dashboard/dashboard_icons.h",
         {
            AS(DashboardIcons, overview, "package"),
            AS(DashboardIcons, totalCount, "hash"),
            AS(DashboardIcons, chart, "chart-bar"),
            AS(DashboardIcons, cumulative, "trend-up"),
            AS(DashboardIcons, distribution, "chart-pie"),
            AS(DashboardIcons, expiration, "timer"),
            AS(DashboardIcons, verification, "check-circle"),
            AS(DashboardIcons, missingLabels, "warning"),
            AS(DashboardIcons, missingAll, "warning-circle"),
            AS(DashboardIcons, missingTags, "hash-straight"),
         }},
        {"tovrik/presentation/printing/sections/printing_icons.h",
         {
            AS(PrintingIcons, emptySlot, "plus"),
            AS(PrintingIcons, verification, "shield-check"),
            AS(PrintingIcons, printerFault, "warning"),
            NAMED(PrintingIcons, bluetooth),
            AS(PrintingIcons, saveToDevice, "download-simple"),
            AS(PrintingIcons, share, "share-network"),
         }},
        {"tovrik/presentation/components/scanner/scanning_icons.h",
         {
            NAMED(ScanningIcons, scan),
            AS(ScanningIcons, verify, "seal-check"),
            AS(ScanningIcons, pickByHand, "hand-pointing"),
            AS(ScanningIcons, switchCamera, "camera-rotate"),
            AS(ScanningIcons, torch, "flashlight"),
            AS(ScanningIcons, back, "arrow-left"),
            AS(ScanningIcons, noCamera, "camera-slash"),
            AS(ScanningIcons, done, "check"),
            AS(ScanningIcons, verified, "check-circle"),
            AS(ScanningIcons, unverified, "hourglass"),
            AS(ScanningIcons, unrecognized, "question"),
            AS(ScanningIcons, unspecified, "warning-circle"),
         }},
        {"tovrik/presentation/components/create_items/create_items_icons.h",
         {
            AS(CreateItemsIcons, duplicate, "copy"),
            AS(CreateItemsIcons, clear, "eraser"),
            AS(CreateItemsIcons, description, "clipboard-text"),
            AS(CreateItemsIcons, advanced, "faders-horizontal"),
         }},
        {"tovrik/presentation/components/pickers/picker_icons.h",
         {
            AS(PickerIcons, chosen, "check"),
         }},
        {"tovrik/presentation/pages/onboarding/onboarding_icons.h",
         {
            AS(OnboardingIcons, next, "arrow-right"),
         }},
        {"tovrik/presentation/dialogs/sheets/components/sheet_header_icons.h",
         {
            AS(SheetHeaderIcons, back, "arrow-left"),
            AS(SheetHeaderIcons, close, "x"),
            AS(SheetHeaderIcons, more, "dots-three"),
         }},
        {"tovrik/presentation/pages/bulk_insert/bulk_insert_icons.h",
         {
            NAMED(bulkinsert_icons, arrowLeft),
            NAMED(bulkinsert_icons, arrowRight),
            AS(bulkinsert_icons, upload, "upload-simple"),
            AS(bulkinsert_icons, csvFile, "file-csv"),
            AS(bulkinsert_icons, file, "file-text"),
            AS(bulkinsert_icons, download, "download-simple"),
            NAMED(bulkinsert_icons, info),
            AS(bulkinsert_icons, importIcon, "arrow-square-in"),
            AS(bulkinsert_icons, name, "text-t"),
            AS(bulkinsert_icons, code, "barcode"),
            AS(bulkinsert_icons, description, "text-align-left"),
            AS(bulkinsert_icons, parent, "stack"),
         }},
        {"tovrik/presentation/pages/organization/organization_icons.h",
         {
            AS(organization_icons, organization, "buildings"),
            AS(organization_icons, checked, "check-circle"),
            AS(organization_icons, offline, "cloud-slash"),
            AS(organization_icons, create, "plus-circle"),
            AS(organization_icons, invitation, "envelope-simple"),
            AS(organization_icons, openDetail, "caret-right"),
            AS(organization_icons, verify, "seal-check"),
            AS(organization_icons, usageHome, "house"),
            AS(organization_icons, usageSchool, "graduation-cap"),
            AS(organization_icons, usageWork, "briefcase"),
            AS(organization_icons, usageEmpty, "circle-dashed"),
            AS(organization_icons, changeRole, "shield-check"),
            AS(organization_icons, removeMember, "user-minus"),
         }},
        {"tovrik/presentation/pages/settings/settings_icons.h",
         {
            NAMED(settings_icons, arrowSquareOut),
            NAMED(settings_icons, bug),
            NAMED(settings_icons, cloudArrowUp),
            NAMED(settings_icons, envelopeSimple),
            NAMED(settings_icons, export_),
            NAMED(settings_icons, fileText),
            NAMED(settings_icons, graduationCap),
            NAMED(settings_icons, palette),
            NAMED(settings_icons, scan),
            NAMED(settings_icons, scroll),
            NAMED(settings_icons, shieldCheck),
            NAMED(settings_icons, terminal),
            NAMED(settings_icons, translate),
         }},
        {"tovrik/presentation/components/history/history_icons.h",
         {
            NAMED(history_icons, arrowCounterClockwise),
            NAMED(history_icons, arrowRight),
            NAMED(history_icons, calendarBlank),
            NAMED(history_icons, checkCircle),
            NAMED(history_icons, hash),
            NAMED(history_icons, noteBlank),
            NAMED(history_icons, package),
            NAMED(history_icons, plusMinus),
            NAMED(history_icons, ruler),
            NAMED(history_icons, sparkle),
            NAMED(history_icons, tagSimple),
            NAMED(history_icons, treeStructure),
            NAMED(history_icons, user),
         }},
        {"tovrik/presentation/components/navigation/navigation_icons.h",
         {
            NAMED(navigation_icons, arrowLeft),
            NAMED(navigation_icons, book),
            NAMED(navigation_icons, building),
            NAMED(navigation_icons, buildings),
            NAMED(navigation_icons, dotsThreeCircle),
            NAMED(navigation_icons, envelope),
            NAMED(navigation_icons, fileArrowUp),
            NAMED(navigation_icons, gear),
            NAMED(navigation_icons, list),
            NAMED(navigation_icons, listBullets),
            NAMED(navigation_icons, listChecks),
            NAMED(navigation_icons, scan),
            NAMED(navigation_icons, signIn),
            NAMED(navigation_icons, signOut),
         }},
        {"tovrik/presentation/dialogs/sheets/pages/selection/selection_icons.h",
         {
            NAMED(selection_icons, arrowDown),
            NAMED(selection_icons, arrowUp),
            NAMED(selection_icons, calendarBlank),
            NAMED(selection_icons, calendarMinus),
            NAMED(selection_icons, calendarPlus),
            NAMED(selection_icons, checkCircle),
            NAMED(selection_icons, circleHalf),
            NAMED(selection_icons, moon),
            NAMED(selection_icons, prohibit),
            NAMED(selection_icons, question),
            NAMED(selection_icons, sliders),
            NAMED(selection_icons, sun),
            NAMED(selection_icons, user),
         }},
        {"tovrik/presentation/dialogs/sheets/pages/create/label_sheet_icons.h",
         {
            NAMED(label_sheet_icons, bell),
            NAMED(label_sheet_icons, book),
            NAMED(label_sheet_icons, briefcase),
            NAMED(label_sheet_icons, camera),
            NAMED(label_sheet_icons, coffee),
            NAMED(label_sheet_icons, envelope),
            NAMED(label_sheet_icons, flag),
            NAMED(label_sheet_icons, folder),
            NAMED(label_sheet_icons, gear),
            NAMED(label_sheet_icons, gift),
            NAMED(label_sheet_icons, heart),
            NAMED(label_sheet_icons, house),
            NAMED(label_sheet_icons, laptop),
            NAMED(label_sheet_icons, phone),
            NAMED(label_sheet_icons, shoppingCart),
            NAMED(label_sheet_icons, star),
            NAMED(label_sheet_icons, treeStructure),
            NAMED(label_sheet_icons, user),
            NAMED(label_sheet_icons, wrench),
         }},
        {"tovrik/presentation/dialogs/sheets/components/sheet_icons.h",
         {
            NAMED(sheet_icons, crown),
            NAMED(sheet_icons, globeBold),
            NAMED(sheet_icons, shieldCheck),
            NAMED(sheet_icons, user),
         }},
        {"tovrik/presentation/pages/account/account_icons.h",
         {
            NAMED(account_icons, arrowsClockwise),
            NAMED(account_icons, envelope),
            NAMED(account_icons, eye),
            NAMED(account_icons, eyeSlash),
         }},
    };
    return tables;
}

#undef NAMED
#undef AS

// The font's name an entry named after it stands for: "caretUp" -> "caret-up", "checkBold" in bold
// -> "check".
QString fontNameOf(const TableEntry &entry)
{
    QString name = QString::fromLatin1(entry.name);
    // A name the language keeps for itself ends in an underscore (`export_`).
    if (name.endsWith(u'_'))
        name.chop(1);
    static const QHash<tovrik_ui::CIconStyle, QString> styleSuffix = {{tovrik_ui::CIconStyle::bold, QStringLiteral("Bold")},
                                                                      {tovrik_ui::CIconStyle::fill, QStringLiteral("Fill")},
                                                                      {tovrik_ui::CIconStyle::duotone, QStringLiteral("Duotone")}};
    const QString suffix = styleSuffix.value(entry.icon.style);
    if (!suffix.isEmpty() && name.endsWith(suffix))
        name.chop(suffix.size());
    QString out;
    for (const QChar c : name) {
        if (c.isUpper())
            out += u'-';
        out += c.toLower();
    }
    return out;
}

QString sourceOf(const QString &file)
{
    QFile source(QStringLiteral(ORDOVA_SOURCE_DIR "/") + file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

TEST(IconTables, EveryEntryIsTheFontsGlyphOfItsName)
{
    ASSERT_GT(testsupport::iconFontGlyphs().size(), 1000);
    for (const IconTable &table : iconTables()) {
        for (const TableEntry &entry : table.entries) {
            const QString fontName = entry.fontName ? QString::fromLatin1(entry.fontName) : fontNameOf(entry);
            const char32_t expected = testsupport::iconFontCodePoint(fontName);
            EXPECT_NE(expected, 0u) << table.file << ": " << entry.name << " names no glyph of the font (" << fontName.toStdString() << ")";
            EXPECT_EQ(entry.icon.codePoint, expected) << table.file << ": " << entry.name << " is not \"" << fontName.toStdString() << "\"";
        }
    }
}

// The list above is complete: every icon table in the sources, and every glyph each declares.
TEST(IconTables, TheListHoldsEveryTableAndEveryEntry)
{
    QSet<QString> listed;
    const QRegularExpression declared(QStringLiteral(R"(IconData\s+([A-Za-z]\w*)\s*\{)"));
    for (const IconTable &table : iconTables()) {
        listed.insert(QString::fromLatin1(table.file));
        const QString source = sourceOf(QString::fromLatin1(table.file));
        ASSERT_FALSE(source.isEmpty()) << table.file;
        QSet<QString> names;
        for (const TableEntry &entry : table.entries)
            names.insert(QString::fromLatin1(entry.name));
        QSet<QString> inSource;
        for (const QRegularExpressionMatch &m : declared.globalMatch(source))
            inSource.insert(m.captured(1));
        const auto listOf = [](QSet<QString> set) {
            QStringList list(set.begin(), set.end());
            list.sort();
            return list.join(u", ").toStdString();
        };
        EXPECT_TRUE((inSource - names).isEmpty()) << table.file << " declares glyphs missing from the list: " << listOf(inSource - names);
        EXPECT_TRUE((names - inSource).isEmpty()) << table.file << " has no glyphs named " << listOf(names - inSource);
    }
    for (const char *root : {"tovrik", "tovrik_ui"}) {
        QDirIterator it(QStringLiteral(ORDOVA_SOURCE_DIR "/") + QLatin1String(root), {QStringLiteral("*_icons.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next().mid(QStringLiteral(ORDOVA_SOURCE_DIR "/").size());
            EXPECT_TRUE(listed.contains(file)) << file.toStdString() << " is an icon table missing from the list";
        }
    }
}

} // namespace
