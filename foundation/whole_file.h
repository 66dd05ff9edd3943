#pragma once

#include "foundation/enum_names.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <optional>
#include <stdexcept>

namespace foundation {

// Why a file could not be written, as far as a user can act on it.
ORDOVA_ENUM(FileWriteCause, diskFull, noPermission, readOnly, other);

// A file that was not written. `detail` is the system's own words ("No space left on device").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(QString path, FileWriteCause cause, QString detail);

    const QString &path() const { return m_path; }
    FileWriteCause cause() const { return m_cause; }
    const QString &detail() const { return m_detail; }

private:
    QString m_path;
    FileWriteCause m_cause;
    QString m_detail;
};

// Writes `bytes` to `path` whole or not at all: a new file beside it is written with every step
// checked, synced to the disk and only then renamed over `path` (a symbolic link is followed). On
// any failure `path` is as it was, the new file is gone and FileWriteError says why. A new file
// gets `permissions` (else the usual ones); a replaced file keeps its own unless they are given.
void writeWholeFile(const QString &path, QByteArrayView bytes, std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// The same with the bytes of the file `source`, read in pieces; a `target` that is `source`
// itself is left alone.
void copyWholeFile(const QString &source, const QString &target);

// For tests: while one lives, the whole-file writes of this process fail as `cause` would: a
// full disk once `acceptedBytes` bytes of the file are written (at the sync when the file is
// shorter), anything else when the new file is made. One at a time.
class ScopedFileWriteFault {
public:
    explicit ScopedFileWriteFault(FileWriteCause cause, qint64 acceptedBytes = 0);
    ~ScopedFileWriteFault();
    ScopedFileWriteFault(const ScopedFileWriteFault &) = delete;
    ScopedFileWriteFault &operator=(const ScopedFileWriteFault &) = delete;
};

} // namespace foundation
