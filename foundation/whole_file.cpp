/*
 * Replaces a file by filling a new one beside it and renaming that over the target once its bytes
 * are synced, so a failure before the rename leaves the old content in place. Both entry points
 * make a NewFile, pass bytes to append() and end with replaceTarget(); when either of these
 * throws, unwinding runs the destructor, which removes the new file. A test fault held in
 * activeFault is read when a NewFile is made and is reported as a FileWriteError like a real
 * failure.
 */
#include "foundation/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace foundation {

namespace {

struct Fault {
    FileWriteCause cause;
    qint64 acceptedBytes;
};

// Null means that no fault is active. ScopedFileWriteFault owns the object behind the pointer.
std::atomic<const Fault *> activeFault{nullptr};

FileWriteCause causeOf(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // A used-up quota counts as a full disk.
    case EDQUOT:
#endif
        return FileWriteCause::diskFull;
    case EACCES:
    case EPERM:
        return FileWriteCause::noPermission;
    case EROFS:
        return FileWriteCause::readOnly;
    default:
        return FileWriteCause::other;
    }
}

// The reverse of causeOf(), for injected faults: passing the result back through causeOf() gives
// the same cause. For example, other becomes EIO, which falls to the default case and is other
// again. A new cause needs an entry in both.
int errnoOf(FileWriteCause cause)
{
    switch (cause) {
    case FileWriteCause::diskFull:
        return ENOSPC;
    case FileWriteCause::noPermission:
        return EACCES;
    case FileWriteCause::readOnly:
        return EROFS;
    case FileWriteCause::other:
        break;
    }
    return EIO;
}

[[noreturn]] void failWith(const QString &path, int error)
{
    throw FileWriteError(path, causeOf(error), QString::fromLocal8Bit(std::strerror(error)));
}

// The file a write to `path` lands in: a symbolic link's target, so that the link stays.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// The suffix is added to the full path, so the new file is in the target's folder and the rename
// does not have to cross file systems.
QString temporaryPathFor(const QString &path)
{
    return path + QStringLiteral(".tmp-") + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// A new file beside its target, removed unless it was renamed over the target.
class NewFile {
public:
    NewFile(const QString &target, std::optional<QFileDevice::Permissions> permissions) : m_target(target)
    {
        // Checked before a file exists, because a throwing constructor does not run the destructor
        // that would remove it.
        const Fault *fault = activeFault.load();
        if (fault && fault->cause != FileWriteCause::diskFull)
            failWith(m_target, errnoOf(fault->cause));
        // The limit is copied, so later steps do not read activeFault again; -1 means no limit.
        m_faultAt = fault ? fault->acceptedBytes : -1;
        if (!permissions && QFileInfo::exists(m_target))
            permissions = QFile::permissions(m_target);
#ifdef _WIN32
        for (;;) {
            m_path = temporaryPathFor(m_target);
            m_file.setFileName(m_path);
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                break;
            // If nothing exists under that name, the open failed for a reason other than a name
            // collision, and another name would not help.
            if (!QFileInfo::exists(m_path))
                throw FileWriteError(m_target, FileWriteCause::other, m_file.errorString());
        }
        if (permissions)
            m_file.setPermissions(*permissions);
#else
        for (;;) {
            m_path = temporaryPathFor(m_target);
            // O_EXCL makes open fail with EEXIST when the name is taken, so an existing file is
            // not overwritten; the loop then draws another name. The umask reduces 0666 when no
            // permissions are given.
            m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0)
                break;
            if (errno != EEXIST && errno != EINTR)
                failWith(m_target, errno);
        }
        // fchmod ignores the umask, so a replaced file's mode is kept exactly. A target with 0644
        // gives 0600 from the owner flags, 0040 from the group and 0004 from the others.
        if (permissions) {
            // The temporary file is given the final mode before any byte is in it.
            mode_t mode = 0;
            const QFileDevice::Permissions p = *permissions;
            mode |= (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser)) ? S_IRUSR : 0;
            mode |= (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser)) ? S_IWUSR : 0;
            mode |= (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) ? S_IXUSR : 0;
            mode |= (p & QFileDevice::ReadGroup) ? S_IRGRP : 0;
            mode |= (p & QFileDevice::WriteGroup) ? S_IWGRP : 0;
            mode |= (p & QFileDevice::ExeGroup) ? S_IXGRP : 0;
            mode |= (p & QFileDevice::ReadOther) ? S_IROTH : 0;
            mode |= (p & QFileDevice::WriteOther) ? S_IWOTH : 0;
            mode |= (p & QFileDevice::ExeOther) ? S_IXOTH : 0;
            // errno is saved first, since close and unlink may change it.
            if (::fchmod(m_fd, mode) != 0) {
                // Thrown from the constructor: the destructor will not remove the file.
                const int error = errno;
                ::close(m_fd);
                ::unlink(QFile::encodeName(m_path).constData());
                fail(error);
            }
        }
