/*
 * Turns a failure met while using a file into a cause a user can act on, and stops a register that
 * held data from being replaced by an empty one. The cause is first read from the exception's own
 * code; when there is none, or it only says permission, the disk is examined as it is now. The
 * register's mark links one start to the next: it is set once the file has contents, and the check
 * must run before anything creates or fills the file again.
 */
#include "tovrik/infrastructure/database/file_problem.h"

#include "replivo/database/sqlite_exception.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tovrik {

namespace {

std::optional<FileProblemCause> causeOfSqlite(int resultCode)
{
    // The low byte of an extended SQLite code is its primary code: 526 (SQLITE_CANTOPEN_ISDIR) &
    // 0xff is 14, SQLITE_CANTOPEN.
    switch (resultCode & 0xff) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return FileProblemCause::noPermission;
    case SQLITE_NOTADB: return FileProblemCause::notADatabase;
    case SQLITE_CORRUPT: return FileProblemCause::damaged;
    case SQLITE_FULL: return FileProblemCause::diskFull;
    default: return std::nullopt;
    }
}

std::optional<FileProblemCause> causeOfErrno(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
    case EROFS: return FileProblemCause::noPermission;
    case ENOSPC:
    case EDQUOT: return FileProblemCause::diskFull;
    case ENOTDIR:
    case EEXIST: return FileProblemCause::notAFolder;
    default: return std::nullopt;
    }
}

// The access of this process (its effective ids), as opening the file would meet it.
bool mayAccess(const QString &path, int mode)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

enum class Kind { missing, folder, other };

Kind kindOf(const QString &path)
{
    // ENOTDIR means that a part of the path is not a folder, so the climb in causeOnDisk must stop
    // there; after any other failure it goes on to the parent.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOTDIR ? Kind::other : Kind::missing;
    return S_ISDIR(status.st_mode) ? Kind::folder : Kind::other;
}

// What the file system says of `file` now.
std::optional<FileProblemCause> causeOnDisk(const QString &file, bool isFolder)
{
    const QFileInfo info(file);
    const QString folder = isFolder ? info.absoluteFilePath() : info.absolutePath();
    // The nearest folder that is there decides whether the rest can be made.
    QString existing = folder;
    // With only /a there, /a/b/c climbs to /a/b and then to /a. The root is its own parent, which
    // ends the loop.
    while (kindOf(existing) == Kind::missing && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    if (kindOf(existing) != Kind::folder)
        return FileProblemCause::notAFolder;
    // SQLite makes its journal next to the database, so the folder must be writable even when the
    // file is already there.
    if (!mayAccess(existing, X_OK | W_OK | R_OK))
        return FileProblemCause::noPermission;
    if (!isFolder && kindOf(file) != Kind::missing && !mayAccess(file, R_OK | W_OK))
        return FileProblemCause::noPermission;
    const QStorageInfo storage(existing);
    if (storage.isValid() && storage.isReadOnly())
        return FileProblemCause::noPermission;
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return FileProblemCause::diskFull;
    return std::nullopt;
}

} // namespace

std::optional<FileProblem> fileProblemOf(const std::exception_ptr &failure, const QString &file, bool isFolder)
{
    std::optional<FileProblemCause> cause;
    try {
        // With a null failure nothing is thrown and the disk alone decides.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const RegisterEmptiedError &) {
        return FileProblem{FileProblemCause::emptied, file};
    } catch (const replivo::SqliteException &e) {
        cause = causeOfSqlite(e.resultCode());
    } catch (const std::system_error &e) {
        // Numbers of other categories are not errno values and would be misread.
        if (e.code().category() == std::generic_category() || e.code().category() == std::system_category())
            cause = causeOfErrno(e.code().value());
    } catch (...) {
    }
    // SQLite says "cannot open" for a folder it may not enter as well as for a missing one: the
    // file system tells which.
    if (!cause || *cause == FileProblemCause::noPermission) {
        // A cause the disk shows replaces the permission one; when it shows none, the permission
        // cause stands.
        if (const std::optional<FileProblemCause> onDisk = causeOnDisk(file, isFolder))
            cause = onDisk;
    }
    if (!cause)
        return std::nullopt;
    return FileProblem{*cause, file};
}

void checkRegisterNotEmptied(const QString &databaseFile)
{
    const QFileInfo file(databaseFile);
    // Without a mark, as on a first start, an empty or missing file passes.
    if (QFileInfo::exists(registerMarkOf(databaseFile)) && (!file.exists() || file.size() == 0))
        throw RegisterEmptiedError("the register file " + databaseFile.toStdString() + " held data and is empty or missing now");
}

void markRegisterPresent(const QString &databaseFile)
{
    const QString mark = registerMarkOf(databaseFile);
    if (QFileInfo(databaseFile).size() > 0 && !QFileInfo::exists(mark)) {
        QFile file(mark);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            file.close();
    }
}

} // namespace tovrik
