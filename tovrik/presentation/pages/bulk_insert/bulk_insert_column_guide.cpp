#include "tovrik/presentation/pages/bulk_insert/bulk_insert_column_guide.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_icons.h"
#include "tovrik_ui/components/info/c_info_tile.h"
#include "tovrik_ui/components/inputs/c_label.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Read = QString (*)(const Translations &);

struct ColumnTile {
    Read title;
    Read column;
    bool required;
    Read description;
    IconData icon;
    CAccentColor accent;
};

struct TypeTile {
    Read title;
    Read word;
    Read description;
    IconData icon;
    CAccentColor accent;
};

#define TEXT(expr) [](const Translations &t) { return expr; }

const ColumnTile labelColumns[] = {
    {TEXT(t.bulkInsert().typeColumnTitle()), TEXT(t.importCsv().columns().type()), true, TEXT(t.bulkInsert().typeColumnDescription()),
     bulkinsert_icons::type, CAccentColor::primary},
    {TEXT(t.bulkInsert().parentNameColumnTitle()), TEXT(t.importCsv().columns().parentName()), false,
     TEXT(t.bulkInsert().parentNameColumnDescription()), bulkinsert_icons::parent, CAccentColor::gray},
    {TEXT(t.bulkInsert().nameColumnTitle()), TEXT(t.importCsv().columns().name()), true, TEXT(t.bulkInsert().nameColumnDescription()),
     bulkinsert_icons::name, CAccentColor::primary},
};

const TypeTile labelTypes[] = {
    {TEXT(t.bulkInsert().locationTitle()), TEXT(t.importCsv().typeValues().location()), TEXT(t.bulkInsert().locationDescription()),
     bulkinsert_icons::location, CAccentColor::orange},
    {TEXT(t.bulkInsert().typeTitle()), TEXT(t.importCsv().typeValues().type()), TEXT(t.bulkInsert().typeDescription()),
     bulkinsert_icons::type, CAccentColor::purple},
    {TEXT(t.bulkInsert().tagTitle()), TEXT(t.importCsv().typeValues().tag()), TEXT(t.bulkInsert().tagDescription()),
     bulkinsert_icons::tag, CAccentColor::green},
};

const ColumnTile itemColumns[] = {
    {TEXT(t.bulkInsert().nameRequired()), TEXT(t.importCsv().columns().name()), true, TEXT(t.bulkInsert().nameRequiredDescription()),
     bulkinsert_icons::name, CAccentColor::primary},
    {TEXT(t.bulkInsert().codeTitle()), TEXT(t.importCsv().columns().code()), false, TEXT(t.bulkInsert().codeDescription()),
     bulkinsert_icons::code, CAccentColor::gray},
    {TEXT(t.bulkInsert().locationFieldTitle()), TEXT(t.importCsv().columns().location()), false,
     TEXT(t.bulkInsert().locationFieldDescription()), bulkinsert_icons::location, CAccentColor::orange},
    {TEXT(t.bulkInsert().typeFieldTitle()), TEXT(t.importCsv().columns().type()), false, TEXT(t.bulkInsert().typeFieldDescription()),
     bulkinsert_icons::type, CAccentColor::purple},
    {TEXT(t.bulkInsert().quantityTitle()), TEXT(t.importCsv().columns().quantity()), false, TEXT(t.bulkInsert().quantityDescription()),
     bulkinsert_icons::quantity, CAccentColor::green},
    {TEXT(t.bulkInsert().tagsTitle()), TEXT(t.importCsv().columns().tags()), false, TEXT(t.bulkInsert().tagsFieldDescription()),
     bulkinsert_icons::tag, CAccentColor::yellow},
    {TEXT(t.bulkInsert().descriptionTitle()), TEXT(t.importCsv().columns().description()), false,
     TEXT(t.bulkInsert().descriptionDescription()), bulkinsert_icons::description, CAccentColor::gray},
};

#undef TEXT

QWidget *tile(const UiText &title, Read description, IconData icon, CAccentColor accent)
{
    auto *view = new CInfoTile({.icon = icon, .title = title, .message = localised(description), .accentColor = accent});
    view->setObjectName(QStringLiteral("columnTile"));
    return view;
}

void addTiles(QVBoxLayout *column, const ColumnTile *tiles, int count)
{
    for (int i = 0; i < count; ++i) {
        const ColumnTile &c = tiles[i];
        // "Type (type) [required]", "Parent Name (parent_name) {optional}"
        const UiText title = localised([c](const Translations &t) {
            const QString mark = c.required ? QStringLiteral("[%1]").arg(t.bulkInsert().required())
                                            : QStringLiteral("{%1}").arg(t.bulkInsert().optional());
            return QStringLiteral("%1 (%2) %3").arg(c.title(t), c.column(t), mark);
        });
        if (i > 0)
            column->addSpacing(8);
        column->addWidget(tile(title, c.description, c.icon, c.accent));
    }
}

} // namespace

QWidget *bulkInsertColumnGuide(ImportType type)
{
    auto *guide = new QWidget;
    auto *column = new QVBoxLayout(guide);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (type == ImportType::items) {
        column->addWidget(new CLabel(localised([](const Translations &t) { return t.bulkInsert().itemFields(); })));
        column->addSpacing(8);
        addTiles(column, itemColumns, int(std::size(itemColumns)));
        return guide;
    }
    column->addWidget(new CLabel(localised([](const Translations &t) { return t.bulkInsert().labelColumns(); })));
    column->addSpacing(8);
    addTiles(column, labelColumns, int(std::size(labelColumns)));
    column->addSpacing(24);
    column->addWidget(new CLabel(localised([](const Translations &t) { return t.bulkInsert().labelTypes(); })));
    column->addSpacing(8);
    for (const TypeTile &w : labelTypes) {
        if (&w != labelTypes)
            column->addSpacing(8);
        const UiText title = localised([w](const Translations &t) { return QStringLiteral("%1 (%2)").arg(w.title(t), w.word(t)); });
        column->addWidget(tile(title, w.description, w.icon, w.accent));
    }
    return guide;
}

} // namespace tovrik