#endif
    }

    ~NewFile()
    {
#ifdef _WIN32
        m_file.close();
        if (!m_renamed)
            m_file.remove();
#else
        if (m_fd >= 0)
            ::close(m_fd);
        // After a successful rename the temporary name is gone, so there is nothing left to
        // remove.
        if (!m_renamed)
            ::unlink(QFile::encodeName(m_path).constData());
#endif
    }

    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    void append(QByteArrayView bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            qint64 piece = bytes.size() - done;
            // Cuts the piece at the simulated limit. With a limit of 10 and 16 bytes to append,
            // the first pass writes 10; the second finds 0 left and fails with ENOSPC.
            if (m_faultAt >= 0 && m_written + piece > m_faultAt) {
                piece = m_faultAt - m_written;
                if (piece <= 0)
                    fail(ENOSPC);
            }
#ifdef _WIN32
            const qint64 written = m_file.write(bytes.data() + done, piece);
            if (written <= 0)
                throw FileWriteError(m_target, FileWriteCause::other, m_file.errorString());
#else
            // write may take fewer bytes than asked; the loop goes on from `done`. An interrupted
            // call is repeated.
            const ssize_t written = ::write(m_fd, bytes.data() + done, size_t(piece));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                fail(errno);
            // Treated as an error, because no progress would keep the loop running forever.
            if (written == 0)
                fail(EIO);
#endif
            done += written;
            m_written += written;
        }
    }

    // Syncs the new file and renames it over the target.
    void replaceTarget()
    {
        // Reached under a fault when the bytes did not exceed the limit, for example 10 bytes with
        // a limit of 10.
        if (m_faultAt >= 0)
            fail(ENOSPC);
#ifdef _WIN32
        if (!m_file.flush())
            throw FileWriteError(m_target, FileWriteCause::other, m_file.errorString());
        if (const int fd = m_file.handle(); fd >= 0 && _commit(fd) != 0)
            fail(errno);
        // Closed before the move, since Windows does not rename a file that is open without delete
        // sharing.
        m_file.close();
        if (!MoveFileExW(reinterpret_cast<const wchar_t *>(m_path.utf16()), reinterpret_cast<const wchar_t *>(m_target.utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw FileWriteError(m_target, GetLastError() == ERROR_ACCESS_DENIED ? FileWriteCause::noPermission : FileWriteCause::other,
                                 QStringLiteral("The file could not be replaced (error %1)").arg(GetLastError()));
        m_renamed = true;
#else
        // A full disk or a failing device may show only here (delayed allocation, network disks).
        if (::fsync(m_fd) != 0)
            fail(errno);
        // m_fd is cleared before the close, so that the destructor does not close the same
        // descriptor again if close reports an error.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(errno);
        // POSIX rename swaps the name in one step: whoever opens the target gets the old file or
        // the complete new one.
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
            fail(errno);
        // Set before the folder sync, whose result is ignored: the target is already replaced by
        // then.
        m_renamed = true;
        // The rename itself reaches the disk with the folder; not every file system can sync one.
        const QString folder = QFileInfo(m_target).absolutePath();
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
#endif
    }

private:
    [[noreturn]] void fail(int error) { failWith(m_target, error); }

    QString m_target;
    QString m_path;
    qint64 m_written = 0;
    qint64 m_faultAt = -1;
    bool m_renamed = false;
#ifdef _WIN32
    QFile m_file;
#else
    int m_fd = -1;
#endif
};

} // namespace

// The base class is built first, so `path` and `detail` are still intact for the message when the
// members later move from them.
FileWriteError::FileWriteError(QString path, FileWriteCause cause, QString detail)
    : std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, detail).toStdString()), m_path(std::move(path)),
      m_cause(cause), m_detail(std::move(detail))
{
}

void writeWholeFile(const QString &path, QByteArrayView bytes, std::optional<QFileDevice::Permissions> permissions)
{
    NewFile file(finalPath(path), permissions);
    file.append(bytes);
    file.replaceTarget();
}

void copyWholeFile(const QString &source, const QString &target)
{
    const QString destination = finalPath(target);
    const QFileInfo from(source);
    // The existence test matters: a missing file has an empty canonical path, so a missing source
    // and a missing target would compare equal and the copy would return without an error.
    if (QFileInfo::exists(destination) && from.canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw FileWriteError(target, FileWriteCause::other, QStringLiteral("Cannot read %1: %2").arg(source, input.errorString()));
    // Made after the source was opened, so an unreadable source leaves no temporary file. The
    // source's permissions are not carried over.
    NewFile file(destination, std::nullopt);
    // Pieces of 65536 bytes keep memory use constant: a source of 150000 bytes is read as 65536,
    // 65536 and 18928, and then a read of 0 ends the loop.
    QByteArray piece(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(piece.data(), piece.size());
        if (read < 0)
            throw FileWriteError(target, FileWriteCause::other, QStringLiteral("Cannot read %1: %2").arg(source, input.errorString()));
        if (read == 0)
            break;
        file.append(QByteArrayView(piece.constData(), read));
    }
    file.replaceTarget();
}

ScopedFileWriteFault::ScopedFileWriteFault(FileWriteCause cause, qint64 acceptedBytes)
{
    activeFault.store(new Fault{cause, acceptedBytes});
}

ScopedFileWriteFault::~ScopedFileWriteFault()
{
    // The pointer is taken out and reset to null in one step before the object is deleted.
    delete activeFault.exchange(nullptr);
}

} // namespace foundation
