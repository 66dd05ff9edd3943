#include "tovrik/infrastructure/database/powersync/ready_made_database.h"

#include "foundation/logging/logger_settings.h"
#include "foundation/whole_file.h"
#include "replivo/database/chain_gate.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace tovrik {

namespace {

QString schemaFileOf(const QString &readyMade)
{
    return readyMade + QStringLiteral(".schema");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isSqliteFile(const QByteArray &bytes)
{
    static const QByteArray header("SQLite format 3", 16);
    return bytes.startsWith(header);
}

} // namespace

void ReadyMadeDatabase::write(const QString &path)
{
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), schemaFileOf(path)})
        QFile::remove(file);
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.useHistory = false;
    PowerSyncDatabasePtr database = replivo::awaitAnswer(initPowerSyncAt(path, false, std::make_shared<foundation::Logger>(settings)));
    // Each install makes its own client id when it first opens its copy; none is left in the
    // file's free space either.
    replivo::awaitAnswer(database->execute(QStringLiteral("PRAGMA secure_delete = ON")));
    replivo::awaitAnswer(database->execute(QStringLiteral("DELETE FROM ps_kv WHERE key = 'client_id'")));
    // Closing the last connection moves everything into the file itself.
    database->closeAtExit();
    database.reset();
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        throw std::runtime_error("the write-ahead log was left beside " + path.toStdString());
    foundation::writeWholeFile(schemaFileOf(path), makeSchema(false).toJsonText().toUtf8());
}

bool ReadyMadeDatabase::placeAt(const QString &databasePath, const QString &readyMade, const QString &schemaText)
{
    if (readyMade.isEmpty() || QFileInfo::exists(databasePath) || QFileInfo::exists(databasePath + QStringLiteral("-wal")))
        return false;
    if (readAll(schemaFileOf(readyMade)) != schemaText.toUtf8())
        return false;
    const QByteArray bytes = readAll(readyMade);
    if (!isSqliteFile(bytes))
        return false;
    // A copy cut short by a full disk would open as a damaged register: it is placed whole or not at all.
    try {
        foundation::writeWholeFile(databasePath, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const foundation::FileWriteError &) {
        return false;
    }
    return true;
}

bool ReadyMadeDatabase::placeForMode(const QString &databasePath, const QString &readyMade, bool syncEnabled)
{
    return placeAt(databasePath, readyMade, makeSchema(syncEnabled).toJsonText());
}

} // namespace tovrik
