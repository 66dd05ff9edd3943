#pragma once

#include <QString>

namespace tovrik {

// The empty database a new user starts from, made at build time: a file opened once for the
// local-only schema, so that its tables, views and triggers exist already (creating them is most
// of a first start's database work), without the install's client id. Beside it, "<file>.schema"
// holds the text of the schema it was made for.
class ReadyMadeDatabase {
public:
    // Makes the file at `path` (and its ".schema"), waiting for the database; throws when it cannot.
    static void write(const QString &path);

    // Copies the ready-made file at `readyMade` to `databasePath` (owner-only), when there is no
    // database there yet and the file was made for the schema whose text is `schemaText`; answers
    // whether it did. Anything else (no file, another schema, a write that fails) leaves the
    // database to be created when opened.
    static bool placeAt(const QString &databasePath, const QString &readyMade, const QString &schemaText);
    // placeAt for the schema of the given sync mode (makeSchema).
    static bool placeForMode(const QString &databasePath, const QString &readyMade, bool syncEnabled);
};

} // namespace tovrik
