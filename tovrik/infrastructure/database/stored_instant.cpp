/*
 * Gives SQL a function that maps a stored date text to an integer, so that texts with different
 * zone offsets compare by instant. registerInstantFunction hands registerOn to SQLite, which runs
 * it for each connection opened later, and instantOf writes the matching call into a query.
 */
#include "tovrik/infrastructure/database/stored_instant.h"

#include "replivo/database/sqlite_exception.h"

#include <sqlite3.h>

namespace tovrik {

namespace {

// Stored date texts are short ASCII; longer or non-ASCII texts take the general path.
constexpr int kShortText = 64;

void instantMicros(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its size, because this call may convert the value to UTF-8 and
    // the byte count must describe the converted form.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    foundation::Either<QString, foundation::DateTime> parsed = foundation::Left(QString());
    // Each ASCII byte widens to exactly one UTF-16 unit, so a short text is parsed from the stack
    // without building a QString. A text of 64 bytes still fits; one of 65 goes through fromUtf8.
    char16_t units[kShortText];
    bool ascii = size <= kShortText;
    for (int i = 0; ascii && i < size; ++i) {
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
        units[i] = static_cast<char16_t>(bytes[i]);
    }
    if (ascii)
        parsed = foundation::DateTime::parseStoredText(QStringView(units, size));
    else
        parsed = foundation::DateTime::parseStoredText(QString::fromUtf8(bytes, size));
    if (parsed.isLeft())
        sqlite3_result_null(context);
    else
        sqlite3_result_int64(context, parsed.right().microsecondsSinceEpoch());
}

// SQLite fails the opening of the connection when this returns an error code.
int registerOn(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function_v2(db, kInstantFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      instantMicros, nullptr, nullptr, nullptr);
}

} // namespace

QString instantOf(const QString &column)
{
    return QLatin1String(kInstantFunction) + u'(' + column + u')';
}

void registerInstantFunction()
{
    // The automatic-extension entry point is declared without arguments.
    const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerOn));
    if (rc != SQLITE_OK)
        throw replivo::SqliteException(rc, QStringLiteral("Could not register %1").arg(QLatin1String(kInstantFunction)));
}

} // namespace tovrik
