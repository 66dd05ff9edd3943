/*
 * Builds the guide to an import file's columns as titled sections of info tiles. The wording comes
 * from constant tables whose entries are functions of the translations, so a table row fixes which
 * text a tile shows but not its language. The entry point picks the tables by import type,
 * columnTiles turns column rows into tiles, and addSection lays each group out under its heading.
 * Label imports get a second section for the type words, which is built straight from its own
 * table.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_column_guide.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/info/c_info_tile.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Read = QString (*)(const Translations &);

// One column of the import file: `title` is the readable name, `column` the header word shown in
// round brackets, and `required` picks the marker after it, square brackets for required and curly
// ones for optional.
struct ColumnTile {
    Read title;
    Read column;
    bool required;
    Read description;
    IconData icon;
    CAccentColor accent;
};

// One value that a label row's type column can hold. It carries no required flag, so its tile
// title ends after the bracketed word.
struct TypeTile {
    Read title;
    Read word;
    Read description;
    IconData icon;
    CAccentColor accent;
};

// Wraps an expression on `t` in a lambda without captures, which converts to the plain function
// pointer Read. The expression can therefore use nothing local besides `t`.
#define TEXT(expr) [](const Translations &t) { return expr; }

// The row order here is the order of the tiles on screen.
const ColumnTile labelColumns[] = {
    {TEXT(t.bulkInsert().typeColumnTitle()), TEXT(t.importCsv().columns().type()), true, TEXT(t.bulkInsert().typeColumnDescription()),
     CIcons::shapes, CAccentColor::primary},
    {TEXT(t.bulkInsert().parentNameColumnTitle()), TEXT(t.importCsv().columns().parentName()), false,
     TEXT(t.bulkInsert().parentNameColumnDescription()), screen_icons::stack, CAccentColor::gray},
    {TEXT(t.bulkInsert().nameColumnTitle()), TEXT(t.importCsv().columns().name()), true, TEXT(t.bulkInsert().nameColumnDescription()),
     screen_icons::textT, CAccentColor::primary},
};

const TypeTile labelTypes[] = {
    {TEXT(t.bulkInsert().locationTitle()), TEXT(t.importCsv().typeValues().location()), TEXT(t.bulkInsert().locationDescription()),
     CIcons::mapPin, CAccentColor::orange},
    {TEXT(t.bulkInsert().typeTitle()), TEXT(t.importCsv().typeValues().type()), TEXT(t.bulkInsert().typeDescription()),
     CIcons::shapes, CAccentColor::purple},
    {TEXT(t.bulkInsert().tagTitle()), TEXT(t.importCsv().typeValues().tag()), TEXT(t.bulkInsert().tagDescription()),
     CIcons::tag, CAccentColor::green},
};

const ColumnTile itemColumns[] = {
    {TEXT(t.bulkInsert().nameRequired()), TEXT(t.importCsv().columns().name()), true, TEXT(t.bulkInsert().nameRequiredDescription()),
     screen_icons::textT, CAccentColor::primary},
    {TEXT(t.bulkInsert().codeTitle()), TEXT(t.importCsv().columns().code()), false, TEXT(t.bulkInsert().codeDescription()),
     screen_icons::barcode, CAccentColor::gray},
    {TEXT(t.bulkInsert().locationFieldTitle()), TEXT(t.importCsv().columns().location()), false,
     TEXT(t.bulkInsert().locationFieldDescription()), CIcons::mapPin, CAccentColor::orange},
    {TEXT(t.bulkInsert().typeFieldTitle()), TEXT(t.importCsv().columns().type()), false, TEXT(t.bulkInsert().typeFieldDescription()),
     CIcons::shapes, CAccentColor::purple},
    {TEXT(t.bulkInsert().quantityTitle()), TEXT(t.importCsv().columns().quantity()), false, TEXT(t.bulkInsert().quantityDescription()),
     CIcons::hash, CAccentColor::green},
    {TEXT(t.bulkInsert().tagsTitle()), TEXT(t.importCsv().columns().tags()), false, TEXT(t.bulkInsert().tagsFieldDescription()),
     CIcons::tag, CAccentColor::yellow},
    {TEXT(t.bulkInsert().descriptionTitle()), TEXT(t.importCsv().columns().description()), false,
     TEXT(t.bulkInsert().descriptionDescription()), screen_icons::textAlignLeft, CAccentColor::gray},
};

#undef TEXT

// The description is passed on as a function through localised, not as finished text. The tiles
// share one object name, so a lookup by that name can match several.
QWidget *tile(const UiText &title, Read description, IconData icon, CAccentColor accent)
{
    auto *view = new CInfoTile({.icon = icon, .title = title, .message = localised(description), .accentColor = accent});
    view->setObjectName(QStringLiteral("columnTile"));
    return view;
}

// A titled list of tiles, 8 apart.
void addSection(QList<LayoutItem> &items, const UiText &title, const QList<QWidget *> &tiles)
{
    items << new CLabel(title) << gap(8);
    for (QWidget *tile : tiles) {
        // Pointer comparison is enough to find the first tile because each one is a separate
        // widget. It keeps the gaps between tiles, with none after the last; an empty list adds
        // just the title and its gap.
        if (tile != tiles.first())
            items << gap(8);
        items << tile;
    }
}

QList<QWidget *> columnTiles(const ColumnTile *tiles, int count)
{
    QList<QWidget *> views;
    for (int i = 0; i < count; ++i) {
        // The lambda below captures `c` by value, which copies the table row through the
        // reference, so the title can be worked out again after this loop has moved on.
        const ColumnTile &c = tiles[i];
        // "Type (type) [required]", "Parent Name (parent_name) {optional}"
        const UiText title = localised([c](const Translations &t) {
            const QString mark = c.required ? QStringLiteral("[%1]").arg(t.bulkInsert().required())
                                            : QStringLiteral("{%1}").arg(t.bulkInsert().optional());
            // The three texts are filled in by one arg call, so a percent marker inside a
            // translated title is not replaced by the next text.
            return QStringLiteral("%1 (%2) %3").arg(c.title(t), c.column(t), mark);
        });
        views << tile(title, c.description, c.icon, c.accent);
    }
    return views;
}

} // namespace

// Items return early with a single section; any other type gets the label columns followed by the
// label type words.
QWidget *bulkInsertColumnGuide(ImportType type)
{
    QList<LayoutItem> items;
    if (type == ImportType::items) {
        addSection(items, localised([](const Translations &t) { return t.bulkInsert().itemFields(); }),
                   columnTiles(itemColumns, int(std::size(itemColumns))));
        return Column(items).widget();
    }
    addSection(items, localised([](const Translations &t) { return t.bulkInsert().labelColumns(); }),
               columnTiles(labelColumns, int(std::size(labelColumns))));
    // A wider gap than the 8 used between tiles sets the two label sections apart.
    items << gap(24);
    QList<QWidget *> types;
    for (const TypeTile &w : labelTypes) {
        const UiText title = localised([w](const Translations &t) { return QStringLiteral("%1 (%2)").arg(w.title(t), w.word(t)); });
        types << tile(title, w.description, w.icon, w.accent);
    }
    addSection(items, localised([](const Translations &t) { return t.bulkInsert().labelTypes(); }), types);
    return Column(items).widget();
}

} // namespace tovrik
