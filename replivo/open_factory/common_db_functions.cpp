/*
 * Registers the SQL functions on one connection, stopping with an exception at the first that
 * SQLite refuses. The callbacks answer through the SQLite context.
 */
#include "replivo/open_factory/common_db_functions.h"

#include "replivo/database/sqlite_exception.h"

#include "sync_extension/sync_extension.h"

#include <QThread>

#include <string>

namespace replivo {

namespace {

void sleep(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Zero or a negative number returns at once and is still given back as the result.
    const sqlite3_int64 ms = sqlite3_value_int64(argv[0]);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    sqlite3_result_int64(context, ms);
}

void connectionName(sqlite3_context *context, int, sqlite3_value **)
{
    const auto name = static_cast<const std::string *>(sqlite3_user_data(context));
    // SQLITE_TRANSIENT makes SQLite copy the text, so the result does not depend on the stored
    // string.
    sqlite3_result_text(context, name->data(), int(name->size()), SQLITE_TRANSIENT);
}

void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK)
        throw SqliteException(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void setupCommonDBFunctions(sqlite3 *db, const QString &connectionName)
{
    // One implementation of the diff serves the extension's triggers and this function.
    check(db, sync_extension::registerDiffFunction(db));
    check(db, sqlite3_create_function_v2(db, "powersync_sleep", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, sleep,
                                         nullptr, nullptr, nullptr));
    // SQLite owns this string from the call below on and runs the deleter when the function is
    // dropped, and also when registration fails, so it must not be deleted here.
    auto name = new std::string(connectionName.toStdString());
    check(db, sqlite3_create_function_v2(db, "powersync_connection_name", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, name,
                                         replivo::connectionName, nullptr, nullptr,
                                         [](void *p) { delete static_cast<std::string *>(p); }));
}

} // namespace replivo
