#pragma once

#include <QString>

namespace tovrik {

// Names are sorted in SQL as "<column> COLLATE ui_name": the order of the user interface's
// language (ICU), so that in Czech "Č" follows "C" and "Žárovka" comes before "Žlutá", where
// SQLite's own order compares bytes and puts every accented letter after "z".
inline constexpr const char *kNameCollation = "ui_name";

// name_sort_key(name, language): a BLOB whose byte order is ui_name's order of names in
// `language` (its ICU sort key, then the name's own bytes, which break ties as ui_name does), so
// that a plain index can hold the order. Registered with ui_name.
inline constexpr const char *kNameSortKeyFunction = "name_sort_key";

// "<column> COLLATE ui_name".
QString nameOrderOf(const QString &column);

// Registers ui_name and name_sort_key for every SQLite connection opened from now on (an automatic extension of
// the process). Called before the database is opened; calling it again does nothing.
void registerNameCollation();

// The language whose order ui_name follows from now on, on every connection ("en", "cs"; an
// empty or unknown code: the root order). Any thread may call it.
void setNameCollationLanguage(const QString &languageCode);
QString nameCollationLanguage();

} // namespace tovrik
