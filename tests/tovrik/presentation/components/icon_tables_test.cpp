// Every glyph of every icon table against the icon font's own list of names and code points: a
// glyph written as a bare number once showed the wrong icon.

#include "support/icon_font_names.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/sample_icons.h"


#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace tovrik;
namespace CIcons = tovrik_ui::CIcons;
using tovrik_ui::IconData;

namespace {

// Ties the spelling of a constant to its compiled value, so the spelling can be looked up in the
// font's list and in the header's text while the value is compared as the program uses it.
struct TableEntry {
    const char *name;
    // The font's name of the glyph; none when the entry is named after it, with the style after the
    // name when it is not the regular one (`caretUp`: "caret-up"; `checkBold`: "check" in bold).
    const char *fontName;
    IconData icon;
};

// The path is relative to the source root and written with forward slashes. It is used to open the
// header, compared with the paths found on disk and, by its `tests/` start, tells a sample table
// from the program's own, so it has to match exactly.
struct IconTable {
    const char *file;
    QList<TableEntry> entries;
};

// The preprocessor turns the same token into the text and into the constant, so an entry cannot
// carry the name of one icon and the value of another. An entry whose constant does not exist
// fails to compile.
#define NAMED(scope, entry) TableEntry{#entry, nullptr, scope::entry}
// For a constant that is not called what the font calls its glyph: `close` is looked up as "x".
#define AS(scope, entry, font) TableEntry{#entry, font, scope::entry}

// Every icon table of the screens and the kit, entry by entry. A new table or entry is added here.
const QList<IconTable> &iconTables()
{
    // Built on the first call and shared by the tests through the returned reference. The order
    // matters: the kit's table has to stand before the sample table, because the test for
    // duplicates compares the samples with the kit entries it has gathered by then.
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
            NAMED(CIcons, hash),
            NAMED(CIcons, mapPin),
            NAMED(CIcons, package),
            NAMED(CIcons, shapes),
            NAMED(CIcons, tag),
            NAMED(CIcons, warning),
            NAMED(CIcons, warningCircle),
         }},
        {"tovrik/presentation/icons/screen_icons.h",
         {
            NAMED(screen_icons, arrowCounterClockwise),
            NAMED(screen_icons, arrowDown),
            NAMED(screen_icons, arrowLeft),
            NAMED(screen_icons, arrowRight),
            NAMED(screen_icons, arrowsClockwise),
            NAMED(screen_icons, arrowsDownUp),
            NAMED(screen_icons, arrowSquareIn),
            NAMED(screen_icons, arrowSquareOut),
            NAMED(screen_icons, arrowUp),
            NAMED(screen_icons, barcode),
            NAMED(screen_icons, bell),
            NAMED(screen_icons, bluetooth),
            NAMED(screen_icons, book),
            NAMED(screen_icons, briefcase),
            NAMED(screen_icons, bug),
            NAMED(screen_icons, building),
            NAMED(screen_icons, buildings),
            NAMED(screen_icons, calendar),
            NAMED(screen_icons, calendarBlank),
            NAMED(screen_icons, calendarCheck),
            NAMED(screen_icons, calendarDots),
            NAMED(screen_icons, calendarMinus),
            NAMED(screen_icons, calendarPlus),
            NAMED(screen_icons, calendarX),
            NAMED(screen_icons, camera),
            NAMED(screen_icons, cameraRotate),
            NAMED(screen_icons, cameraSlash),
            NAMED(screen_icons, chartBar),
            NAMED(screen_icons, chartPie),
            NAMED(screen_icons, checkCircle),
            NAMED(screen_icons, checkCircleFill),
            NAMED(screen_icons, circleDashed),
            NAMED(screen_icons, circleHalf),
            NAMED(screen_icons, clipboardText),
            NAMED(screen_icons, clockCounterClockwise),
            NAMED(screen_icons, cloudArrowUp),
            NAMED(screen_icons, cloudSlash),
            NAMED(screen_icons, coffee),
            NAMED(screen_icons, confetti),
            NAMED(screen_icons, crown),
            NAMED(screen_icons, cube),
            NAMED(screen_icons, cursorClick),
            NAMED(screen_icons, dog),
            NAMED(screen_icons, dotsThree),
            NAMED(screen_icons, dotsThreeCircle),
            NAMED(screen_icons, dotsThreeVertical),
            NAMED(screen_icons, downloadSimple),
            NAMED(screen_icons, empty),
            NAMED(screen_icons, envelope),
            NAMED(screen_icons, envelopeSimple),
            NAMED(screen_icons, eraser),
            NAMED(screen_icons, export_),
            NAMED(screen_icons, eye),
            NAMED(screen_icons, eyeSlash),
            NAMED(screen_icons, fadersHorizontal),
            NAMED(screen_icons, fileArrowUp),
            NAMED(screen_icons, fileCsv),
            NAMED(screen_icons, fileText),
            NAMED(screen_icons, flag),
            NAMED(screen_icons, flashlight),
            NAMED(screen_icons, folder),
            NAMED(screen_icons, funnel),
            NAMED(screen_icons, funnelX),
            NAMED(screen_icons, gear),
            NAMED(screen_icons, gift),
            NAMED(screen_icons, globeBold),
            NAMED(screen_icons, graduationCap),
            NAMED(screen_icons, handPointing),
            NAMED(screen_icons, hashStraight),
            NAMED(screen_icons, heart),
            NAMED(screen_icons, hourglass),
            NAMED(screen_icons, house),
            NAMED(screen_icons, info),
            NAMED(screen_icons, laptop),
            NAMED(screen_icons, list),
            NAMED(screen_icons, listBullets),
            NAMED(screen_icons, listChecks),
            NAMED(screen_icons, listNumbers),
            NAMED(screen_icons, magnifyingGlass),
            NAMED(screen_icons, moon),
            NAMED(screen_icons, noteBlank),
            NAMED(screen_icons, palette),
            NAMED(screen_icons, pencilSimple),
            NAMED(screen_icons, phone),
            NAMED(screen_icons, plusCircle),
            NAMED(screen_icons, plusMinus),
            NAMED(screen_icons, printer),
            NAMED(screen_icons, prohibit),
            NAMED(screen_icons, qrCode),
            NAMED(screen_icons, question),
            NAMED(screen_icons, ruler),
            NAMED(screen_icons, scan),
            NAMED(screen_icons, scroll),
            NAMED(screen_icons, sealCheck),
            NAMED(screen_icons, shareNetwork),
            NAMED(screen_icons, shieldCheck),
            NAMED(screen_icons, shoppingCart),
            NAMED(screen_icons, signIn),
            NAMED(screen_icons, signOut),
            NAMED(screen_icons, sliders),
            NAMED(screen_icons, sparkle),
            NAMED(screen_icons, stack),
            NAMED(screen_icons, star),
            NAMED(screen_icons, sun),
            NAMED(screen_icons, tagSimple),
            NAMED(screen_icons, terminal),
            NAMED(screen_icons, textAlignLeft),
            NAMED(screen_icons, textT),
            NAMED(screen_icons, timer),
            NAMED(screen_icons, translate),
            NAMED(screen_icons, trash),
            NAMED(screen_icons, treeStructure),
            NAMED(screen_icons, trendUp),
            NAMED(screen_icons, uploadSimple),
            NAMED(screen_icons, user),
            NAMED(screen_icons, userMinus),
            NAMED(screen_icons, users),
            NAMED(screen_icons, wrench),
            NAMED(screen_icons, xCircle),
         }},
        {"tests/tovrik_ui/sample_icons.h",
         {
            NAMED(sample_icons, armchair),
            NAMED(sample_icons, eyeBold),
            NAMED(sample_icons, house),
            NAMED(sample_icons, palette),
            NAMED(sample_icons, pencil),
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
    // The steps run in a fixed order: the underscore goes first, then the style, then the words
    // are split. Splitting earlier would turn the ending "Bold" into "-bold", and the suffix would
    // no longer match.
    QString name = QString::fromLatin1(entry.name);
    // A name the language keeps for itself ends in an underscore (`export_`).
    if (name.endsWith(u'_'))
        name.chop(1);
    // The regular style is absent on purpose of the lookup: value() then gives an empty string and
    // nothing is cut.
    static const QHash<tovrik_ui::CIconStyle, QString> styleSuffix = {{tovrik_ui::CIconStyle::bold, QStringLiteral("Bold")},
                                                                      {tovrik_ui::CIconStyle::fill, QStringLiteral("Fill")},
                                                                      {tovrik_ui::CIconStyle::duotone, QStringLiteral("Duotone")}};
    const QString suffix = styleSuffix.value(entry.icon.style);
    // The ending is cut only if it agrees with the entry's own style. `checkBold` in bold becomes
    // "check", while the same name with a regular icon would stay whole and come out as
    // "check-bold".
    if (!suffix.isEmpty() && name.endsWith(suffix))
        name.chop(suffix.size());
    QString out;
    for (const QChar c : name) {
        // Every capital starts a new word: `arrowCounterClockwise` gives
        // "arrow-counter-clockwise", `qrCode` gives "qr-code" and `textT` gives "text-t". Two
        // capitals in a row would be split from each other, and a leading one would put a hyphen
        // in front, so entries are written in plain camel case.
        if (c.isUpper())
            out += u'-';
        out += c.toLower();
    }
    return out;
}

// Gives the text of a source file, or an empty string when it cannot be opened. The caller has to
// check for that, because an empty text would look like a header that declares nothing.
QString sourceOf(const QString &file)
{
    QFile source(QStringLiteral(ORDOVA_SOURCE_DIR "/") + file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

TEST(IconTables, EveryEntryIsTheFontsGlyphOfItsName)
{
    // Checked first, so a font list that did not load is reported once and not as a failure of
    // every entry.
    ASSERT_GT(testsupport::iconFontGlyphs().size(), 1000);
    for (const IconTable &table : iconTables()) {
        for (const TableEntry &entry : table.entries) {
            // A name given in the table wins over the derived one. `close` therefore asks for "x",
            // and `caretUp`, which has none, asks for "caret-up".
            const QString fontName = entry.fontName ? QString::fromLatin1(entry.fontName) : fontNameOf(entry);
            // 0 stands for a name the font does not have, so it gets a message of its own before
            // the comparison. Both checks let the loop go on, and one run lists all the wrong
            // entries.
            const char32_t expected = testsupport::iconFontCodePoint(fontName);
            EXPECT_NE(expected, 0u) << table.file << ": " << entry.name << " names no glyph of the font (" << fontName.toStdString() << ")";
            EXPECT_EQ(entry.icon.codePoint, expected) << table.file << ": " << entry.name << " is not \"" << fontName.toStdString() << "\"";
        }
    }
}

// The list above is complete: every icon table in the sources, and every glyph each declares.
TEST(IconTables, TheListHoldsEveryTableAndEveryEntry)
{
    // Filled while the listed tables are compared with their headers, then used for the walk over
    // the directories, so the first loop has to be complete before the second starts.
    QSet<QString> listed;
    // Finds a declaration by its text: `IconData`, a name, then an opening brace, as in `IconData
    // caretUp{`. A constant initialised with an equals sign is not matched, so icon tables have to
    // keep to the brace form to be counted.
    const QRegularExpression declared(QStringLiteral(R"(IconData\s+([A-Za-z]\w*)\s*\{)"));
    for (const IconTable &table : iconTables()) {
        listed.insert(QString::fromLatin1(table.file));
        const QString source = sourceOf(QString::fromLatin1(table.file));
        // An unreadable header ends the test here; going on would report each of its entries as
        // undeclared.
        ASSERT_FALSE(source.isEmpty()) << table.file;
        QSet<QString> names;
        for (const TableEntry &entry : table.entries)
            names.insert(QString::fromLatin1(entry.name));
        QSet<QString> inSource;
        for (const QRegularExpressionMatch &m : declared.globalMatch(source))
            inSource.insert(m.captured(1));
        // A set has no fixed order, so the names are sorted to make the message read the same on
        // each run.
        const auto listOf = [](QSet<QString> set) {
            QStringList list(set.begin(), set.end());
            list.sort();
            return list.join(u", ").toStdString();
        };
        // The two differences catch opposite mistakes: a glyph added to the header but not to the
        // list, and a listed entry the header does not declare in the expected form. The second
        // can happen although the entry compiles, for instance when the constant comes from
        // another header.
        EXPECT_TRUE((inSource - names).isEmpty()) << table.file << " declares glyphs missing from the list: " << listOf(inSource - names);
        EXPECT_TRUE((names - inSource).isEmpty()) << table.file << " has no glyphs named " << listOf(names - inSource);
    }
    // Looks for tables nobody has listed, in the screens, the kit and the tests. It recognises
    // them by the ending `_icons.h`, so a new table needs that ending to be found.
    for (const char *root : {"tovrik", "tovrik_ui", "tests"}) {
        QDirIterator it(QStringLiteral(ORDOVA_SOURCE_DIR "/") + QLatin1String(root), {QStringLiteral("*_icons.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Cuts the source root and its slash off the path, which leaves the form used in the
            // list, such as `tovrik/presentation/icons/screen_icons.h`.
            const QString file = it.next().mid(QStringLiteral(ORDOVA_SOURCE_DIR "/").size());
            EXPECT_TRUE(listed.contains(file)) << file.toStdString() << " is an icon table missing from the list";
        }
    }
}

// Each glyph, and each name, once across the tables of the program: a screen that needs a glyph the
// kit or another table already names uses that name. The kit's tests cannot see the screens' table,
// so their sample table is held to the kit's alone.
TEST(IconTables, NoGlyphOrNameIsDeclaredTwice)
{
    // Each map leads from a glyph or a name to the place that declared it, so a failure can point
    // at both places. The first pair covers the kit and the screens together, the second holds the
    // kit's entries alone.
    QHash<QString, QString> glyphs, names, kitGlyphs, kitNames;
    for (const IconTable &table : iconTables()) {
        const QString file = QString::fromLatin1(table.file);
        const bool sample = file.startsWith(u"tests/");
        for (const TableEntry &entry : table.entries) {
            const QString where = file + QStringLiteral(": ") + QString::fromLatin1(entry.name);
            // The style is part of the key, so `plus` and `plusBold` count as two glyphs even
            // where their code point is the same.
            const QString glyph = QStringLiteral("%1 in style %2").arg(uint(entry.icon.codePoint), 0, 16).arg(int(entry.icon.style));
            const QString name = QString::fromLatin1(entry.name);
            // Picks the pair of maps this entry is held against. `house` and `palette` stand in
            // both the screens' table and the samples, and this passes because the samples are
            // compared with the kit's maps.
            QHash<QString, QString> &seenGlyphs = sample ? kitGlyphs : glyphs;
            QHash<QString, QString> &seenNames = sample ? kitNames : names;
            // Looks before inserting, otherwise an entry would find itself. The failure does not
            // stop the loop, so further duplicates are reported in the same run.
            EXPECT_FALSE(seenGlyphs.contains(glyph)) << where.toStdString() << " declares the glyph of " << seenGlyphs.value(glyph).toStdString();
            EXPECT_FALSE(seenNames.contains(name)) << where.toStdString() << " declares the name of " << seenNames.value(name).toStdString();
            // Samples are compared but not recorded, so they cannot clash with the program's
            // tables whatever the order of those.
            if (sample)
                continue;
            glyphs.insert(glyph, where);
            names.insert(name, where);
            // Kit entries go into both pairs: into the first to be compared with the screens, into
            // the second for the samples that follow. The path is compared as text and must change
            // along with the one in the list.
            if (file == u"tovrik_ui/constants/c_icons.h") {
                kitGlyphs.insert(glyph, where);
                kitNames.insert(name, where);
            }
        }
    }
}

} // namespace
