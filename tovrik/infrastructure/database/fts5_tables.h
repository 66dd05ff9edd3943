#pragma once

#include "replivo/database/sqlite_connection.h"

#include <QStringList>

namespace tovrik {

// How a column value is taken from a raw row's JSON: the value alone, or "<column> = <value>".
enum class ExtractType { columnOnly, columnInOperation };

QString generateJsonExtracts(ExtractType kind, const QString &source, const QStringList &columns);

// The columns searched in items and in labels.
const QStringList &itemsFtsColumns();
const QStringList &labelsFtsColumns();

// Creates fts_<table> (unicode61 with diacritics removed), fills it from both raw copies of the
// table and creates the insert, update and delete triggers on both. Repeatable.
//
// The synced and the local raw table number their rows independently, so a full-text row is keyed
// by the raw rowid for the synced copy and by the negated raw rowid for the local copy: each raw
// row of either copy owns exactly one full-text row.
void createFts5Tables(replivo::SqliteConnection &db, const QStringList &columns, const QString &table);
// Makes the update triggers on both raw copies of `table` again (nothing while fts_<table> does
// not exist yet).
void recreateFts5UpdateTriggers(replivo::SqliteConnection &db, const QStringList &columns, const QString &table);
// Drops the item triggers (also those of the earlier unsuffixed layout) and fts_items, then
// creates them again.
void rebuildFts5Tables(replivo::SqliteConnection &db, const QStringList &columns);
// The items view's column of each row's rowid in the raw table it reads.
inline constexpr const char *kItemsRowNumberColumn = "rowNumber";
// "SELECT <raw rowid> FROM fts_<table> WHERE fts_<table> MATCH ?": the rowids of the matched rows
// in the raw copy that the view of `table` reads.
QString fullTextMatchedRows(const QString &table);
// Replaces the contents of fts_<table> with the rows of both raw copies; the triggers stay.
// Nothing happens while the table does not exist yet.
void refillFts5Table(replivo::SqliteConnection &db, const QStringList &columns, const QString &table);

} // namespace tovrik
